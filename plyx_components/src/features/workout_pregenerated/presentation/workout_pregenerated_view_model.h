#pragma once

#include "features/workout_pregenerated/provider/workout_pregenerated_controller.h"

#include <view_model.h>

#include <QQmlEngine>
#include <QString>
#include <QVariantList>

namespace plyx::workout {

// What the pre-generated sessions page shows of its controller: loading, error, how the lists are laid out
// ("empty", "grid" or "recommended") and the lists themselves. The templates reach QML as workoutTemplate
// values, so every item is handed its own template; a category is {name, workoutTemplates}.
class WorkoutPregeneratedViewModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString layout READ layout NOTIFY stateChanged)
    Q_PROPERTY(QVariantList recommendedWorkouts READ recommendedWorkouts NOTIFY stateChanged)
    Q_PROPERTY(QVariantList categories READ categories NOTIFY stateChanged)
    Q_PROPERTY(QVariantList workouts READ workouts NOTIFY stateChanged)
public:
    explicit WorkoutPregeneratedViewModel(QObject* parent = nullptr);

    [[nodiscard]] QString layout() const;
    [[nodiscard]] QVariantList recommendedWorkouts() const;
    [[nodiscard]] QVariantList categories() const;
    [[nodiscard]] QVariantList workouts() const;

    // Makes the template with this id (its decimal text) the workout the session loading page fetches; a
    // text that is not an id selects nothing.
    Q_INVOKABLE void selectWorkout(const QString& workoutId);

signals:
    void stateChanged();

protected:
    void attached() override;

private:
    WorkoutPregeneratedState m_state;
};

} // namespace plyx::workout
