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
    // not a text. A workout id goes to the selected workout, not into the keys. The selected workout and the
    // keys change together: a holder that watches both rebuilds once, seeing both. A new request identity
    // starts a new generation before any watcher hears of the new keys.
    void updateModuleKeys(const ModuleKeysUpdate& update);

    // The generation of the configuration in force: it moves on when the request identity (base URL, API
    // key, user id) changes, and only then. A message that keeps them (another colour, another starting
    // page, a fetch that failed) ends nothing. See ConfigurationGeneration.
    [[nodiscard]] quint64 generation() const { return m_generation; }

    // Counts the configuration messages accepted so far, this one included: a message whose keys are still
    // to be fetched takes its number here and applies its keys only if no other message was accepted since.
    quint64 acceptMessage() { return ++m_messages; }
    [[nodiscard]] quint64 acceptedMessages() const { return m_messages; }

protected:
    ModuleKeys build(state::Ref&) override { return {}; }

private:
    quint64 m_generation = 0;
    quint64 m_messages = 0;
};

inline const state::NotifierProvider<ModuleKeysManager>
    moduleKeysManagerProvider("moduleKeysManagerProvider");

// Whom a holder's backend data is for, watched: a holder that loads the user's data from the backend builds
// again for another backend, key or user. The user id alone is not enough to watch, since the second client
// reads the backend's address and key only when it sends.
inline RequestIdentity watchRequestIdentity(state::Ref& ref) {
    return ref.watch(moduleKeysManagerProvider.select(&requestIdentity));
}

// The configuration that a piece of asynchronous work started under, taken when the work starts. When its
// result lands, `isCurrent` tells whether that configuration is still in force: a result of an earlier
// configuration (another user, backend or key) touches nothing of the current one (no counter, no usage
// event, no list reload, no dialog), and work that is still to send a request sends none.
class ConfigurationGeneration {
public:
    // The configuration in force in `container` now.
    explicit ConfigurationGeneration(state::ProviderContainer& container);

    // False once the request identity has changed, and once the container has gone.
    [[nodiscard]] bool isCurrent() const;

private:
    std::weak_ptr<state::ContainerLife> m_life;
    quint64 m_generation = 0;
};

} // namespace plyx
