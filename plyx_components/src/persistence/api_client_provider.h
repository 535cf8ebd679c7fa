#pragma once

#include "persistence/module_keys_manager.h"

#include <plyx/state/state.h>
#include <plyx_api.h>

#include <memory>

namespace plyx {

// The backend client for the current configuration. It watches the whole keys record, so every
// configuration message makes a new client (and so new repositories and fresh data holders).
inline const state::Provider<std::shared_ptr<api::PlyxApi>> apiClientProvider(
    [](state::Ref& ref) {
        const ModuleKeys keys = ref.watch(moduleKeysManagerProvider);
        return std::make_shared<api::PlyxApi>(keys.apiKey, keys.apiBaseUrl);
    },
    "apiClientProvider");

} // namespace plyx
