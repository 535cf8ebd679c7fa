/*
 * Sums the sizes of a workout's block exercise lists, so each block counts once whatever its
 * repetitions; a loading, failed or empty value gives 0.
 */
#include "features/workout/provider/total_workout_exercises_count_provider.h"

namespace plyx::workout {

int totalWorkoutExercisesCount(const state::AsyncValue<Workout>& workout) {
    if (workout.isLoading() || workout.hasError() || !workout.hasValue())
        return 0;
    qsizetype count = 0;
    for (const WorkoutBlock& block : workout.value()->workoutTemplateBody().workoutBlocks())
        count += block.workoutExercises().size();
    return static_cast<int>(count);
}

} // namespace plyx::workout
