#pragma once

#include "module_keys.h"

#include <plyx/state/state.h>

#include <nlohmann/json.hpp>

#include <optional>

namespace plyx {

// Everything one configuration message gives the module keys, as read by the host bridge.
struct ModuleKeysUpdate {
    QString apiKey;
    QString userId;
    std::optional<QString> apiBaseUrl;
    std::optional<qint64> assessmentId;
    SharedJson colors;
    // The raw "dashboard_items" array; every element must be a text. Absent gives the default items.
    std::optional<nlohmann::ordered_json> dashboardItems;
    std::optional<QString> fontFamily;
    std::optional<QString> primaryColor;
    std::optional<qint64> reliefId;
    std::optional<QString> startingPage;
    SharedJson textStyles;
    SharedJson workoutCategories;
    std::optional<qint64> workoutId;
    std::optional<bool> isAppBarTransparent;
};

class ModuleKeysManager : public state::Notifier<ModuleKeys> {
public:
    // Merges a configuration message into the keys. Throws (changing nothing) when a dashboard item is
    // not a text. A workout id goes to the selected workout, not into the keys.
    void updateModuleKeys(const ModuleKeysUpdate& update);

protected:
    ModuleKeys build(state::Ref&) override { return {}; }
};

inline const state::NotifierProvider<ModuleKeysManager> moduleKeysManagerProvider("moduleKeysManagerProvider");

} // namespace plyx
