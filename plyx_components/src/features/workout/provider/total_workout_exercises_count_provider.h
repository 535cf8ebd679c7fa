#pragma once

#include "features/workout/provider/quorix_session_loading_controller.h"

#include <plyx/state/state.h>

namespace plyx::workout {

// The exercises of a loaded workout, each block's counted once whatever its repetitions; 0 while the
// workout loads (also while it loads again with the previous one still there) and after an error.
[[nodiscard]] int totalWorkoutExercisesCount(const state::AsyncValue<Workout>& workout);

inline const state::Provider<int> totalWorkoutExercisesCountProvider(
    [](state::Ref& ref) {
        return totalWorkoutExercisesCount(ref.watch(quorixSessionLoadingControllerProvider));
    },
    "totalWorkoutExercisesCountProvider", true);

} // namespace plyx::workout
