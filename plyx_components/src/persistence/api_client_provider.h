#pragma once

#include "persistence/module_keys_manager.h"

#include <plyx/state/state.h>
#include <plyx_api.h>

#include <QUrl>

#include <memory>

namespace plyx {

// Makes `client` send nothing once `configuration` has ended: a request that work of an earlier user or
// backend still asks for fails at once, unsent, with api::HttpClientError, so no request ever leaves under
// keys that are no longer in force.
void sendOnlyWhileCurrent(api::PlyxApi& client, const ConfigurationGeneration& configuration);

// The backend client for the current configuration. It watches the whole keys record, so every
// configuration message makes a new client (and so new repositories and fresh data holders); a client of
// an ended configuration sends nothing more. A base URL that does not parse at all gives a client without an
// address, whose every request fails unsent ("the address has no HTTP host") as the second client's requests
// do, rather than no client.
inline const state::Provider<std::shared_ptr<api::PlyxApi>> apiClientProvider(
    [](state::Ref& ref) {
        const ModuleKeys keys = ref.watch(moduleKeysManagerProvider);
        const bool parses = QUrl(keys.apiBaseUrl, QUrl::StrictMode).isValid();
        auto client = std::make_shared<api::PlyxApi>(keys.apiKey, parses ? keys.apiBaseUrl : QString());
        sendOnlyWhileCurrent(*client, ConfigurationGeneration(ref.container()));
        return client;
    },
    "apiClientProvider");

} // namespace plyx
