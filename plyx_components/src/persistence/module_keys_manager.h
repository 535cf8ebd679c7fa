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
    // keys change together: a holder that watches both rebuilds once, seeing both. A new user id starts a
    // new generation before any watcher hears of the new keys.
    void updateModuleKeys(const ModuleKeysUpdate& update);

    // Takes the base URL, the key and the user id of a message whose settings were to come from the backend
    // and could not be fetched: those three apply as the message gave them, every other key (and the
    // selected workout) stays as it was. A new user id starts a new generation, as above.
    void updateRequestIdentity(const RequestIdentity& identity);

    // The generation of the configuration in force: it moves on when the user id changes, and only then. A
    // message that keeps the user (another key, another base URL, another colour, another starting page)
    // ends nothing. See ConfigurationGeneration.
    [[nodiscard]] quint64 generation() const { return m_generation; }

    // Counts the configuration messages accepted so far, this one included: a message whose keys are still
    // to be fetched takes its number here and applies its keys only if no other message was accepted since.
    quint64 acceptMessage() { return ++m_messages; }
    [[nodiscard]] quint64 acceptedMessages() const { return m_messages; }

protected:
    ModuleKeys build(state::Ref&) override { return {}; }

private:
    // The new generation before anything hears of the new keys: a holder rebuilt for them, and the work it
    // starts, belongs to them.
    void moveGenerationFor(const ModuleKeys& next);

    quint64 m_generation = 0;
    quint64 m_messages = 0;
};

inline const state::NotifierProvider<ModuleKeysManager>
    moduleKeysManagerProvider("moduleKeysManagerProvider");

// The user id, watched: a holder that loads or keeps the user's own data builds again for another user, and
// only then. A new key or base URL rebuilds none of them: both clients take the key and the address in force
// when a request is made, so it reaches their next request by itself.
inline QString watchUserId(state::Ref& ref) {
    return ref.watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
}

// The configuration that a piece of asynchronous work started under, taken when the work starts. When its
// result lands, `isCurrent` tells whether that configuration is still in force: a result of an earlier user
// touches nothing of the current one (no counter, no usage event, no list reload, no dialog), and work that
// is still to send a request sends none. A new key or base URL for the same user ends nothing.
class ConfigurationGeneration {
public:
    // The configuration in force in `container` now.
    explicit ConfigurationGeneration(state::ProviderContainer& container);

    // False once the user id has changed, and once the container has gone.
    [[nodiscard]] bool isCurrent() const;

private:
    std::weak_ptr<state::ContainerLife> m_life;
    quint64 m_generation = 0;
};

} // namespace plyx
