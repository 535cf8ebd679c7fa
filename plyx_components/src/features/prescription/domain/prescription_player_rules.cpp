/*
 * Pure functions that the prescription player asks on each count-down tick and whenever it lays
 * out the opening clips of its playlist.
 */
#include "features/prescription/domain/prescription_player_rules.h"

#include "utils/exercise_duration.h"

#include <plyx/audio/audio_player.h>

namespace plyx::prescription {

namespace {

// With a threshold of 3, going 5→2 crosses it; 3→2 does not, because 3 was already at the
// threshold; 2→5 does not either.
bool crossed(qint64 threshold, int previous, int current) {
    return previous > threshold && current <= threshold;
}

} // namespace

QList<TimingCue> timingCuesPassed(qint64 durationSeconds, int previous, int current) {
    QList<TimingCue> cues;
    // The duration is halved after clamping, using integer division; a clamped 45 gives 22 and 30
    // gives 15.
    const qint64 halfWay = clampExerciseSeconds(durationSeconds) / 2;
    if (crossed(halfWay, previous, current))
        cues.append(TimingCue::halfWay);
    if (crossed(kCountDownCueSecond, previous, current))
        cues.append(TimingCue::countDown);
    return cues;
}

QList<QUrl> initialPlaylist(const QString& nameAddress, const QString& tipsAddress,
                            const workout::AudioSettings& settings) {
    QList<QUrl> clips;
    // The switches are read on each call, so a rebuild picks up changes made since; with both
    // switches off the list is empty.
    if (settings.audioName())
        clips.append(audio::networkSource(nameAddress));
    if (settings.formTips())
        clips.append(audio::networkSource(tipsAddress));
    return clips;
}

} // namespace plyx::prescription
