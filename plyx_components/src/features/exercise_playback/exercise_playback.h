#pragma once

#include "features/workout/domain/audio_settings.h"
#include "services/video_controller.h"

#include <plyx/audio/audio_player.h>
#include <plyx/state/state.h>
#include <plyx/timer/count_down_timer.h>

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

namespace plyx {

// Where the exercise players differ. The defaults are the prescription player's.
struct ExercisePlaybackOptions {
    // Count down from the duration plus one second, so the full duration shows for a whole second.
    bool extraLeadSecond = false;
    // Stop the clip being spoken at each cue second, before the cue is appended and played; with the timing
    // cues off the audio is stopped and played on all the same, with nothing appended.
    bool stopBeforeCue = false;
};

// What an exercise player speaks: the name and form-tips clips of the exercise (network addresses) and the
// timing-cue clips (sources).
struct ExerciseClips {
    QString nameAddress;
    QString tipsAddress;
    QUrl halfWay;
    QUrl countDown;
};

// The count-down, the spoken clips and the video of one exercise, run together. Nothing runs before
// start(), which the player calls once its video has initialised. Every audio step (clear, append, seek)
// is synchronous, so a cue and a rebuild of the playlist never interleave; the playlist is the audio
// player's one source for the whole life of the playback.
//
// The switches are read through `settings` at the moment each clip is considered. After halt() the end
// of the count-down is no longer reported; after release() every call is ignored.
class ExercisePlayback : public QObject {
    Q_OBJECT
public:
    ExercisePlayback(state::ProviderContainer& container, qint64 durationSeconds, ExerciseClips clips,
                     std::function<workout::AudioSettings()> settings, ExercisePlaybackOptions options = {},
                     QObject* parent = nullptr);
    ~ExercisePlayback() override;

    // The video played, paused and rewound along with the count-down; it may be null or go at any time.
    void setVideo(VideoController* video) { m_video = video; }

    [[nodiscard]] qint64 durationSeconds() const { return m_durationSeconds; }
    [[nodiscard]] int seconds() const;
    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] bool isStarted() const { return m_started; }
    [[nodiscard]] const audio::Playlist& playlist() const { return m_playlist; }
    [[nodiscard]] const audio::AudioPlayer* audioPlayer() const { return m_audio.get(); }

    // Sets the audio up (session, source, the opening clips) and runs the count-down, the video and the
    // audio. Only the first call counts.
    void start();
    // Runs the count-down on from where it is, plays the video and asks the audio to play; with
    // `rebuildPlaylist` the playlist starts again from the current switches first.
    void play(bool rebuildPlaylist = false);
    // Stops the count-down (keeping the time), pauses the video and stops the audio.
    void pause();
    // Back to the full duration with the video and the playlist at their start, then play(true).
    void restart();
    // Runs or stops the count-down alone; the video and the audio are left as they are.
    void toggleTimer();
    // The application went to the background: the audio stops, the count-down and the video go on.
    void stopAudio();
    // The player is leaving: the count-down and the audio stop and a late end is not reported.
    void halt();
    // Lets go of the count-down and the audio player for good.
    void release();

signals:
    void secondsChanged();
    void runningChanged();
    // The count-down reached 0 (again, when played at 0).
    void ended();

private:
    void fillInitialPlaylist();
    void onSecondChanged(int seconds);
    void appendCue(const QUrl& clip);

    qint64 m_durationSeconds;
    ExerciseClips m_clips;
    std::function<workout::AudioSettings()> m_settings;
    ExercisePlaybackOptions m_options;
    audio::Playlist m_playlist;
    std::unique_ptr<timer::CountDownTimer> m_timer;
    std::unique_ptr<audio::AudioPlayer> m_audio;
    QPointer<VideoController> m_video;
    int m_lastSeconds = 0;
    bool m_started = false;
    bool m_halted = false;
    bool m_released = false;
};

} // namespace plyx
