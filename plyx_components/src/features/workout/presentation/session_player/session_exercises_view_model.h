#pragma once

#include "features/workout/domain/workout.h"
#include "features/workout/domain/workout_session_state.h"

#include <shown_text.h>
#include <view_model.h>

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QtGlobal>

namespace plyx::workout {

class WorkoutSessionController;

// What the player page shows: the player's state as it is now, with the serial number of that publication.
// Every publication is announced by `stateChanged`, also one equal to the state before (going back from one
// exercise to another is a new screen), so the page makes one screen per publication. A workout that gives
// no step puts the view model in error.
//
// The fields of the four kinds are flat properties; those of the kinds other than `kind` keep their
// defaults. The moves take the serial of the screen that asks, read the controller at that moment and do
// nothing when the player has moved on since that screen was made.
class SessionExercisesViewModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "showPhase", "comingUp", "showExercise" or "sessionComplete"; empty while there is no state.
    Q_PROPERTY(QString kind READ kind NOTIFY stateChanged)
    // A whole number, as a JavaScript number.
    Q_PROPERTY(double serial READ serial NOTIFY stateChanged)
    Q_PROPERTY(int seconds READ seconds NOTIFY stateChanged)
    Q_PROPERTY(int currentBlock READ currentBlock NOTIFY stateChanged)
    Q_PROPERTY(int totalBlocks READ totalBlocks NOTIFY stateChanged)
    Q_PROPERTY(plyx::workout::WorkoutBlock block READ block NOTIFY stateChanged)
    Q_PROPERTY(plyx::workout::WorkoutExercise workoutExercise READ workoutExercise NOTIFY stateChanged)
    Q_PROPERTY(plyx::workout::Workout workout READ workout NOTIFY stateChanged)
    Q_PROPERTY(int movesToGo READ movesToGo NOTIFY stateChanged)
    Q_PROPERTY(int currentNumberExercise READ currentNumberExercise NOTIFY stateChanged)
    Q_PROPERTY(int totalExercises READ totalExercises NOTIFY stateChanged)
    Q_PROPERTY(QString currentBlocName READ currentBlocName NOTIFY stateChanged)
    // The workout's declared duration as the end shows it: "20 min".
    Q_PROPERTY(QString durationLabel READ durationLabel NOTIFY stateChanged)
public:
    using ViewModel::ViewModel;

    [[nodiscard]] QString kind() const { return m_kind; }
    [[nodiscard]] double serial() const { return static_cast<double>(m_serial); }
    [[nodiscard]] int seconds() const { return m_seconds; }
    [[nodiscard]] int currentBlock() const { return m_currentBlock; }
    [[nodiscard]] int totalBlocks() const { return m_totalBlocks; }
    [[nodiscard]] WorkoutBlock block() const { return m_block; }
    [[nodiscard]] WorkoutExercise workoutExercise() const { return m_workoutExercise; }
    [[nodiscard]] Workout workout() const { return m_workout; }
    [[nodiscard]] int movesToGo() const { return m_movesToGo; }
    [[nodiscard]] int currentNumberExercise() const { return m_currentNumberExercise; }
    [[nodiscard]] int totalExercises() const { return m_totalExercises; }
    [[nodiscard]] QString currentBlocName() const { return shownText(m_currentBlocName); }
    [[nodiscard]] QString durationLabel() const;

    // The end of a count-down or a next control on the screen made for `shown`. Whether the player moved.
    Q_INVOKABLE bool advance(double shown);
    // The back button of the phase or coming-up screen made for `shown`: "moved", "closePlayer" (the page
    // closes; the player stays as it is) or "ignored".
    Q_INVOKABLE QString back(double shown);
    // The previous control of the exercise screen made for `shown`. Whether the player moved.
    Q_INVOKABLE bool previous(double shown);

signals:
    void stateChanged();

protected:
    void attached() override;

private:
    void show(const WorkoutSessionState& state);
    // The controller while its holder exists; never makes one.
    [[nodiscard]] WorkoutSessionController* controller();

    QString m_kind;
    quint64 m_serial = 0;
    int m_seconds = 0;
    int m_currentBlock = 0;
    int m_totalBlocks = 0;
    WorkoutBlock m_block;
    WorkoutExercise m_workoutExercise;
    Workout m_workout;
    int m_movesToGo = 0;
    int m_currentNumberExercise = 0;
    int m_totalExercises = 0;
    QString m_currentBlocName;
};

} // namespace plyx::workout
