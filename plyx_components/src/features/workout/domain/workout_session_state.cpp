/*
 * Text and hashing for the four-kind workout session state, both built on `when`, which hands the
 * fields of the current kind to one of four lambdas in their declared order. toString writes a
 * record named after the kind, with each field in that order. qHash mixes the seed, the kind index
 * and every field. Two states that compare equal (same kind, equal fields) therefore hash alike.
 */
#include "workout_session_state.h"

#include "record_text.h"

namespace plyx::workout {

QString WorkoutSessionState::toString() const {
    // Each lambda's parameters must match, in order and type, what `when` passes for that kind.
    // All four return the QString from done(), because `when` deduces a single result type from
    // its branches.
    return when(
        [](int seconds, int currentBlock, int totalBlocks, const WorkoutBlock& block) {
            // The record is named after the kind, and the field names repeat the struct's, so the
            // text reads like the header's field list.
            return text::RecordText("WorkoutSessionState.showPhase")
                .field("seconds", seconds)
                .field("currentBlock", currentBlock)
                .field("totalBlocks", totalBlocks)
                .field("block", block)
                .done();
        },
        [](int seconds, const WorkoutExercise& workoutExercise, const Workout& workout,
           int currentNumberExercise, int totalExercises) {
            return text::RecordText("WorkoutSessionState.comingUp")
                .field("seconds", seconds)
                .field("workoutExercise", workoutExercise)
                .field("workout", workout)
                .field("currentNumberExercise", currentNumberExercise)
                .field("totalExercises", totalExercises)
                .done();
        },
        [](const WorkoutExercise& workoutExercise, const Workout& workout, int movesToGo,
           int currentNumberExercise, int totalExercises, const QString& currentBlocName) {
            return text::RecordText("WorkoutSessionState.showExercise")
                .field("workoutExercise", workoutExercise)
                .field("workout", workout)
                .field("movesToGo", movesToGo)
                .field("currentNumberExercise", currentNumberExercise)
                .field("totalExercises", totalExercises)
                .field("currentBlocName", currentBlocName)
                .done();
        },
        [](int seconds, const Workout& workout, int totalExercises) {
            return text::RecordText("WorkoutSessionState.sessionComplete")
                .field("seconds", seconds)
                .field("workout", workout)
                .field("totalExercises", totalExercises)
                .done();
        });
}

size_t qHash(const WorkoutSessionState& value, size_t seed) {
    // The variant index runs from 0 for showPhase to 3 for sessionComplete. Mixing it in lets
    // states of different kinds with similar field values hash apart.
    const auto kind = static_cast<int>(value.kind());
    // The lambdas capture by reference because `when` calls them before returning, while seed and
    // kind are still alive.
    return value.when(
        [&](int seconds, int currentBlock, int totalBlocks, const WorkoutBlock& block) {
            return qHashMulti(seed, kind, seconds, currentBlock, totalBlocks, block);
        },
        [&](int seconds, const WorkoutExercise& workoutExercise, const Workout& workout,
            int currentNumberExercise, int totalExercises) {
            return qHashMulti(seed, kind, seconds, workoutExercise, workout, currentNumberExercise,
                              totalExercises);
        },
        [&](const WorkoutExercise& workoutExercise, const Workout& workout, int movesToGo,
            int currentNumberExercise, int totalExercises, const QString& currentBlocName) {
            // Neither function reads the structs directly. A field added to a kind must be added
            // to `when`, to this hash and to toString.
            return qHashMulti(seed, kind, workoutExercise, workout, movesToGo, currentNumberExercise,
                              totalExercises, currentBlocName);
        },
        [&](int seconds, const Workout& workout, int totalExercises) {
            return qHashMulti(seed, kind, seconds, workout, totalExercises);
        });
}

} // namespace plyx::workout
