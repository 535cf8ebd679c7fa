/*
 * Turns the loading holder's value into the loading page's three states: loader, error view or
 * hasWorkout.
 */
#include "features/workout/presentation/session/session_loading_view_model.h"

namespace plyx::workout {

SessionLoadingViewModel::SessionLoadingViewModel(QObject* parent)
    : ViewModel(parent) {}

void SessionLoadingViewModel::attached() {
    watch(quorixSessionLoadingControllerProvider, [this](const auto& value) { show(value); });
    show(read(quorixSessionLoadingControllerProvider));
}

void SessionLoadingViewModel::show(const state::AsyncValue<Workout>& value) {
    const bool carriesWorkout = value.hasValue() && !value.hasError();
    // An error counts as failed only once loading stops; an error during a reload, without a
    // value, keeps the loader.
    const bool failed = value.hasError() && !value.isLoading();
    if (carriesWorkout != m_hasWorkout) {
        m_hasWorkout = carriesWorkout;
        emit hasWorkoutChanged();
    }
    setAsyncState(!carriesWorkout && !failed, failed);
}

} // namespace plyx::workout
