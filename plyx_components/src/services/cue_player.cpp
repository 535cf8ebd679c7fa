/*
 * Plays a list of cue URLs through an audio player taken from the engine's provider container at
 * component completion. Without a player every method is a no-op. The sources are copied into a
 * playlist owned here, and finished is emitted when the last item ends or fails.
 */
#include "services/cue_player.h"

#include "utils/components_logging.h"
#include <plyx/audio/audio_providers.h>
#include <view_model.h>

namespace plyx {

CuePlayer::CuePlayer(QObject* parent)
    : QObject(parent) {}

// The backend is released explicitly on destruction, so playback stops with the screen.
CuePlayer::~CuePlayer() {
    if (m_player)
        m_player->release();
}

void CuePlayer::componentComplete() {
    try {
        if (auto* container = state::containerOf(qmlEngine(this)))
            m_player = audio::makeAudioPlayer(*container);
    } catch (const std::exception& e) {
        // Returning with no player leaves the cues silent, and each later call checks for that.
        qCWarning(lcComponents) << "the audio backend holder failed, the cues stay silent:" << e.what();
        return;
    }
    if (!m_player) {
        qCWarning(lcComponents) << "a cue player outside the module's engine stays silent";
        return;
    }
    connect(m_player.get(), &audio::AudioPlayer::currentIndexChanged, this, &CuePlayer::currentIndexChanged);
    connect(m_player.get(), &audio::AudioPlayer::itemFinished, this, &CuePlayer::onItemDone);
    connect(m_player.get(), &audio::AudioPlayer::itemFailed, this, &CuePlayer::onItemDone);
    fillPlaylist();
    // The player is given the member playlist. m_player is declared after m_playlist, so the
    // player is destroyed first.
    m_player->setSource(&m_playlist, false);
}

void CuePlayer::setSources(const QList<QUrl>& sources) {
    if (sources == m_sources)
        return;
    m_sources = sources;
    emit sourcesChanged();
    if (!m_player)
        return;
    fillPlaylist();
    // New sources restart at the first cue.
    m_player->seekToItem(0);
}

void CuePlayer::fillPlaylist() {
    m_playlist.clear();
    for (const QUrl& source : m_sources)
        m_playlist.append(source);
}

void CuePlayer::play() {
    // playingChanged is emitted only on a real transition.
    if (!m_player || m_player->isPlaying())
        return;
    m_player->play();
    emit playingChanged();
}

void CuePlayer::stop() {
    if (!m_player || !m_player->isPlaying())
        return;
    m_player->stop();
    emit playingChanged();
}

void CuePlayer::onItemDone(int index) {
    // Failures arrive here too, so a broken last clip still ends the list. With three sources,
    // item 2 done gives 3 == size.
    if (index + 1 == m_playlist.size())
        emit finished();
}

} // namespace plyx
