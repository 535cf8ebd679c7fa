/*
 * Builds the pre-generated workout state. It parses the host's category JSON, then fetches the
 * recommended and the full template lists for the watched user and sorts them into categories.
 * Because it watches the categories selection, the user id and the repository, a change to any of
 * them makes the build run again.
 */
#include "features/workout_pregenerated/provider/workout_pregenerated_controller.h"

#include "persistence/module_keys_manager.h"

#include <plyx/json/reader.h>

namespace plyx::workout {

QList<WorkoutCategory> readWorkoutCategories(const SharedJson& categories) {
    QList<WorkoutCategory> read;
    // A null pointer, meaning no categories were configured, gives an empty list rather than an
    // error.
    if (!categories)
        return read;
    // Error paths name the element's position, for example workout_categories[2] for the third
    // element.
    const json::Json& list = json::requireArray(*categories, QStringLiteral("workout_categories"));
    for (std::size_t i = 0; i < list.size(); ++i) {
        read.append(WorkoutCategory::fromJson(list.at(i), QStringLiteral("workout_categories[%1]").arg(i)));
    }
    return read;
}

QCoro::Task<WorkoutPregeneratedState> WorkoutPregeneratedController::build(state::Ref ref) {
    const QList<WorkoutCategory> categories =
        readWorkoutCategories(ref.watch(moduleKeysManagerProvider.select(&ModuleKeys::workoutCategories)));
    const QString userId = watchUserId(ref);
    const std::shared_ptr<IWorkoutRepository> repository = ref.watch(workoutRepositoryProvider);

    QList<WorkoutTemplate> recommended =
        co_await repository->getPregeneratedWorkouts(userId, QStringLiteral("recommended"));
    // A newer build (another user, other categories) has started, or the page has gone: it asks for nothing
    // more.
    if (!ref.mounted())
        throw state::DisposedRefError();
    // The second request starts only after the first has returned and the ref is still mounted, so
    // the two requests never overlap.
    QList<WorkoutTemplate> all = co_await repository->getPregeneratedWorkouts(userId);
    if (!ref.mounted())
        throw state::DisposedRefError();

    // Both lists are moved into sortIntoCategories, which combines them with the parsed categories
    // into the state.
    co_return sortIntoCategories(std::move(recommended), categories, std::move(all));
}

} // namespace plyx::workout
