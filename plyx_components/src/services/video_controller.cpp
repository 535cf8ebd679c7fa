#include "video_controller.h"

#include <QAudioOutput>
#include <QGuiApplication>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

#include <QCoroSignal>

#include <algorithm>

namespace plyx {

namespace {
int g_activeControllers = 0;

// The shared pointer of a controller deletes it on the event loop, so the last owner may let go of it from
// inside one of its own signals.
std::shared_ptr<VideoController> share(VideoController* controller) {
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return {controller, [](VideoController* c) {
                c->release();
                c->deleteLater();
            }};
}
} // namespace

std::shared_ptr<VideoController> VideoController::file(const QString& localPath, VideoPlayerOptions options) {
    return share(new VideoController(QUrl::fromLocalFile(localPath), options));
}

std::shared_ptr<VideoController> VideoController::network(const QUrl& address, VideoPlayerOptions options) {
    return share(new VideoController(address, options));
}

int VideoController::activeCount() {
    return g_activeControllers;
}

VideoController::VideoController(QUrl source, VideoPlayerOptions options)
    : m_source(std::move(source))
    , m_options(options) {
    ++g_activeControllers;
    m_player = new QMediaPlayer(this);
    m_audio = new QAudioOutput(this);
    m_sink = new QVideoSink(this);
    m_player->setAudioOutput(m_audio);
    m_player->setVideoSink(m_sink);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &VideoController::onMediaStatus);
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this] {
        if (m_state == State::Loading)
            endInitialization(State::Failed);
    });
    connect(m_player, &QMediaPlayer::durationChanged, this, &VideoController::valueChanged);
    connect(m_player, &QMediaPlayer::positionChanged, this, &VideoController::positionChanged);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &VideoController::onFrame);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &VideoController::onApplicationStateChanged);
}

VideoController::~VideoController() {
    if (!m_released)
        --g_activeControllers;
}

QCoro::Task<> VideoController::initialize() {
    if (m_released)
        throw VideoInitializationError();
    if (m_state == State::New) {
        m_state = State::Loading;
        if (m_source.isEmpty()) {
            // No address: nothing will ever load.
            endInitialization(State::Failed);
        } else {
            m_player->setSource(m_source);
            onMediaStatus();
        }
    }
    QPointer<VideoController> self(this);
    while (self && m_state == State::Loading && !m_released)
        co_await qCoro(this, &VideoController::initializationEnded);
    if (!self || m_released || m_state != State::Initialized)
        throw VideoInitializationError();
}

void VideoController::onMediaStatus() {
    if (m_state != State::Loading || !m_player)
        return;
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::EndOfMedia:
        endInitialization(State::Initialized);
        break;
    case QMediaPlayer::InvalidMedia:
        endInitialization(State::Failed);
        break;
    default:
        break;
    }
}

void VideoController::endInitialization(State state) {
    m_state = state;
    if (state == State::Initialized)
        applyPlayback();
    emit valueChanged();
    emit initializationEnded();
}

void VideoController::onFrame(const QVideoFrame& frame) {
    if (m_released || !frame.isValid())
        return;
    for (const auto& view : std::as_const(m_views)) {
        if (view)
            view->setVideoFrame(frame);
    }
    const bool first = m_frameCount == 0;
    ++m_frameCount;
    if (first)
        emit valueChanged(); // the size, and with it the aspect ratio, is known now
    emit frameShown();
    if (m_previewing && !m_released)
        endPreview();
}

void VideoController::showFirstFrame() {
    if (m_released || m_playing || m_previewing || m_frameCount > 0)
        return;
    m_previewing = true;
    m_audio->setMuted(true);
    applyPlayback();
}

// The first frame is there: hold it, at the start, with the sound back for a later play().
void VideoController::endPreview() {
    m_previewing = false;
    m_audio->setMuted(false);
    if (m_playing)
        return;
    applyPlayback();
    m_player->setPosition(0);
}

void VideoController::play() {
    if (m_released || m_playing)
        return;
    m_playing = true;
    if (m_previewing) {
        m_previewing = false;
        m_audio->setMuted(false);
    }
    applyPlayback();
    emit valueChanged();
}

void VideoController::pause() {
    if (m_released || !m_playing)
        return;
    m_playing = false;
    applyPlayback();
    emit valueChanged();
}

// What the pipeline does follows what was asked for, once the media is there: play() before loading ends
// takes effect when it does, and nothing plays while the application is in the background.
void VideoController::applyPlayback() {
    if (m_released || m_state != State::Initialized)
        return;
    const bool shouldPlay =
        (m_playing || m_previewing) && !(m_inBackground && !m_options.allowBackgroundPlayback);
    if (shouldPlay && m_player->playbackState() != QMediaPlayer::PlayingState)
        m_player->play();
    else if (!shouldPlay && m_player->playbackState() == QMediaPlayer::PlayingState)
        m_player->pause();
}

void VideoController::seekTo(qint64 milliseconds) {
    if (m_released)
        return;
    m_player->setPosition(std::max<qint64>(0, milliseconds));
}

void VideoController::setLooping(bool looping) {
    if (m_released || m_looping == looping)
        return;
    m_looping = looping;
    m_player->setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
    emit valueChanged();
}

void VideoController::setVolume(qreal volume) {
    if (m_released)
        return;
    volume = std::clamp<qreal>(volume, 0.0, 1.0);
    if (qFuzzyCompare(volume + 1, m_volume + 1))
        return;
    m_volume = volume;
    m_audio->setVolume(static_cast<float>(volume));
    emit valueChanged();
}

void VideoController::release() {
    if (m_released)
        return;
    m_released = true;
    --g_activeControllers;
    m_playing = false;
    m_previewing = false;
    m_views.clear();
    disconnect(m_sink, nullptr, this, nullptr);
    m_player->stop();
    m_player->setSource(QUrl());
    // The pipeline goes on the event loop: this may run inside one of its own signals.
    m_player->deleteLater();
    m_player = nullptr;
    const bool wasLoading = m_state == State::Loading;
    if (wasLoading)
        m_state = State::Failed;
    emit valueChanged();
    if (wasLoading)
        emit initializationEnded();
}

void VideoController::addVideoSink(QVideoSink* sink) {
    if (m_released || !sink || m_views.contains(sink))
        return;
    m_views.append(sink);
    if (const QVideoFrame latest = m_sink->videoFrame(); latest.isValid())
        sink->setVideoFrame(latest);
}

void VideoController::removeVideoSink(QVideoSink* sink) {
    m_views.removeIf([sink](const QPointer<QVideoSink>& view) { return !view || view == sink; });
}

qreal VideoController::aspectRatio() const {
    QSize size = m_sink->videoSize();
    if (size.isEmpty() && m_player)
        size = m_player->metaData().value(QMediaMetaData::Resolution).toSize();
    if (size.isEmpty())
        return 1.0;
    return static_cast<qreal>(size.width()) / size.height();
}

qint64 VideoController::duration() const {
    return m_player ? m_player->duration() : 0;
}

qint64 VideoController::position() const {
    return m_player ? m_player->position() : 0;
}

void VideoController::onApplicationStateChanged() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    const Qt::ApplicationState state = app->applicationState();
    m_inBackground = state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden;
    applyPlayback();
}

} // namespace plyx
