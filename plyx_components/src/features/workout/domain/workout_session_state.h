#pragma once

// What the workout player shows: the introduction of a block, the count-down before an exercise, the
// exercise itself, or the summary at the end.

#include "workout.h"

#include <QHashFunctions>
#include <QString>

#include <utility>
#include <variant>

namespace plyx::workout {

// The introduction of a block. `currentBlock` is the 1-based position of the first block of that name.
struct ShowPhase {
    int seconds = 0;
    int currentBlock = 0;
    int totalBlocks = 0;
    WorkoutBlock block;
    friend bool operator==(const ShowPhase&, const ShowPhase&) = default;
};

// The count-down before the step `workoutExercise`, the `currentNumberExercise`-th (1-based) of all.
struct ComingUp {
    int seconds = 0;
    WorkoutExercise workoutExercise;
    Workout workout;
    int currentNumberExercise = 0;
    int totalExercises = 0;
    friend bool operator==(const ComingUp&, const ComingUp&) = default;
};

// The step being played; `movesToGo` steps follow it.
struct ShowExercise {
    WorkoutExercise workoutExercise;
    Workout workout;
    int movesToGo = 0;
    int currentNumberExercise = 0;
    int totalExercises = 0;
    QString currentBlocName;
    friend bool operator==(const ShowExercise&, const ShowExercise&) = default;
};

// The end of the session; `totalExercises` counts every step played, repetitions included.
struct SessionComplete {
    int seconds = 0;
    Workout workout;
    int totalExercises = 0;
    friend bool operator==(const SessionComplete&, const SessionComplete&) = default;
};

// One of the four screens of the player, an immutable value. Equal when the same kind with equal fields.
class WorkoutSessionState {
public:
    enum class Kind { showPhase, comingUp, showExercise, sessionComplete };

    static WorkoutSessionState showPhase(int seconds, int currentBlock, int totalBlocks, WorkoutBlock block) {
        return WorkoutSessionState(ShowPhase{seconds, currentBlock, totalBlocks, std::move(block)});
    }
    static WorkoutSessionState comingUp(int seconds, WorkoutExercise workoutExercise, Workout workout,
                                        int currentNumberExercise, int totalExercises) {
        return WorkoutSessionState(ComingUp{seconds, std::move(workoutExercise), std::move(workout),
                                            currentNumberExercise, totalExercises});
    }
    static WorkoutSessionState showExercise(WorkoutExercise workoutExercise, Workout workout, int movesToGo,
                                            int currentNumberExercise, int totalExercises,
                                            QString currentBlocName) {
        return WorkoutSessionState(ShowExercise{std::move(workoutExercise), std::move(workout), movesToGo,
                                                currentNumberExercise, totalExercises,
                                                std::move(currentBlocName)});
    }
    static WorkoutSessionState sessionComplete(int seconds, Workout workout, int totalExercises) {
        return WorkoutSessionState(SessionComplete{seconds, std::move(workout), totalExercises});
    }

    [[nodiscard]] Kind kind() const { return static_cast<Kind>(m.index()); }
    // The fields of one kind, or null when the state is of another kind.
    [[nodiscard]] const ShowPhase* asShowPhase() const { return std::get_if<ShowPhase>(&m); }
    [[nodiscard]] const ComingUp* asComingUp() const { return std::get_if<ComingUp>(&m); }
    [[nodiscard]] const ShowExercise* asShowExercise() const { return std::get_if<ShowExercise>(&m); }
    [[nodiscard]] const SessionComplete* asSessionComplete() const {
        return std::get_if<SessionComplete>(&m);
    }

    // Calls the function of this state's kind with its fields in their order and gives its result. All four
    // functions return the same type.
    template <class Phase, class Coming, class Exercise, class Complete>
    decltype(auto) when(Phase&& showPhase, Coming&& comingUp, Exercise&& showExercise,
                        Complete&& sessionComplete) const {
        switch (kind()) {
        case Kind::showPhase: {
            const ShowPhase& s = std::get<ShowPhase>(m);
            return showPhase(s.seconds, s.currentBlock, s.totalBlocks, s.block);
        }
        case Kind::comingUp: {
            const ComingUp& s = std::get<ComingUp>(m);
            return comingUp(s.seconds, s.workoutExercise, s.workout, s.currentNumberExercise,
                            s.totalExercises);
        }
        case Kind::showExercise: {
            const ShowExercise& s = std::get<ShowExercise>(m);
            return showExercise(s.workoutExercise, s.workout, s.movesToGo, s.currentNumberExercise,
                                s.totalExercises, s.currentBlocName);
        }
        case Kind::sessionComplete:
            break;
        }
        const SessionComplete& s = std::get<SessionComplete>(m);
        return sessionComplete(s.seconds, s.workout, s.totalExercises);
    }

    // "WorkoutSessionState.kind(field: value, ...)", the fields in their order.
    [[nodiscard]] QString toString() const;

    friend bool operator==(const WorkoutSessionState&, const WorkoutSessionState&) = default;

private:
    using Variant = std::variant<ShowPhase, ComingUp, ShowExercise, SessionComplete>;
    explicit WorkoutSessionState(Variant value)
        : m(std::move(value)) {}

    Variant m;
};

size_t qHash(const WorkoutSessionState& value, size_t seed = 0);

} // namespace plyx::workout
