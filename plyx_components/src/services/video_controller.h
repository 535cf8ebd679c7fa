#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>
#include <QVideoSink>

#include <memory>
#include <stdexcept>

class QAudioOutput;
class QMediaPlayer;
class QVideoFrame;

namespace plyx {

// How every video of the module plays: along with the spoken cues, never in the background.
struct VideoPlayerOptions {
    bool mixWithOthers = true;
    bool allowBackgroundPlayback = false;
};

// Raised by VideoController::initialize when the video cannot be loaded.
class VideoInitializationError : public std::runtime_error {
public:
    VideoInitializationError()
        : std::runtime_error("the video could not be initialised") {}
};

// One video: a QMediaPlayer that decodes into a sink of its own and hands every frame to the views that
// show it (any number of VideoOutput sinks), so several views play one controller in step.
//
// A controller is made uninitialised; initialize() loads the source. Once released it is silent for good,
// ignores every call and reports `isReleased`. Every change of what QML reads is announced by valueChanged.
// Made in C++ only; QML receives it through the video holders and never owns it.
class VideoController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("video controllers are made by the video holders")
    Q_PROPERTY(QUrl source READ source CONSTANT)
    Q_PROPERTY(bool isInitialized READ isInitialized NOTIFY valueChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY valueChanged)
    Q_PROPERTY(bool isReleased READ isReleased NOTIFY valueChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY valueChanged)
    Q_PROPERTY(bool isLooping READ isLooping NOTIFY valueChanged)
    Q_PROPERTY(qreal volume READ volume NOTIFY valueChanged)
    Q_PROPERTY(qreal aspectRatio READ aspectRatio NOTIFY valueChanged)
    Q_PROPERTY(qint64 duration READ duration NOTIFY valueChanged)
    Q_PROPERTY(qint64 position READ position NOTIFY positionChanged)
    Q_PROPERTY(int frameCount READ frameCount NOTIFY frameShown)
public:
    // A controller for a local file, or for a network address.
    static std::shared_ptr<VideoController> file(const QString& localPath, VideoPlayerOptions options = {});
    static std::shared_ptr<VideoController> network(const QUrl& address, VideoPlayerOptions options = {});

    ~VideoController() override;

    // Loads the source and waits until the first frame can be shown. Throws VideoInitializationError when the
    // source cannot be loaded (one without an address fails at once), or when the controller is released
    // before loading ends. Calling it again after success returns at once.
    QCoro::Task<> initialize();

    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    // Shows the video's first frame without playing: the pipeline runs silently until one frame has been
    // decoded, then holds it, paused at the start. Called before loading ends, it takes effect when loading
    // does; play() at any time plays from there on. Without it a video that was never played shows nothing.
    Q_INVOKABLE void showFirstFrame();
    Q_INVOKABLE void seekTo(qint64 milliseconds);
    Q_INVOKABLE void setLooping(bool looping);
    // 0 (silent) to 1 (full).
    Q_INVOKABLE void setVolume(qreal volume);
    // Stops for good (silent and still at once) and lets go of the media pipeline, which is torn down on a
    // later turn of the event loop, off the path of whatever released it; a pending initialize() fails.
    Q_INVOKABLE void release();

    // The views: each receives every decoded frame from now on (and the latest one at once).
    Q_INVOKABLE void addVideoSink(QVideoSink* sink);
    Q_INVOKABLE void removeVideoSink(QVideoSink* sink);

    [[nodiscard]] QUrl source() const { return m_source; }
    [[nodiscard]] bool isInitialized() const { return m_state == State::Initialized; }
    [[nodiscard]] bool hasError() const { return m_state == State::Failed; }
    [[nodiscard]] bool isReleased() const { return m_released; }
    [[nodiscard]] bool isPlaying() const { return m_playing; }
    [[nodiscard]] bool isLooping() const { return m_looping; }
    [[nodiscard]] qreal volume() const { return m_volume; }
    // Width over height of the video; 1 until it is known.
    [[nodiscard]] qreal aspectRatio() const;
    [[nodiscard]] qint64 duration() const;
    [[nodiscard]] qint64 position() const;
    [[nodiscard]] int frameCount() const { return m_frameCount; }
    [[nodiscard]] const VideoPlayerOptions& options() const { return m_options; }

    // Controllers made and not yet released, in this process.
    [[nodiscard]] static int activeCount();
    // Pipelines of released controllers that are still to be torn down, in this process.
    [[nodiscard]] static int pipelinesLetGo();

signals:
    void valueChanged();
    void positionChanged();
    // A decoded frame went to the views.
    void frameShown();
    // Loading ended, well or not (also when released while loading).
    void initializationEnded();

private:
    enum class State { New, Loading, Initialized, Failed };
    VideoController(QUrl source, VideoPlayerOptions options);
    void onMediaStatus();
    void onFrame(const QVideoFrame& frame);
    void endInitialization(State state);
    void applyPlayback();
    void endPreview();
    void onApplicationStateChanged();

    QUrl m_source;
    VideoPlayerOptions m_options;
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QVideoSink* m_sink = nullptr;
    QList<QPointer<QVideoSink>> m_views;
    State m_state = State::New;
    bool m_released = false;
    bool m_playing = false;
    bool m_looping = false;
    bool m_inBackground = false;
    // Running silently until the first frame is decoded (showFirstFrame), not playing.
    bool m_previewing = false;
    qreal m_volume = 1.0;
    int m_frameCount = 0;
};

} // namespace plyx
