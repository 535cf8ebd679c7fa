#pragma once

#include "plyx/audio/player_backend.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

namespace plyx::audio {

// A source for a clip shipped in the resources: ":/path/clip.mp3" or "/path/clip.mp3" becomes
// "qrc:/path/clip.mp3".
QUrl assetSource(const QString& resourcePath);
// A source for a clip at a network address (http or https). An empty or unparsable address gives an empty
// URL, which the player skips like any clip that cannot be loaded.
QUrl networkSource(const QString& address);

// Sets up the platform's audio session for spoken audio (playback category, spoken-audio mode). Desktop
// platforms have no audio session, so this does nothing there; it exists so that the players make the same
// calls everywhere.
void configureAudioSessionForSpeech();

// The clips of a concatenated playlist, in play order. It can be changed while it is a player's source: the
// player follows each change at once.
class Playlist : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] const QList<QUrl>& items() const { return m_items; }
    [[nodiscard]] int size() const { return static_cast<int>(m_items.size()); }

    void clear();
    void append(const QUrl& source);

signals:
    void cleared();
    void appended(int index);

private:
    QList<QUrl> m_items;
};

// Plays a Playlist, one clip after the other. Every call takes effect at once and loading goes on in the
// background; nothing is awaited.
//
// - play() is a request that lasts until stop(): given before the source is set, or while the playlist is
// empty
//   or played to its end, playback starts as soon as there is a clip at the current position (clips appended
//   to a finished playlist play as they arrive).
// - stop() pauses: the current item and the position in it are kept and play() goes on from there.
// - At the end of each clip the player moves on to the next one. A clip that cannot be loaded or played is
//   skipped the same way (itemFailed), so one bad address never silences the clips after it.
// - Clearing the playlist silences the current clip and moves the position to the start of the (empty) list.
// - After release() the player is silent for good and ignores every call.
class AudioPlayer : public QObject {
    Q_OBJECT
public:
    // The module makes its players on the audio backend holder's backend (makeAudioPlayer).
    explicit AudioPlayer(std::unique_ptr<PlayerBackend> backend, QObject* parent = nullptr);
    ~AudioPlayer() override;

    // Makes `playlist` the source, positioned at the start of its first item. With `preload` the current clip
    // is loaded now; otherwise when play() is asked for.
    void setSource(Playlist* playlist, bool preload = true);
    void play();
    void stop();
    // Moves to the start of item `index` of the playlist (clamped to the items there are).
    void seekToItem(int index);
    void release();

    [[nodiscard]] Playlist* source() const { return m_playlist; }
    [[nodiscard]] bool isPlaying() const { return m_playing; }
    // The position in the playlist; equal to its size once every item has been played.
    [[nodiscard]] int currentIndex() const { return m_index; }

signals:
    void currentIndexChanged(int index);
    void itemFinished(int index);
    void itemFailed(int index);

private:
    void sync();
    void moveTo(int index);
    void onItemDone(bool failed);
    void onCleared();

    std::unique_ptr<PlayerBackend> m_backend;
    QPointer<Playlist> m_playlist;
    QList<QMetaObject::Connection> m_playlistConnections;
    int m_index = 0;
    int m_loaded = -1; // the item the backend holds, or -1
    bool m_preload = true;
    bool m_playing = false;
    bool m_released = false;
};

} // namespace plyx::audio
