#pragma once

#include "features/workout/data/workout_repository.h"
#include "features/workout_pregenerated/domain/workout_pregenerated_state.h"
#include "persistence/module_keys.h"

#include <plyx/state/state.h>

namespace plyx::workout {

// The host's workout categories as records, in the host's order; none configured gives an empty list.
// An element that is not an object, or lacks its name, fails the whole list.
[[nodiscard]] QList<WorkoutCategory> readWorkoutCategories(const SharedJson& categories);

// The pre-generated sessions of the current user. A build reads the host's categories first (a bad one
// fails the build before anything is asked), then asks for the recommended templates and, once they are
// in, for the full list; a failed first request ends the build without the second. It builds again when
// the categories or the user change.
class WorkoutPregeneratedController : public state::AsyncNotifier<WorkoutPregeneratedState> {
protected:
    QCoro::Task<WorkoutPregeneratedState> build(state::Ref ref) override;
};

inline const state::AsyncNotifierProvider<WorkoutPregeneratedController>
    workoutPregeneratedControllerProvider("workoutPregeneratedControllerProvider", true);

} // namespace plyx::workout
