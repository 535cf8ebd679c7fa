// The player's state values: their text form, equality and hash.

#include "session_test_records.h"

#include <gtest/gtest.h>

namespace plyx::workout {
namespace {

using testing::block;
using testing::step;
using testing::warmUpAndMain;
using testing::workoutOf;

// Pairs each built state with its exact expected text, then checks that equality and the seeded
// hash both see every field. The text cases cover one state of each of the four kinds. The
// equality groups are one per kind, each starting from a base state followed by copies that change
// one field each. All groups are pooled so that every state is compared with every other, across
// kinds as well as within them.
struct TextCase {
    WorkoutSessionState state;
    QString text;
};

// Each kind prints its name and its fields in their order.
TEST(WorkoutSessionState, TextForm) {
    // A block with no exercises, so its text shows an empty list and an empty description.
    const WorkoutBlock cooldown = block({"Cool Down", 1, {}});
    const WorkoutExercise a = step("a", 40);
    const Workout workout = warmUpAndMain();
    // Nested values are expected in their own toString form, so a change to how a workout or
    // exercise prints does not break these expectations.
    const QList<TextCase> cases = {
        {WorkoutSessionState::showPhase(5, 2, 3, cooldown),
         "WorkoutSessionState.showPhase(seconds: 5, currentBlock: 2, totalBlocks: 3, block: WorkoutBlock("
         "workoutExercises: [], blockName: Cool Down, numberOfRepetitions: 1, blockDescription: ))"},
        {WorkoutSessionState::comingUp(5, a, workout, 3, 5),
         "WorkoutSessionState.comingUp(seconds: 5, workoutExercise: " + a.toString() +
             ", workout: " + workout.toString() + ", currentNumberExercise: 3, totalExercises: 5)"},
        {WorkoutSessionState::showExercise(a, workout, 2, 3, 5, QStringLiteral("Warm Up")),
         "WorkoutSessionState.showExercise(workoutExercise: " + a.toString() +
             ", workout: " + workout.toString() +
             ", movesToGo: 2, currentNumberExercise: 3, totalExercises: 5, currentBlocName: Warm Up)"},
        {WorkoutSessionState::sessionComplete(5, workout, 5),
         "WorkoutSessionState.sessionComplete(seconds: 5, workout: " + workout.toString() +
             ", totalExercises: 5)"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(c.state.toString().toStdString(), c.text.toStdString());
}

// Equal when the kind and every field are equal, with equal hashes; a change of any one field makes another
// state.
TEST(WorkoutSessionState, EqualityAndHashTakeEveryField) {
    const Workout workout = warmUpAndMain();
    const Workout other = workoutOf({{"Main", 1, {"c"}}});
    const WorkoutBlock main = block({"Main", 1, {"c"}});
    const WorkoutExercise a = step("a");
    // Differs from a only in the second argument passed to step, so it shows whether that field
    // reaches equality and the hash.
    const WorkoutExercise longerA = step("a", 31);
    using S = WorkoutSessionState;
    // In each group, entry 0 is the base and every later entry changes exactly one of its fields,
    // in field order; the showPhase group's last entry changes only the block's repetition count.
    const QList<QList<S>> groups = {
        {S::showPhase(5, 1, 2, main), S::showPhase(6, 1, 2, main), S::showPhase(5, 2, 2, main),
         S::showPhase(5, 1, 3, main), S::showPhase(5, 1, 2, block({"Main", 2, {"c"}}))},
        {S::comingUp(5, a, workout, 1, 5), S::comingUp(4, a, workout, 1, 5),
         S::comingUp(5, longerA, workout, 1, 5), S::comingUp(5, a, other, 1, 5),
         S::comingUp(5, a, workout, 2, 5), S::comingUp(5, a, workout, 1, 6)},
        {S::showExercise(a, workout, 4, 1, 5, "Warm Up"),
         S::showExercise(longerA, workout, 4, 1, 5, "Warm Up"), S::showExercise(a, other, 4, 1, 5, "Warm Up"),
         S::showExercise(a, workout, 3, 1, 5, "Warm Up"), S::showExercise(a, workout, 4, 2, 5, "Warm Up"),
         S::showExercise(a, workout, 4, 1, 6, "Warm Up"), S::showExercise(a, workout, 4, 1, 5, "Main")},
        {S::sessionComplete(5, workout, 5), S::sessionComplete(4, workout, 5),
         S::sessionComplete(5, other, 5), S::sessionComplete(5, workout, 4)},
    };
    QList<S> all;
    for (const auto& group : groups)
        all += group;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const S copy = all[i];
        EXPECT_EQ(copy, all[i]) << i;
        // The same seed on both sides, so equal states must give equal hashes under it.
        EXPECT_EQ(qHash(copy, 7), qHash(all[i], 7)) << i;
        for (qsizetype j = 0; j < all.size(); ++j) {
            if (i != j) {
                EXPECT_NE(all[i], all[j]) << i << " " << j;
                // Stricter than hashing requires: any collision between two of the pooled states
                // fails the test.
                EXPECT_NE(qHash(all[i], 7), qHash(all[j], 7)) << i << " " << j;
            }
        }
    }
}

} // namespace
} // namespace plyx::workout
