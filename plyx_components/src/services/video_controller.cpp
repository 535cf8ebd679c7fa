#include "video_controller.h"

#include <QAudioOutput>
#include <QGuiApplication>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QSet>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <QCoroSignal>

#include <algorithm>

namespace plyx {

namespace {
int g_activeControllers = 0;

// How long a let-go player's video sink must have been without a frame before its pipeline is torn down.
constexpr int kQuietBeforeTeardownMs = 50;

// A player that its controller has let go of, paused and silent, with its audio output and video sink, until
// its pipeline is torn down. Qt's GStreamer back end tears a pipeline down on the calling thread and waits
// for it to settle, while its video sink waits for this thread to take the frame in hand: done at once, in
// the middle of whatever let the video go (a page or a sheet leaving), that held this thread for the sink's
// whole time-out (300 ms). So the pipeline goes on a later turn, once the sink has had no frame for a moment,
// which is then a matter of milliseconds. (A pipeline paused on a frame of a local file can still make the
// back end wait up to a second; that wait, too, is off the path of the leave.)
class RetiredPlayer : public QObject {
public:
    RetiredPlayer(QMediaPlayer* player, QAudioOutput* audio, QVideoSink* sink)
        : m_player(player) {
        retired().insert(this);
        // The player goes first, letting go of its output and sink; they go with this.
        player->setParent(this);
        audio->setParent(this);
        sink->setParent(this);
        m_quiet.setSingleShot(true);
        m_quiet.setInterval(kQuietBeforeTeardownMs);
        connect(&m_quiet, &QTimer::timeout, this, [this] {
            tearDown();
            deleteLater();
        });
        connect(sink, &QVideoSink::videoFrameChanged, &m_quiet, qOverload<>(&QTimer::start));
        m_quiet.start();
    }
    RetiredPlayer(const RetiredPlayer&) = delete;
    RetiredPlayer& operator=(const RetiredPlayer&) = delete;
    ~RetiredPlayer() override { tearDown(); }

    void tearDown() {
        m_quiet.stop();
        retired().remove(this);
        if (!m_player)
            return;
        m_player->setSource(QUrl());
        delete m_player;
        m_player = nullptr;
    }

    // The players let go of and not yet torn down.
    static QSet<RetiredPlayer*>& retired() {
        static QSet<RetiredPlayer*> players;
        return players;
    }

    // Tears every one down at once; the application is ending.
    static void tearDownAll() {
        const QSet<RetiredPlayer*> players = retired();
        for (RetiredPlayer* player : players)
            delete player;
    }

private:
    QMediaPlayer* m_player;
    QTimer m_quiet;
};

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

int VideoController::pipelinesLetGo() {
    return static_cast<int>(RetiredPlayer::retired().size());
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
    disconnect(m_player, nullptr, this, nullptr);
    // The video stops here, silent and still; its pipeline goes on a later turn (this may run inside one of
    // its own signals, and tearing it down here would hold this thread; see RetiredPlayer).
    m_audio->setMuted(true);
    if (m_player->playbackState() == QMediaPlayer::PlayingState)
        m_player->pause();
    static const bool tornDownAtTheEnd = [] {
        qAddPostRoutine(&RetiredPlayer::tearDownAll);
        return true;
    }();
    Q_UNUSED(tornDownAtTheEnd);
    new RetiredPlayer(m_player, m_audio, m_sink);
    m_player = nullptr;
    m_audio = nullptr;
    m_sink = nullptr;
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
    if (!m_sink)
        return 1.0;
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
