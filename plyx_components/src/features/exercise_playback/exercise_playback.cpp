/*
 * Drives one timed exercise: a count-down timer, an audio player fed from a playlist and an
 * optional video move together. start fills the playlist with the opening clips and plays once.
 * After that, play, pause, restart and toggleTimer steer them, and each passing second may append
 * a half-way or count-down cue. halt stops for good but keeps the timer and player, while release
 * frees them. After either call, the calls that start things do nothing.
 */
#include "features/exercise_playback/exercise_playback.h"

#include "features/prescription/domain/prescription_player_rules.h"
#include "utils/exercise_duration.h"

#include <plyx/audio/audio_providers.h>
#include <plyx/timer/timer_providers.h>

namespace plyx {

ExercisePlayback::ExercisePlayback(state::ProviderContainer& container, qint64 durationSeconds,
                                   ExerciseClips clips, std::function<workout::AudioSettings()> settings,
                                   ExercisePlaybackOptions options, QObject* parent)
    : QObject(parent)
    , m_durationSeconds(clampExerciseSeconds(durationSeconds))
    , m_clips(std::move(clips))
    , m_settings(std::move(settings))
    , m_options(options) {
    // The timer is preset in milliseconds. A clamped duration of 30 seconds with extraLeadSecond
    // presets 31 000 ms.
    const qint64 presetSeconds = m_durationSeconds + (m_options.extraLeadSecond ? 1 : 0);
    m_timer = timer::makeCountDownTimer(container, presetSeconds * 1000);
    m_audio = audio::makeAudioPlayer(container);
    // Starting from the timer's own value gives the first secondChanged a previous second to
    // measure cues from.
    m_lastSeconds = m_timer->seconds();
    connect(m_timer.get(), &timer::CountDownTimer::secondChanged, this, &ExercisePlayback::onSecondChanged);
    connect(m_timer.get(), &timer::CountDownTimer::runningChanged, this, &ExercisePlayback::runningChanged);
    connect(m_timer.get(), &timer::CountDownTimer::ended, this, [this] {
        // A halted or released playback does not pass the timer's end on.
        if (!m_halted && !m_released)
            emit ended();
    });
}

ExercisePlayback::~ExercisePlayback() {
    // Release returns at once when it has already run, so the destructor is safe after an explicit
    // release.
    release();
}

int ExercisePlayback::seconds() const {
    return m_timer->seconds();
}

bool ExercisePlayback::isRunning() const {
    return m_timer->isRunning();
}

void ExercisePlayback::start() {
    // Only the first start of a live playback runs. It plays without rebuilding, since the
    // playlist was just filled.
    if (m_started || m_halted || m_released)
        return;
    m_started = true;
    audio::configureAudioSessionForSpeech();
    m_audio->setSource(&m_playlist, false);
    fillInitialPlaylist();
    play(false);
}

void ExercisePlayback::fillInitialPlaylist() {
    m_playlist.clear();
    // The settings are read at each call, so a change made between plays shapes the next playlist.
    const auto clips = prescription::initialPlaylist(m_clips.nameAddress, m_clips.tipsAddress, m_settings());
    for (const QUrl& clip : clips)
        m_playlist.append(clip);
}

void ExercisePlayback::play(bool rebuildPlaylist) {
    if (m_halted || m_released)
        return;
    m_timer->start();
    if (m_video)
        m_video->play();
    if (rebuildPlaylist)
        fillInitialPlaylist();
    m_audio->play();
}

void ExercisePlayback::pause() {
    if (m_released)
        return;
    m_timer->stop();
    if (m_video)
        m_video->pause();
    m_audio->stop();
}

void ExercisePlayback::restart() {
    if (m_halted || m_released)
        return;
    m_audio->stop();
    m_timer->reset();
    if (m_video)
        m_video->seekTo(0);
    m_audio->seekToItem(0);
    // Rebuilding clears the cue clips appended during the earlier run.
    play(true);
}

void ExercisePlayback::toggleTimer() {
    if (m_halted || m_released)
        return;
    // Only the timer toggles; audio and video keep their state.
    if (m_timer->isRunning())
        m_timer->stop();
    else
        m_timer->start();
}

void ExercisePlayback::stopAudio() {
    if (!m_released)
        m_audio->stop();
}

void ExercisePlayback::halt() {
    if (m_released)
        return;
    // The video is not touched here, and the halted flag is never cleared.
    m_halted = true;
    m_timer->stop();
    m_audio->stop();
}

void ExercisePlayback::release() {
    if (m_released)
        return;
    m_released = true;
    m_timer->release();
    m_audio->release();
}

void ExercisePlayback::onSecondChanged(int seconds) {
    const int previous = m_lastSeconds;
    m_lastSeconds = seconds;
    // Observers get every second even after halt or release; only the cues stop.
    emit secondsChanged();
    if (m_halted || m_released)
        return;
    // Every cue between the previous and the current second is taken, so a jump of several seconds
    // still plays each cue it passed.
    const auto cues = prescription::timingCuesPassed(m_durationSeconds, previous, seconds);
    for (const auto cue : cues) {
        appendCue(cue == prescription::TimingCue::halfWay ? m_clips.halfWay : m_clips.countDown);
        m_audio->play();
    }
}

void ExercisePlayback::appendCue(const QUrl& clip) {
    // The workout player stops its clip at every cue second, whether or not the cue itself is on.
    if (m_options.stopBeforeCue)
        m_audio->stop();
    // With cues off, the optional stop above still happens, but nothing is queued.
    if (!m_settings().timingCues())
        return;
    m_playlist.append(clip);
    // Seeking to the new last clip makes the following play start with the cue.
    m_audio->seekToItem(m_playlist.size() - 1);
}

} // namespace plyx
