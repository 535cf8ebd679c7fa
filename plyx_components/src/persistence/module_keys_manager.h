#pragma once

#include "module_keys.h"

#include <plyx/state/state.h>

#include <nlohmann/json.hpp>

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
    // not a text. A workout id goes to the selected workout, not into the keys.
    void updateModuleKeys(const ModuleKeysUpdate& update);

protected:
    ModuleKeys build(state::Ref&) override { return {}; }
};

inline const state::NotifierProvider<ModuleKeysManager>
    moduleKeysManagerProvider("moduleKeysManagerProvider");

} // namespace plyx
