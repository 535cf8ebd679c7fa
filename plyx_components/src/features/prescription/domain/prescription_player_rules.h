#pragma once

// The rules of the prescription player that need no screen: which timing cues a tick of the count-down
// passes, and which clips open the playlist.

#include "features/workout/domain/audio_settings.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace plyx::prescription {

enum class TimingCue { halfWay, countDown };

// The remaining second at which the count-down clip plays.
inline constexpr int kCountDownCueSecond = 3;

// The cues whose second the count-down passed going from `previous` to `current` remaining seconds, half-way
// first. A cue counts once the remaining seconds cross its second (previous above it, current at or below
// it), so a tick that skipped seconds because the event loop was held up still gives it. A move up (a
// reset) passes none. The half-way second is the duration halved, rounded toward zero.
[[nodiscard]] QList<TimingCue> timingCuesPassed(qint64 durationSeconds, int previous, int current);

// The clips that open a playlist: the spoken name, then the form tips, each when its switch is on.
[[nodiscard]] QList<QUrl> initialPlaylist(const QString& nameAddress, const QString& tipsAddress,
                                          const workout::AudioSettings& settings);

} // namespace plyx::prescription
