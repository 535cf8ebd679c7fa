#include "features/workout/provider/quorix_session_loading_controller.h"

#include "features/session_builder/provider/quorix_session_input_controller.h"
#include "persistence/module_keys_manager.h"
#include "persistence/selected_workout_id_provider.h"

#include <plyx/timer/timer_providers.h>

#include <algorithm>

namespace plyx::workout {

namespace {

void addOnce(WorkoutAttributes& query, const QString& name, const QString& value) {
    const bool present =
        std::any_of(query.begin(), query.end(), [&](const auto& entry) { return entry.first == name; });
    if (!present)
        query.emplace_back(name, value);
}

} // namespace

WorkoutAttributes attributesQuery(const WorkoutAttributes& selected, const QString& userId,
                                  const WorkoutAttributes& selectedEquipment) {
    WorkoutAttributes query;
    for (const auto& [name, value] : selected)
        addOnce(query, name, value);
    addOnce(query, QStringLiteral("user_id"), userId);
    for (const auto& [name, value] : selectedEquipment)
        addOnce(query, name, value);
    return query;
}

QCoro::Task<Workout> QuorixSessionLoadingController::build(state::Ref ref) {
    const std::optional<qint64> templateId = ref.watch(selectedWorkoutIdProvider);
    // The builder's answers as they stand now, when the builder has questions at all: reading a holder
    // that does not exist would make it and send its two requests for nothing.
    WorkoutAttributes selected;
    WorkoutAttributes selectedEquipment;
    if (ref.container().exists(quorixSessionInputControllerProvider)) {
        const QuorixSessionInputController& questions =
            ref.read(quorixSessionInputControllerProvider.notifier());
        selected = questions.selected();
        selectedEquipment = questions.selectedEquipment();
    }
    const QString userId = watchUserId(ref);
    const WorkoutAttributes query = attributesQuery(selected, userId, selectedEquipment);
    const std::shared_ptr<IWorkoutRepository> repository = ref.watch(workoutRepositoryProvider);
    const std::shared_ptr<timer::Delay> delay = ref.read(timer::delayProvider);
    const ConfigurationGeneration configuration(ref.container());
    // The workout of another user is not this one's to show while it loads: the pages show the loader, not
    // that workout, until this build's own arrives. Said before anyone hears of this build.
    if (m_userId && *m_userId != userId)
        setState(state::AsyncValue<Workout>::loading());
    m_userId = userId;

    co_await delay->wait(kSessionLoadingWait);

    // From here on the build goes on whether or not it is still the current one: the builder's answers are
    // discarded, so the builder shows fresh questions when the user comes back to it, and the request is
    // sent; the holder drops the result when nobody wants it any more. Once another user has taken over,
    // though, neither is this build's: it discards nothing and sends nothing, since its user id would go out
    // under the new user's configuration.
    if (!configuration.isCurrent())
        throw state::DisposedRefError();
    ref.invalidate(quorixSessionInputControllerProvider);
    ref.invalidate(validWorkoutQuorixProvider);
    if (templateId)
        co_return co_await repository->getWorkout(userId, *templateId);
    co_return co_await repository->getWorkoutFromAttributes(query);
}

} // namespace plyx::workout
