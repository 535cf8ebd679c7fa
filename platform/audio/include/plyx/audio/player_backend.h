#pragma once

#include <QObject>
#include <QUrl>

#include <chrono>
#include <memory>

namespace plyx::audio {

// The single-clip media player under a playlist. The real one wraps QMediaPlayer; tests put a fake in its
// place. finished() and failed() refer to the clip of the last load() and come at most once per load, on a
// later turn of the event loop than the call that caused them (so a handler may load the next clip at once).
class PlayerBackend : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Loads a clip at its start, not playing; an empty URL unloads and silences the player.
    virtual void load(const QUrl& source) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Back to the start of the loaded clip; playing or paused as before.
    virtual void rewind() = 0;

signals:
    // The loaded clip played to its end.
    void finished();
    // The loaded clip cannot be loaded or played.
    void failed();
};

// The real backend: QMediaPlayer with a QAudioOutput at full volume. A clip that has not loaded after
// `loadTimeout` counts as failed, so a stalled address cannot hold up the clips after it.
std::unique_ptr<PlayerBackend>
makeMediaPlayerBackend(std::chrono::milliseconds loadTimeout = std::chrono::seconds(15));

} // namespace plyx::audio
