/*
 * Plays one screen's audio clip through a player of its own, stops it in the background on
 * request, and can be released for good. Setting the asset restarts the view model, so attached
 * drops the old player and builds a new one. release marks the clip released and restarts it, so
 * attached returns before registering anything.
 */
#include "workout_screen_clip.h"

#include "services/app_lifecycle.h"

#include <plyx/audio/audio_providers.h>

namespace plyx::workout {

WorkoutScreenClip::~WorkoutScreenClip() {
    dropPlayer();
}

void WorkoutScreenClip::setAsset(const QString& asset) {
    if (m_asset == asset)
        return;
    m_asset = asset;
    emit assetChanged();
    restart();
}

void WorkoutScreenClip::setStopsInBackground(bool stops) {
    if (m_stopsInBackground == stops)
        return;
    m_stopsInBackground = stops;
    emit stopsInBackgroundChanged();
}

void WorkoutScreenClip::attached() {
    setAsyncState(false, false);
    // Dropping first keeps a restart from leaving an earlier player beside the new one.
    dropPlayer();
    if (m_released)
        return;
    watch(appLifecycleProvider, [this](Qt::ApplicationState state) {
        if (m_stopsInBackground && isInBackground(state))
            stop();
    });
    if (m_asset.isEmpty())
        return;
    safely("playing the screen's clip", [&] {
        m_player = audio::makeAudioPlayer(*container());
        audio::configureAudioSessionForSpeech();
        m_playlist.clear();
        // Example: the asset "assets/audio/x.mp3" plays ":/plyx_components/assets/audio/x.mp3".
        m_playlist.append(audio::assetSource(QStringLiteral(":/plyx_components/") + m_asset));
        m_player->setSource(&m_playlist, false);
        m_player->play();
    });
    emit playingChanged();
}

void WorkoutScreenClip::stop() {
    // Only an actual stop announces playingChanged.
    if (!m_player || !m_player->isPlaying())
        return;
    m_player->stop();
    emit playingChanged();
}

void WorkoutScreenClip::dropPlayer() {
    if (!m_player)
        return;
    m_player->release();
    m_player.reset();
}

void WorkoutScreenClip::release() {
    if (m_released)
        return;
    m_released = true;
    dropPlayer();
    // Drops the lifecycle registration; attached() sets nothing up again once released.
    restart();
    emit playingChanged();
    emit releasedChanged();
}

} // namespace plyx::workout
