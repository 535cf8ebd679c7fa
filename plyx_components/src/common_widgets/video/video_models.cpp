#include "video_models.h"

#include <QLoggingCategory>

namespace plyx {

namespace {
Q_LOGGING_CATEGORY(lcVideoModels, "plyx.video.models")

// Initialises without anyone waiting; a video that cannot be loaded just never becomes initialised.
QCoro::Task<> initializeInBackground(VideoControllerPtr controller) {
    try {
        co_await controller->initialize();
    } catch (const std::exception& e) {
        qCDebug(lcVideoModels) << "a video did not initialise:" << e.what();
    }
}
} // namespace

// --- CachedFileModel ----------------------------------------------------------------------------------

void CachedFileModel::setAddress(const QString& address) {
    if (m_address == address)
        return;
    m_address = address;
    emit addressChanged();
    follow();
}

void CachedFileModel::follow() {
    if (!container() || m_settingUp)
        return;
    m_subscription = {};
    const auto provider = cachedFileProvider(m_address);
    m_subscription = container()->listen(provider, [this](const auto& value) { apply(value); });
    apply(read(provider));
}

void CachedFileModel::apply(const state::AsyncValue<CachedFileResult>& value) {
    m_loading = value.showsLoading();
    m_error = value.showsError();
    m_localFile = (!m_loading && value.hasValue() && value.value()->has_value()) ? (*value.value())->localPath
                                                                                 : QString();
    emit resultChanged();
}

// --- VideoPlayerModel ---------------------------------------------------------------------------------

void VideoPlayerModel::setAddress(const QString& address) {
    if (m_address == address)
        return;
    m_address = address;
    emit addressChanged();
    follow();
}

void VideoPlayerModel::follow() {
    if (!container() || m_settingUp)
        return;
    m_subscription = {};
    const auto provider = videoPlayerNotifierProvider(m_address);
    m_subscription = container()->listen(provider, [this](const auto& value) { apply(value); });
    apply(read(provider));
}

void VideoPlayerModel::apply(const state::AsyncValue<VideoControllerPtr>& value) {
    m_loading = value.showsLoading();
    m_error = value.showsError();
    m_controller = (!m_loading && value.hasValue()) ? *value.value() : nullptr;
    emit resultChanged();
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
