#pragma once

#include "features/workout/data/workout_repository.h"
#include "features/workout/domain/workout.h"

#include <plyx/state/state.h>

#include <QString>

#include <chrono>
#include <optional>

namespace plyx::workout {

// How long every way into a session waits before it asks for the workout: the builder, a pre-generated
// tile and the host's "workout" start alike.
inline constexpr std::chrono::milliseconds kSessionLoadingWait{2000};

// The query of a workout built from the session builder's answers: the chosen time, body area and focus as
// the builder gives them, then "user_id" (unless the answers already carry one), then the chosen equipment
// in answer order. A name already present keeps its first value.
[[nodiscard]] WorkoutAttributes attributesQuery(const WorkoutAttributes& selected, const QString& userId,
                                                const WorkoutAttributes& selectedEquipment);

// The workout being started. A build takes the selected template id, the builder's answers (only when the
// builder's questions exist: reading them would load them), the user id and the repository, all before
// it waits; then it waits the fixed time from the module's delay source, discards the builder's questions
// and asks for the workout by id, or by the answers when no id is selected.
// A build runs to its end also when the holder was released or rebuilt meanwhile: the builder's questions
// are still discarded and the request still goes out; only its result is dropped.
// A build for another user than the workout held was loaded for drops that workout first, and a build whose
// user has been replaced during its wait sends no request. A new key or address rebuilds nothing: the held
// workout stays, and the next request goes out with them.
class QuorixSessionLoadingController : public state::AsyncNotifier<Workout> {
protected:
    QCoro::Task<Workout> build(state::Ref ref) override;

private:
    // The user the latest build loads for.
    std::optional<QString> m_userId;
};

// Released once neither the loading page nor the overview watches it.
inline const state::AsyncNotifierProvider<QuorixSessionLoadingController>
    quorixSessionLoadingControllerProvider("quorixSessionLoadingControllerProvider", true);

} // namespace plyx::workout
