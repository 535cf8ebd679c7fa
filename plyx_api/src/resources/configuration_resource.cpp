/*
 * Reads the SDK configuration through readOptional, so 404 gives false and any status but 200
 * throws. The "result" object reaches the caller's reader while the answer is still being read.
 */
#include "resources/configuration_resource.h"

#include "plyx_api.h"
#include "resources/response_reading.h"

namespace plyx::api {

QCoro::Task<bool> ConfigurationResource::readObject(std::function<void(const json::Json&)> read) {
    const std::optional<bool> found = co_await readOptional(
        m_client.get(QStringLiteral("/api/v1/sdk_configuration")),
        QStringLiteral("GET /api/v1/sdk_configuration"), [read = std::move(read)](const json::Json& result) {
            read(json::requireObject(result, QStringLiteral("result")));
            return true;
        });
    co_return found.has_value();
}

QCoro::Task<std::optional<nlohmann::ordered_json>> ConfigurationResource::getConfiguration() {
    return getConfiguration([](const json::Json& result) { return result; });
}

} // namespace plyx::api
