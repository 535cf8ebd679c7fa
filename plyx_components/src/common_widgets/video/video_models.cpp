/*
 * Implements the media view models and the player-owned controller. CachedFileModel and
 * VideoPlayerModel clear their result on each new address, then watch that address's provider and
 * copy every value it gives, emitting resultChanged only on a change. OwnedVideoController makes
 * its controller at componentComplete and again, from the event loop, after the address changes.
 * It releases the previous controller each time and on destruction.
 */
#include "video_models.h"

#include "utils/components_logging.h"

namespace plyx {

namespace {

// Initialises without anyone waiting; a video that cannot be loaded just never becomes initialised.
QCoro::Task<> initializeInBackground(VideoControllerPtr controller) {
    // The task is started and not awaited. A failure is logged at debug level instead of
    // propagating, and the controller simply stays uninitialised.
    try {
        co_await controller->initialize();
    } catch (const std::exception& e) {
        qCDebug(lcComponents) << "a video did not initialise:" << e.what();
    }
}
} // namespace

// --- CachedFileModel ----------------------------------------------------------------------------------

QUrl CachedFileModel::fileUrl() const {
    return m_localFile.isEmpty() ? QUrl() : QUrl::fromLocalFile(m_localFile);
}

void CachedFileModel::setLocalFile(const QString& localFile) {
    if (m_localFile == localFile)
        return;
    m_localFile = localFile;
    emit resultChanged();
}

void CachedFileModel::followAddress(const QString& address) {
    // Cleared first, so the previous address's file is not shown while the new address is looked
    // up.
    setLocalFile({});
    // An empty result (no cached file) becomes an empty path, so hasFile turns false.
    watchAsync(cachedFileProvider(address),
               [this](const CachedFileResult& found) { setLocalFile(found ? found->localPath : QString()); });
}

// --- VideoPlayerModel ---------------------------------------------------------------------------------

void VideoPlayerModel::setController(VideoControllerPtr controller) {
    // Pointers are compared, so the same shared controller given again emits nothing.
    if (m_controller == controller)
        return;
    m_controller = std::move(controller);
    emit resultChanged();
}

void VideoPlayerModel::followAddress(const QString& address) {
    setController(nullptr);
    watchAsync(videoPlayerNotifierProvider(address),
               [this](const VideoControllerPtr& controller) { setController(controller); });
}

// --- OwnedVideoController -----------------------------------------------------------------------------

OwnedVideoController::~OwnedVideoController() {
    // A controller released in make is replaced at once, so only the current one is released here.
    if (m_controller)
        m_controller->release();
}

void OwnedVideoController::setAddress(const QString& address) {
    if (m_address == address)
        return;
    m_address = address;
    emit addressChanged();
    // Before componentComplete there is no controller yet, so scheduleRemake does nothing and
    // componentComplete makes the first one.
    scheduleRemake();
}

void OwnedVideoController::setLocalFile(const QString& localFile) {
    if (m_localFile == localFile)
        return;
    m_localFile = localFile;
    emit localFileChanged();
}

void OwnedVideoController::componentComplete() {
    // Made only after QML has set the initial properties, so the first controller sees both the
    // address and the file.
    if (!m_controller)
        make();
}

// QML sets the address and the file one after the other: the next controller is made once both have arrived,
// on the event loop, and only when the address is still a new one.
void OwnedVideoController::scheduleRemake() {
    // At most one remake is pending. Example: the address goes A to B, then the file is set; the
    // queued call later finds B different from A and makes the new controller from the new file.
    // If the address goes A to B and back to A before then, nothing is remade.
    if (!m_controller || m_remakeScheduled)
        return;
    m_remakeScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_remakeScheduled = false;
            if (m_address != m_madeFor)
                make();
        },
        Qt::QueuedConnection);
}

void OwnedVideoController::make() {
    if (m_controller)
        m_controller->release();
    const VideoPlayerOptions options{.mixWithOthers = true, .allowBackgroundPlayback = false};
    // Recorded before the controller is made, for the comparison in scheduleRemake.
    m_madeFor = m_address;
    // An empty local file means the network address, parsed here; otherwise the file is played.
    m_controller = m_localFile.isEmpty() ? VideoController::network(parseMediaAddress(m_address), options)
                                         : VideoController::file(m_localFile, options);
    m_controller->setLooping(true);
    initializeInBackground(m_controller);
    m_controller->play();
    emit controllerChanged();
}

} // namespace plyx
