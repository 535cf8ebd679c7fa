/*
 * Turns resource paths and web addresses into clip URLs, and drives a PlayerBackend through a
 * Playlist one item at a time. AudioPlayer tracks two positions. m_index is the current item; it
 * may equal the list's size, which means past the end. m_loaded is the item whose clip the backend
 * holds, or -1 when none is loaded. Playlist signals and the backend's finished and failed reports
 * all end in sync, which loads, plays, pauses or unloads to match m_index, m_playing and
 * m_preload. A finished or failed item moves the position on by one, and after release every
 * public call is ignored.
 */
#include "plyx/audio/audio_player.h"

#include <algorithm>

namespace plyx::audio {

// Example: ":/a/b.mp3" loses its colon and becomes qrc:/a/b.mp3. "a/b.mp3" gains a leading slash
// and gives the same URL. An address already starting with qrc: is returned as it stands.
QUrl assetSource(const QString& resourcePath) {
    QString path = resourcePath;
    if (path.startsWith(QLatin1String("qrc:"))) {
        return QUrl(path);
    }
    if (path.startsWith(QLatin1Char(':'))) {
        path.remove(0, 1);
    }
    if (!path.startsWith(QLatin1Char('/'))) {
        path.prepend(QLatin1Char('/'));
    }
    QUrl url;
    url.setScheme(QStringLiteral("qrc"));
    url.setPath(path);
    return url;
}

QUrl networkSource(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return {};
    }
    return url;
}

void configureAudioSessionForSpeech() {
    // Desktop platforms mix every application's audio and have no session to configure.
}

void Playlist::clear() {
    m_items.clear();
    emit cleared();
}

void Playlist::append(const QUrl& source) {
    m_items.append(source);
    // Emitted once the item is in place, so a listener that reads the list already sees it; size()
    // - 1 is the new item's index.
    emit appended(size() - 1);
}

AudioPlayer::AudioPlayer(std::unique_ptr<PlayerBackend> backend, QObject* parent)
    : QObject(parent)
    , m_backend(std::move(backend)) {
    // A report only counts for the item that is both current and loaded; onItemDone drops every
    // other one.
    connect(m_backend.get(), &PlayerBackend::finished, this, [this] { onItemDone(false); });
    connect(m_backend.get(), &PlayerBackend::failed, this, [this] { onItemDone(true); });
}

AudioPlayer::~AudioPlayer() {
    release();
}

void AudioPlayer::setSource(Playlist* playlist, bool preload) {
    if (m_released) {
        return;
    }
    // Stops following the previous playlist, so its later clears and appends no longer reach this
    // player.
    for (const auto& connection : std::as_const(m_playlistConnections)) {
        disconnect(connection);
    }
    m_playlistConnections.clear();
    m_playlist = playlist;
    m_preload = preload;
    // Unloads the old list's clip. Without this, moveTo(0) would find m_loaded == m_index == 0 and
    // keep the old clip as the new list's first item.
    if (m_loaded >= 0) {
        m_backend->load({});
        m_loaded = -1;
    }
    if (playlist) {
        m_playlistConnections.append(connect(playlist, &Playlist::cleared, this, &AudioPlayer::onCleared));
        m_playlistConnections.append(connect(playlist, &Playlist::appended, this, &AudioPlayer::sync));
    }
    // moveTo announces the index only when it changes, but it always syncs, so the new list's
    // first item is loaded or held back as play and preload say.
    moveTo(0);
}

void AudioPlayer::play() {
    if (m_released) {
        return;
    }
    m_playing = true;
    sync();
}

void AudioPlayer::stop() {
    if (m_released) {
        return;
    }
    m_playing = false;
    sync();
}

void AudioPlayer::seekToItem(int index) {
    if (m_released) {
        return;
    }
    const int size = m_playlist ? m_playlist->size() : 0;
    // The end position (size) is allowed and means past the last item: seeking to 99 in a
    // three-item list lands on 3 and unloads.
    index = std::clamp(index, 0, size);
    // Seeking to the item that is already loaded restarts it instead of loading it again.
    if (index == m_index && m_loaded == index) {
        m_backend->rewind();
        return;
    }
    moveTo(index);
}

void AudioPlayer::release() {
    if (m_released) {
        return;
    }
    m_released = true;
    m_playing = false;
    for (const auto& connection : std::as_const(m_playlistConnections)) {
        disconnect(connection);
    }
    m_playlistConnections.clear();
    m_playlist = nullptr;
    // Cuts every connection from the backend to this player, so late finished or failed reports
    // cannot reach onItemDone.
    m_backend->disconnect(this);
    m_backend->load({});
    m_loaded = -1;
}

void AudioPlayer::moveTo(int index) {
    const bool changed = index != m_index;
    m_index = index;
    // Guards against a currentIndexChanged handler that deletes this player.
    QPointer<AudioPlayer> self(this);
    if (changed) {
        emit currentIndexChanged(index);
        if (!self || m_released) {
            return;
        }
    }
    sync();
}

// Brings the backend in line with the position and the play request.
void AudioPlayer::sync() {
    if (m_released) {
        return;
    }
    const int size = m_playlist ? m_playlist->size() : 0;
    // Example: with preload off and no play request, a newly current item stays unloaded until
    // play() is called.
    if (m_index >= size || (m_loaded != m_index && !m_playing && !m_preload)) {
        // Nothing to hold here (or not yet): never leave another item's clip loaded.
        if (m_loaded >= 0) {
            m_backend->load({});
            m_loaded = -1;
        }
        return;
    }
    if (m_loaded != m_index) {
        // Set before the address check so that onItemDone accepts this item's failure and moves
        // on. Consecutive items without an address are therefore skipped one after another within
        // this call.
        m_loaded = m_index;
        const QUrl source = m_playlist->items().at(m_index);
        if (source.isEmpty() || !source.isValid()) {
            // An item without an address cannot be loaded: skip it like any clip that fails.
            onItemDone(true);
            return;
        }
        m_backend->load(source);
    }
    // Called even when the clip was already loaded, so each append, play or stop reasserts the
    // current play request on the backend.
    if (m_playing) {
        m_backend->play();
    } else {
        m_backend->pause();
    }
}

void AudioPlayer::onItemDone(bool failed) {
    // Ignores reports when nothing is loaded or when the loaded clip is not the current item, such
    // as a report arriving after the list was cleared.
    if (m_released || m_loaded < 0 || m_loaded != m_index) {
        return;
    }
    const int done = m_index;
    // Marked unloaded before the signals, so a handler that seeks back to this item loads it
    // afresh rather than rewinding a finished clip.
    m_loaded = -1;
    QPointer<AudioPlayer> self(this);
    if (failed) {
        emit itemFailed(done);
    } else {
        emit itemFinished(done);
    }
    // A handler may have moved the position, cleared the list or released the player.
    if (!self || m_released || m_index != done) {
        return;
    }
    // Past the last item, moveTo leaves nothing loaded; a later append then continues from that
    // position.
    moveTo(done + 1);
}

void AudioPlayer::onCleared() {
    // Unloads first: the position may already be 0, and sync would otherwise treat the old clip as
    // the current item of the emptied list.
    if (m_loaded >= 0) {
        m_backend->load({});
        m_loaded = -1;
    }
    moveTo(0);
}

} // namespace plyx::audio
