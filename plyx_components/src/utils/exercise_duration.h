#pragma once

#include <QtGlobal>

namespace plyx {

// The longest exercise a player runs: one second short of a day. A duration from the backend is clamped to
// [0, kMaxExerciseSeconds] before it becomes a count-down preset, so a value near the 64-bit limit cannot
// overflow the milliseconds.
inline constexpr qint64 kMaxExerciseSeconds = 86'399;

[[nodiscard]] constexpr qint64 clampExerciseSeconds(qint64 seconds) {
    return seconds < 0 ? 0 : (seconds > kMaxExerciseSeconds ? kMaxExerciseSeconds : seconds);
}

// The longest workout a page shows, in minutes: a day less one, as an exercise is at most a day less one
// second. A workout's duration from the backend is shown clamped to [0, kMaxWorkoutMinutes], so a negative
// value never shows as "-5 minutes".
inline constexpr qint64 kMaxWorkoutMinutes = kMaxExerciseSeconds / 60;

[[nodiscard]] constexpr qint64 clampWorkoutMinutes(qint64 minutes) {
    return minutes < 0 ? 0 : (minutes > kMaxWorkoutMinutes ? kMaxWorkoutMinutes : minutes);
}

// The count-down preset in milliseconds for a duration in seconds, clamped as above.
[[nodiscard]] constexpr qint64 exercisePresetMs(qint64 seconds) {
    return clampExerciseSeconds(seconds) * 1000;
}

} // namespace plyx
