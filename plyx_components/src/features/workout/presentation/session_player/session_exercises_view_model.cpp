/*
 * Republishes every state of the session controller as flat QML properties, together with the
 * serial of that publication. It forwards the page's advance, back and previous requests to the
 * controller with the serial the asking screen was made for. attached subscribes to each
 * publication, and show clears all fields, fills those of the state's kind and announces
 * stateChanged once. A failing read puts the view model in error instead.
 */
#include "session_exercises_view_model.h"

#include "features/workout/provider/workout_session_controller.h"
#include "utils/components_logging.h"

namespace plyx::workout {

namespace {

// A serial number from QML: a whole, non-negative number, or none (0, which no state has).
quint64 serialOf(double shown) {
    // The negated test also rejects NaN, and the bound keeps values where a double still holds
    // every whole number exactly. Example: 0, -2 and 3.5 give 0, while 42.0 gives 42.
    if (!(shown >= 1 && shown < 9.0e15))
        return 0;
    const auto whole = static_cast<quint64>(shown);
    return static_cast<double>(whole) == shown ? whole : 0;
}

} // namespace

void SessionExercisesViewModel::attached() {
    // Every publication counts, equal or not: the controller publishes a new state for every move.
    auto apply = [this] {
        try {
            show(read(workoutSessionControllerProvider));
            // Success clears any earlier error, so the page leaves its error view at the next
            // valid state.
            setAsyncState(false, false);
        } catch (const NothingToPlayError& e) {
            // Expected of some workouts: the page shows its error view.
            qCDebug(lcComponents) << "the player has nothing to play:" << e.what();
            setAsyncState(false, true);
        } catch (const std::exception& e) {
            qCWarning(lcComponents) << "the player's state failed:" << e.what();
            setAsyncState(false, true);
        }
    };
    onEveryChange(workoutSessionControllerProvider, apply);
    // Runs once right away, so the page gets the state that already exists.
    apply();
}

void SessionExercisesViewModel::show(const WorkoutSessionState& state) {
    // The serial is read from the controller at the moment of showing, so later move requests can
    // be matched to this publication.
    m_serial = read(workoutSessionControllerProvider.notifier()).serial();
    // Every field goes back to its default first, so fields that belong to kinds other than the
    // new one never carry values from an earlier state.
    m_kind.clear();
    m_seconds = 0;
    m_currentBlock = 0;
    m_totalBlocks = 0;
    m_block = WorkoutBlock();
    m_workoutExercise = WorkoutExercise();
    m_workout = Workout();
    m_movesToGo = 0;
    m_currentNumberExercise = 0;
    m_totalExercises = 0;
    m_currentBlocName.clear();
    // Each handler sets its kind's name and only its own fields.
    state.when(
        [this](int seconds, int currentBlock, int totalBlocks, const WorkoutBlock& block) {
            m_kind = QStringLiteral("showPhase");
            m_seconds = seconds;
            m_currentBlock = currentBlock;
            m_totalBlocks = totalBlocks;
            m_block = block;
        },
        [this](int seconds, const WorkoutExercise& exercise, const Workout& workout,
               int currentNumberExercise, int totalExercises) {
            m_kind = QStringLiteral("comingUp");
            m_seconds = seconds;
            m_workoutExercise = exercise;
            m_workout = workout;
            m_currentNumberExercise = currentNumberExercise;
            m_totalExercises = totalExercises;
        },
        [this](const WorkoutExercise& exercise, const Workout& workout, int movesToGo,
               int currentNumberExercise, int totalExercises, const QString& currentBlocName) {
            m_kind = QStringLiteral("showExercise");
            m_workoutExercise = exercise;
            m_workout = workout;
            m_movesToGo = movesToGo;
            m_currentNumberExercise = currentNumberExercise;
            m_totalExercises = totalExercises;
            m_currentBlocName = currentBlocName;
        },
        [this](int seconds, const Workout& workout, int totalExercises) {
            m_kind = QStringLiteral("sessionComplete");
            m_seconds = seconds;
            m_workout = workout;
            m_totalExercises = totalExercises;
        });
    qCDebug(lcComponents).noquote() << "the player shows" << m_kind << m_serial;
    emit stateChanged();
}

QString SessionExercisesViewModel::durationLabel() const {
    // Uses m_workout, which stays a default Workout for the phase kind. Example: a 20-minute
    // workout gives "20 min".
    return QString::number(m_workout.workoutTemplateBody().workoutDuration()) + QStringLiteral(" min");
}

WorkoutSessionController* SessionExercisesViewModel::controller() {
    state::ProviderContainer* c = container();
    // Checking exists first means no controller holder is created just to answer a request.
    if (!c || !c->exists(workoutSessionControllerProvider))
        return nullptr;
    return &c->read(workoutSessionControllerProvider.notifier());
}

bool SessionExercisesViewModel::advance(double shown) {
    bool moved = false;
    safely("moving the player on", [&] {
        if (WorkoutSessionController* c = controller())
            moved = c->advance(serialOf(shown));
    });
    return moved;
}

QString SessionExercisesViewModel::back(double shown) {
    SessionBack result = SessionBack::ignored;
    safely("going back in the player", [&] {
        if (WorkoutSessionController* c = controller())
            result = c->back(serialOf(shown));
    });
    // With no controller, or a throw inside safely, the result stays ignored.
    switch (result) {
    case SessionBack::moved:
        return QStringLiteral("moved");
    case SessionBack::closePlayer:
        return QStringLiteral("closePlayer");
    case SessionBack::ignored:
        break;
    }
    return QStringLiteral("ignored");
}

bool SessionExercisesViewModel::previous(double shown) {
    bool moved = false;
    safely("going to the previous step", [&] {
        if (WorkoutSessionController* c = controller())
            moved = c->previous(serialOf(shown));
    });
    return moved;
}

} // namespace plyx::workout
