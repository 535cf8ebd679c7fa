#pragma once

#include "persistence/module_keys_manager.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <variant>

namespace plyx {

// A configuration message that asks for the settings to come from the backend.
struct EndpointRequest {
    QString apiBaseUrl;
    QString apiKey;
    QString userId;
};

// What a "getResult" text says: keys to merge at once, or where to fetch them from.
using ConfigurationMessage = std::variant<ModuleKeysUpdate, EndpointRequest>;

// Reads the host's configuration text. Throws (a JSON error naming the key) for a text that is not a JSON
// object, a value of the wrong type, or a missing "apiKey" / "apiBaseUrl" when the settings are to be
// fetched.
[[nodiscard]] ConfigurationMessage readConfigurationMessage(const QString& text);

// Reads the backend's configuration answer (its "result" object) for `request`: identity from the request,
// every other setting from the answer (the app-bar flag is never read from it). Throws a JSON error naming
// the key ("result.startingPage: ...") for a value of the wrong type, a dashboard item among them.
[[nodiscard]] ModuleKeysUpdate readEndpointConfiguration(const nlohmann::ordered_json& answer,
                                                         const EndpointRequest& request);

} // namespace plyx
