#include "module_keys_manager.h"

#include "features/workout/provider/selected_workout_id_provider.h"

#include <stdexcept>

namespace plyx {

void ModuleKeysManager::updateModuleKeys(const ModuleKeysUpdate& update) {
    SharedStringList items;
    if (update.dashboardItems) {
        if (!update.dashboardItems->is_array())
            throw std::invalid_argument("dashboard_items: must be an array");
        QStringList list;
        for (const auto& element : *update.dashboardItems) {
            if (!element.is_string())
                throw std::invalid_argument("dashboard_items: every element must be a text");
            list.append(QString::fromStdString(element.get<std::string>()));
        }
        items = std::make_shared<const QStringList>(std::move(list));
    } else {
        items = defaultDashboardItems();
    }

    ModuleKeys::Changes changes = update.keys;
    changes.dashboardItems = std::move(items);
    setState(state().copyWith(changes));

    if (update.workoutId)
        ref().read(selectedWorkoutIdProvider.notifier()).set(update.workoutId);
}

} // namespace plyx
