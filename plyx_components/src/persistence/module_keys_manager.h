#pragma once

#include "module_keys.h"

#include <plyx/state/state.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace plyx {

// Everything one configuration message gives the module keys, as read by the host bridge.
struct ModuleKeysUpdate {
    // The keys to merge; its `dashboardItems` is made from the raw array below.
    ModuleKeys::Changes keys;
    // The raw "dashboard_items" array; every element must be a text. Absent gives the default items.
    std::optional<nlohmann::ordered_json> dashboardItems;
    // Not a key: it selects the workout of the session loading page.
    std::optional<qint64> workoutId;
};

class ModuleKeysManager : public state::Notifier<ModuleKeys> {
public:
    // Merges a configuration message into the keys. Throws (changing nothing) when a dashboard item is
    // not a text. A workout id goes to the selected workout, not into the keys. Starts a new generation
    // before any watcher hears of the new keys.
    void updateModuleKeys(const ModuleKeysUpdate& update);

    // The generation of the configuration in force: it moves on whenever the keys are replaced and when a
    // configuration message is accepted whose keys come later (fetched from the backend). See
    // ConfigurationGeneration.
    [[nodiscard]] quint64 generation() const { return m_generation; }
    // A configuration message has been accepted and its keys are still to come; gives the new generation.
    quint64 startGeneration() { return ++m_generation; }

protected:
    ModuleKeys build(state::Ref&) override { return {}; }

private:
    quint64 m_generation = 0;
};

inline const state::NotifierProvider<ModuleKeysManager>
    moduleKeysManagerProvider("moduleKeysManagerProvider");

// The configuration that a piece of asynchronous work started under, taken when the work starts. When its
// result lands, `isCurrent` tells whether that configuration is still in force: a result of an earlier
// configuration touches nothing of the current one (no counter, no usage event, no list reload, no dialog),
// whoever the user is now.
class ConfigurationGeneration {
public:
    // The configuration in force in `container` now.
    explicit ConfigurationGeneration(state::ProviderContainer& container);

    // False once the keys have been replaced or another configuration message accepted, and once the
    // container has gone.
    [[nodiscard]] bool isCurrent() const;

private:
    std::weak_ptr<state::ContainerLife> m_life;
    quint64 m_generation = 0;
};

} // namespace plyx
