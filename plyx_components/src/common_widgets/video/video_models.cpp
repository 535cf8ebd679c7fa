#include "video_models.h"

#include "utils/components_logging.h"

namespace plyx {

namespace {

// Initialises without anyone waiting; a video that cannot be loaded just never becomes initialised.
QCoro::Task<> initializeInBackground(VideoControllerPtr controller) {
    try {
        co_await controller->initialize();
    } catch (const std::exception& e) {
        qCDebug(lcComponents) << "a video did not initialise:" << e.what();
    }
}
} // namespace

// --- MediaAddressModel --------------------------------------------------------------------------------

void MediaAddressModel::classBegin() {
    m_settingUp = true;
    ViewModel::classBegin();
}

void MediaAddressModel::componentComplete() {
    m_settingUp = false;
    if (container())
        follow();
    else
        ViewModel::componentComplete();
}

void MediaAddressModel::setAddress(const QString& address) {
    if (m_address == address)
        return;
    m_address = address;
    emit addressChanged();
    follow();
}

void MediaAddressModel::follow() {
    if (!container() || m_settingUp)
        return;
    m_subscription = {};
    followAddress(m_address);
}

// --- CachedFileModel ----------------------------------------------------------------------------------

void CachedFileModel::followAddress(const QString& address) {
    followHolder(cachedFileProvider(address), [this](const state::AsyncValue<CachedFileResult>& value) {
        const bool hasData = takeState(value);
        m_localFile = (hasData && value.value()->has_value()) ? (*value.value())->localPath : QString();
        emit resultChanged();
    });
}

// --- VideoPlayerModel ---------------------------------------------------------------------------------

void VideoPlayerModel::followAddress(const QString& address) {
    followHolder(videoPlayerNotifierProvider(address),
                 [this](const state::AsyncValue<VideoControllerPtr>& value) {
                     m_controller = takeState(value) ? *value.value() : nullptr;
                     emit resultChanged();
                 });
}

// --- OwnedVideoController -----------------------------------------------------------------------------

OwnedVideoController::~OwnedVideoController() {
    if (m_controller)
        m_controller->release();
}

void OwnedVideoController::setAddress(const QString& address) {
    if (m_address == address)
        return;
    m_address = address;
    emit addressChanged();
}

void OwnedVideoController::setLocalFile(const QString& localFile) {
    if (m_localFile == localFile)
        return;
    m_localFile = localFile;
    emit localFileChanged();
}

void OwnedVideoController::componentComplete() {
    if (m_controller)
        return;
    const VideoPlayerOptions options{.mixWithOthers = true, .allowBackgroundPlayback = false};
    m_controller = m_localFile.isEmpty() ? VideoController::network(parseMediaAddress(m_address), options)
                                         : VideoController::file(m_localFile, options);
    m_controller->setLooping(true);
    initializeInBackground(m_controller);
    m_controller->play();
    emit controllerChanged();
}

} // namespace plyx
