#pragma once

#include "persistence/module_keys_manager.h"

#include <plyx/state/state.h>
#include <plyx_api.h>

#include <QUrl>

#include <memory>

namespace plyx {

// The base URL of `keys` that the first client sends to, as the keys give it: none when it does not parse at
// all, so that every request fails unsent ("the address has no HTTP host").
[[nodiscard]] QString clientBaseUrl(const ModuleKeys& keys);

// Makes `client` send nothing once `configuration` has ended: a request that work of an earlier user still
// asks for fails at once, unsent, with api::HttpClientError, so no request ever leaves under another user's
// configuration.
void sendOnlyWhileCurrent(api::PlyxApi& client, const ConfigurationGeneration& configuration);

// Makes `client` take the base URL and the key that the module keys of `container` hold when each request is
// made, so that a client kept across a message that brings a new key or address (for the same user) sends
// its next request with them, never with the ones it was made with. A base URL that does not parse gives no
// address, whose requests fail unsent ("the address has no HTTP host").
void addressWithCurrentKeys(api::PlyxApi& client, state::ProviderContainer& container);

// The backend client for the current configuration. It watches the whole keys record, so every
// configuration message makes a new client (and so new repositories and fresh data holders). Whoever keeps
// a client meanwhile still sends under the keys in force, while the user stays (addressWithCurrentKeys); a
// client of an earlier user sends nothing more. A base URL that does not parse at all gives a client without
// an address, whose every request fails unsent ("the address has no HTTP host") as the second client's
// requests do, rather than no client.
inline const state::Provider<std::shared_ptr<api::PlyxApi>> apiClientProvider(
    [](state::Ref& ref) {
        const ModuleKeys keys = ref.watch(moduleKeysManagerProvider);
        auto client = std::make_shared<api::PlyxApi>(keys.apiKey, clientBaseUrl(keys));
        sendOnlyWhileCurrent(*client, ConfigurationGeneration(ref.container()));
        addressWithCurrentKeys(*client, ref.container());
        return client;
    },
    "apiClientProvider");

} // namespace plyx
