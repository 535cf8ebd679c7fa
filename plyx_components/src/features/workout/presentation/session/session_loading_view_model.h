#pragma once

#include "features/workout/provider/quorix_session_loading_controller.h"

#include <view_model.h>

#include <QQmlEngine>

namespace plyx::workout {

// What the session loading page shows of the workout being fetched: the loader while it comes, the error
// view when it failed, and `hasWorkout` once the holder carries a workout (its data, or the previous
// workout while it loads again), which is when the page gives way to the overview.
class SessionLoadingViewModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasWorkout READ hasWorkout NOTIFY hasWorkoutChanged)
public:
    explicit SessionLoadingViewModel(QObject* parent = nullptr);

    [[nodiscard]] bool hasWorkout() const { return m_hasWorkout; }

signals:
    void hasWorkoutChanged();

protected:
    void attached() override;

private:
    void show(const state::AsyncValue<Workout>& value);

    bool m_hasWorkout = false;
};

} // namespace plyx::workout
