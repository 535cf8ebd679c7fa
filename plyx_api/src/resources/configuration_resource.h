#pragma once

#include <QCoroTask>

#include <nlohmann/json.hpp>

#include <optional>

namespace plyx::api {

class PlyxApi;

class ConfigurationResource {
public:
    explicit ConfigurationResource(PlyxApi& client)
        : m_client(client) {}

    // GET /api/v1/sdk_configuration: the "result" object itself, or none when the backend answers 404.
    [[nodiscard]] QCoro::Task<std::optional<nlohmann::ordered_json>> getConfiguration();

private:
    PlyxApi& m_client;
};

} // namespace plyx::api
