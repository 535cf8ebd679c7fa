#pragma once

#include "persistence/module_keys_manager.h"

#include <plyx/state/state.h>
#include <plyx_api.h>

#include <QUrl>

#include <memory>

namespace plyx {

// The backend client for the current configuration. It watches the whole keys record, so every
// configuration message makes a new client (and so new repositories and fresh data holders). A base URL that
// does not parse at all gives a client without an address, whose every request fails unsent ("the address
// has no HTTP host") as the second client's requests do, rather than no client.
inline const state::Provider<std::shared_ptr<api::PlyxApi>> apiClientProvider(
    [](state::Ref& ref) {
        const ModuleKeys keys = ref.watch(moduleKeysManagerProvider);
        const bool parses = QUrl(keys.apiBaseUrl, QUrl::StrictMode).isValid();
        return std::make_shared<api::PlyxApi>(keys.apiKey, parses ? keys.apiBaseUrl : QString());
    },
    "apiClientProvider");

} // namespace plyx
