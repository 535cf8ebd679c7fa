#pragma once

#include "features/workout_pregenerated/presentation/workout_pregenerated_lines.h"
#include "features/workout_pregenerated/provider/workout_pregenerated_controller.h"

#include <view_model.h>

#include <QQmlEngine>
#include <QString>

namespace plyx::workout {

// What the pre-generated sessions page shows of its controller: loading, error, how the lists are laid out
// ("empty", "grid" or "recommended") and the lines of its list, each item handed its own template.
class WorkoutPregeneratedViewModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString layout READ layout NOTIFY stateChanged)
    Q_PROPERTY(plyx::workout::WorkoutPregeneratedLines* lines READ lines CONSTANT)
public:
    explicit WorkoutPregeneratedViewModel(QObject* parent = nullptr);

    [[nodiscard]] QString layout() const;
    [[nodiscard]] WorkoutPregeneratedLines* lines() { return &m_lines; }

    // Makes the template with this id (its decimal text) the workout the session loading page fetches; a
    // text that is not an id selects nothing.
    Q_INVOKABLE void selectWorkout(const QString& workoutId);

signals:
    void stateChanged();

protected:
    void attached() override;

private:
    WorkoutPregeneratedState m_state;
    WorkoutPregeneratedLines m_lines;
};

} // namespace plyx::workout
