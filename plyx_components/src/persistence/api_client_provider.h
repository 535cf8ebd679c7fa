#pragma once

#include "persistence/module_keys_manager.h"

#include <plyx/state/state.h>
#include <plyx_api.h>

#include <memory>

namespace plyx {

// Makes `client` send nothing once `configuration` has ended: a request that work of an earlier user or
// backend still asks for fails at once, unsent, with api::HttpClientError, so no request ever leaves under
// keys that are no longer in force.
void sendOnlyWhileCurrent(api::PlyxApi& client, const ConfigurationGeneration& configuration);

// The backend client for the current configuration. It watches the whole keys record, so every
// configuration message makes a new client (and so new repositories and fresh data holders); a client of
// an ended configuration sends nothing more.
inline const state::Provider<std::shared_ptr<api::PlyxApi>> apiClientProvider(
    [](state::Ref& ref) {
        const ModuleKeys keys = ref.watch(moduleKeysManagerProvider);
        auto client = std::make_shared<api::PlyxApi>(keys.apiKey, keys.apiBaseUrl);
        sendOnlyWhileCurrent(*client, ConfigurationGeneration(ref.container()));
        return client;
    },
    "apiClientProvider");

} // namespace plyx
