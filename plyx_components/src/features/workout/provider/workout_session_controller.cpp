#include "features/workout/provider/workout_session_controller.h"

#include "features/workout/provider/quorix_session_loading_controller.h"
#include "persistence/module_keys_manager.h"
#include "persistence/usage_data_manager.h"

namespace plyx::workout {

namespace {

// A session never has more steps than this, whatever repetition counts the backend sends: a block repeated
// a billion times must not make a billion copies.
constexpr qsizetype kMaxSessionSteps = 10'000;

} // namespace

WorkoutSessionState WorkoutSessionController::build(state::Ref& ref) {
    // Another user ends the session: the loaded workout is dropped with it, so the player has nothing left to
    // play and shows the error page, whose "GO BACK" leads to the overview loading the new user's workout. A
    // new key or address plays on.
    watchUserId(ref);
    m_configuration.emplace(ref.container());
    m_workout = Workout();
    // Reading a holder that does not exist would make it and start a request; the player only takes a
    // workout that is there already.
    if (ref.container().exists(quorixSessionLoadingControllerProvider)) {
        const state::AsyncValue<Workout> loaded = ref.read(quorixSessionLoadingControllerProvider);
        if (loaded.hasValue())
            m_workout = *loaded.value();
    }
    m_totalBlocks = static_cast<int>(m_workout.workoutTemplateBody().workoutBlocks().size());
    flatten();
    if (!hasSteps())
        throw NothingToPlayError();
    ++m_serial;
    return WorkoutSessionState::showPhase(kCountDownSeconds, m_currentBlock, m_totalBlocks,
                                          m_currentWorkoutBloc);
}

void WorkoutSessionController::flatten() {
    m_sessionExercises.clear();
    const QList<WorkoutBlock>& blocks = m_workout.workoutTemplateBody().workoutBlocks();
    for (const WorkoutBlock& block : blocks) {
        for (qint64 round = 0; round < block.numberOfRepetitions(); ++round) {
            if (block.workoutExercises().isEmpty() || m_sessionExercises.size() >= kMaxSessionSteps)
                break;
            for (const WorkoutExercise& exercise : block.workoutExercises()) {
                if (m_sessionExercises.size() >= kMaxSessionSteps)
                    break;
                m_sessionExercises.append(
                    exercise.copyWith({.blockName = std::optional<QString>(block.blockName())}));
            }
        }
    }
    m_totalExercises = static_cast<int>(m_sessionExercises.size());
    m_currentExerciseIndex = 0;
    m_currentNumberExercise = hasSteps() ? 1 : 0;
    m_movesToGo = hasSteps() ? m_totalExercises - 1 : 0;
    m_currentExercise = hasSteps() ? m_sessionExercises.first() : WorkoutExercise();
    // Block 1 even when it gave no step.
    m_currentWorkoutBloc = blocks.isEmpty() ? WorkoutBlock() : blocks.first();
    m_currentBlock = 1;
}

void WorkoutSessionController::moveTo(int index) {
    if (index < 0 || index >= m_sessionExercises.size())
        return;
    m_currentExercise = m_sessionExercises.at(index);
    m_currentExerciseIndex = index;
    const QList<WorkoutBlock>& blocks = m_workout.workoutTemplateBody().workoutBlocks();
    for (qsizetype position = 0; position < blocks.size(); ++position) {
        if (blocks.at(position).blockName() == m_currentExercise.blockNameText()) {
            m_currentWorkoutBloc = blocks.at(position);
            m_currentBlock = static_cast<int>(position) + 1;
            break;
        }
    }
    m_currentNumberExercise = index + 1;
    m_movesToGo = m_totalExercises - m_currentNumberExercise;
}

void WorkoutSessionController::publish(WorkoutSessionState next) {
    ++m_serial;
    setState(std::move(next));
}

void WorkoutSessionController::setNextExercise() {
    const int next = m_currentExerciseIndex + 1;
    if (!hasSteps() || next >= m_sessionExercises.size())
        return;
    const bool newBlock = m_sessionExercises.at(next).blockName() != m_currentExercise.blockName();
    moveTo(next);
    if (newBlock)
        showPhase();
    else
        showComingUp();
}

void WorkoutSessionController::setPreviousExercise() {
    const int previous = m_currentExerciseIndex - 1;
    if (!hasSteps() || previous < 0)
        return;
    moveTo(previous);
    showExercise();
}

void WorkoutSessionController::showPhase() {
    if (hasSteps())
        publish(WorkoutSessionState::showPhase(kCountDownSeconds, m_currentBlock, m_totalBlocks,
                                               m_currentWorkoutBloc));
}

void WorkoutSessionController::showComingUp() {
    if (hasSteps())
        publish(WorkoutSessionState::comingUp(kCountDownSeconds, m_currentExercise, m_workout,
                                              m_currentNumberExercise, m_totalExercises));
}

void WorkoutSessionController::showExercise() {
    if (hasSteps())
        publish(WorkoutSessionState::showExercise(m_currentExercise, m_workout, m_movesToGo,
                                                  m_currentNumberExercise, m_totalExercises,
                                                  m_currentWorkoutBloc.blockName()));
}

void WorkoutSessionController::showSuccess() {
    if (!hasSteps())
        return;
    // The counters are reached before the end is published, so that whatever the end's watchers do, the
    // completion is counted right after it. A session opened under an earlier configuration counts for
    // none of a later one.
    const bool counted = m_configuration && m_configuration->isCurrent();
    UsageDataManager& usage = ref().read(usageDataManagerProvider.notifier());
    publish(WorkoutSessionState::sessionComplete(kCountDownSeconds, m_workout, m_totalExercises));
    if (counted)
        usage.incrementWorkoutsCompleted();
}

bool WorkoutSessionController::advance(quint64 shown) {
    if (!hasSteps() || shown != m_serial)
        return false;
    switch (state().kind()) {
    case WorkoutSessionState::Kind::showPhase:
        showComingUp();
        return true;
    case WorkoutSessionState::Kind::comingUp:
        showExercise();
        return true;
    case WorkoutSessionState::Kind::showExercise:
        if (m_movesToGo == 0)
            showSuccess();
        else
            setNextExercise();
        return true;
    case WorkoutSessionState::Kind::sessionComplete:
        break;
    }
    return false;
}

SessionBack WorkoutSessionController::back(quint64 shown) {
    if (!hasSteps() || shown != m_serial)
        return SessionBack::ignored;
    switch (state().kind()) {
    case WorkoutSessionState::Kind::showPhase:
        // Only the session's first step closes the player: a later block may report position 1 too, when it
        // shares the first block's name.
        if (m_currentExerciseIndex == 0)
            return SessionBack::closePlayer;
        setPreviousExercise();
        return SessionBack::moved;
    case WorkoutSessionState::Kind::comingUp:
        if (m_currentNumberExercise == 1)
            showPhase();
        else
            setPreviousExercise();
        return SessionBack::moved;
    case WorkoutSessionState::Kind::showExercise:
    case WorkoutSessionState::Kind::sessionComplete:
        break;
    }
    return SessionBack::ignored;
}

bool WorkoutSessionController::previous(quint64 shown) {
    if (!hasSteps() || shown != m_serial || state().kind() != WorkoutSessionState::Kind::showExercise ||
        m_currentExerciseIndex == 0)
        return false;
    setPreviousExercise();
    return true;
}

} // namespace plyx::workout
