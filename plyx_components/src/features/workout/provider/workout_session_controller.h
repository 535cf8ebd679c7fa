#pragma once

#include "features/workout/domain/workout.h"
#include "features/workout/domain/workout_session_state.h"
#include "persistence/module_keys_manager.h"

#include <plyx/state/state.h>

#include <QList>
#include <QtGlobal>

#include <optional>
#include <stdexcept>

namespace plyx::workout {

// The error of a player opened on a workout that gives no step to play: no workout loaded, no blocks, no
// exercises, or every block repeated 0 times or fewer. The player's holder is then in error, which the page
// shows as its error view; the controller's operations do nothing in that case.
class NothingToPlayError : public std::runtime_error {
public:
    NothingToPlayError()
        : std::runtime_error("the workout has no step to play") {}
};

// What the back button of the phase or coming-up screen did.
enum class SessionBack {
    // Nothing: another screen is shown by now, or the state has moved on since the screen was made.
    ignored,
    // The player moved to another state.
    moved,
    // The player stays as it is; the page closes.
    closePlayer,
};

// The workout player's model: the loaded workout flattened into its steps (every block's exercises, as often
// as the block is repeated, each carrying its block's name), the current step, and the state the page shows.
//
// A block is known by its name: the block of a step is the first block of that name, and a new block begins
// where the name changes between consecutive steps. So two blocks of one name count as one, and blocks named
// A, B, A report the first A's position for the third block.
//
// Every publication gets a new serial number. A screen keeps the serial of the state it was made for and
// moves the player on through `advance`, `back` or `previous` with it; a second call with the same serial
// finds the player moved on and does nothing, so one screen moves the player at most once however its
// count-down end and its buttons meet.
class WorkoutSessionController : public state::Notifier<WorkoutSessionState> {
public:
    // The count-down of the phase, coming-up and complete screens; they show one second more.
    static constexpr int kCountDownSeconds = 5;

    // Moves to the next step: the phase of its block when its block's name differs from the current step's,
    // its coming-up count-down otherwise. Does nothing on the last step.
    void setNextExercise();
    // Moves to the previous step and shows its exercise. Does nothing on the first step.
    void setPreviousExercise();
    // Publish the phase of the current block, the coming-up count-down or the exercise of the current step.
    void showPhase();
    void showComingUp();
    void showExercise();
    // Publishes the end of the session, then counts one completed workout, unless a new configuration has
    // come since the player was opened.
    void showSuccess();

    // The screens' moves, each taken only while `shown` is the serial of the current state.
    // At the end of a screen's count-down or on its next button: phase to coming-up, coming-up to exercise,
    // exercise to the next step or, on the last step, to the end. Whether the player moved.
    bool advance(quint64 shown);
    // The back button of the phase screen (the previous step, or closing the player on the session's first
    // step) and of the coming-up screen (the previous step, or the phase on the first step).
    SessionBack back(quint64 shown);
    // The previous control of the exercise screen. Whether the player moved (not on the first step).
    bool previous(quint64 shown);

    // The serial number of the current state.
    [[nodiscard]] quint64 serial() const { return m_serial; }
    [[nodiscard]] bool hasSteps() const { return !m_sessionExercises.isEmpty(); }

    [[nodiscard]] const Workout& workout() const { return m_workout; }
    [[nodiscard]] const QList<WorkoutExercise>& sessionExercises() const { return m_sessionExercises; }
    [[nodiscard]] int currentExerciseIndex() const { return m_currentExerciseIndex; }
    [[nodiscard]] const WorkoutExercise& currentExercise() const { return m_currentExercise; }
    [[nodiscard]] const WorkoutBlock& currentWorkoutBloc() const { return m_currentWorkoutBloc; }
    [[nodiscard]] int currentBlock() const { return m_currentBlock; }
    [[nodiscard]] int totalBlocks() const { return m_totalBlocks; }
    [[nodiscard]] int currentNumberExercise() const { return m_currentNumberExercise; }
    [[nodiscard]] int totalExercises() const { return m_totalExercises; }
    [[nodiscard]] int movesToGo() const { return m_movesToGo; }

protected:
    // Takes the workout the session loading holder has, without watching it and only when that holder
    // exists, and starts at the phase of block 1. Throws NothingToPlayError when there is no step.
    WorkoutSessionState build(state::Ref& ref) override;

private:
    void flatten();
    void moveTo(int index);
    void publish(WorkoutSessionState next);

    Workout m_workout;
    QList<WorkoutExercise> m_sessionExercises;
    int m_currentExerciseIndex = 0;
    WorkoutExercise m_currentExercise;
    WorkoutBlock m_currentWorkoutBloc;
    int m_currentBlock = 0;
    int m_totalBlocks = 0;
    int m_currentNumberExercise = 0;
    int m_totalExercises = 0;
    int m_movesToGo = 0;
    quint64 m_serial = 0;
    // The configuration the session was opened under.
    std::optional<ConfigurationGeneration> m_configuration;
};

// Made when the player page first watches it, released when the page closes: opening the player again
// starts again at block 1, step 1, from the workout loaded then.
inline const state::NotifierProvider<WorkoutSessionController>
    workoutSessionControllerProvider("workoutSessionControllerProvider", true);

} // namespace plyx::workout
