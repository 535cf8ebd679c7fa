#include "module_keys_manager.h"

#include "persistence/selected_workout_id_provider.h"
#include "utils/components_logging.h"
#include "utils/hex_color.h"

#include <stdexcept>

namespace plyx {

namespace {

// Said once, when the message brings the text; the frame and the theme then use the default quietly. The
// text itself stays out of the log: it may come from the backend's configuration answer.
void warnAboutPrimaryColor(const std::optional<QString>& text) {
    if (!text)
        return;
    try {
        (void)HexColor::fromHex(*text);
    } catch (const std::exception&) {
        qCWarning(lcComponents) << "the primary colour is not a hexadecimal colour; using the default";
    }
}

} // namespace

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

    warnAboutPrimaryColor(update.keys.primaryColor);
    ModuleKeys::Changes changes = update.keys;
    changes.dashboardItems = std::move(items);
    ModuleKeys next = state().copyWith(changes);

    moveGenerationFor(next);
    // Holders that watch the selected workout and the keys (the session loading step) rebuild once, when
    // both are in place: never for the new workout under the old user, nor the other way round.
    const state::BatchedChanges together;
    if (update.workoutId)
        ref().read(selectedWorkoutIdProvider.notifier()).set(update.workoutId);
    setState(std::move(next));
}

void ModuleKeysManager::updateRequestIdentity(const RequestIdentity& identity) {
    ModuleKeys next = state();
    next.apiBaseUrl = identity.apiBaseUrl;
    next.apiKey = identity.apiKey;
    next.userId = identity.userId;
    moveGenerationFor(next);
    // As for a whole message: whatever builds on the keys builds from the new ones, so no holder reads the
    // client of the previous user.
    const state::BatchedChanges together;
    setState(std::move(next));
}

void ModuleKeysManager::moveGenerationFor(const ModuleKeys& next) {
    if (next.userId != state().userId)
        ++m_generation;
}

ConfigurationGeneration::ConfigurationGeneration(state::ProviderContainer& container)
    : m_life(container.life())
    , m_generation(container.read(moduleKeysManagerProvider.notifier()).generation()) {}

bool ConfigurationGeneration::isCurrent() const {
    const std::shared_ptr<state::ContainerLife> life = m_life.lock();
    if (!life || !life->container)
        return false;
    return life->container->read(moduleKeysManagerProvider.notifier()).generation() == m_generation;
}

} // namespace plyx
