#include "resources/configuration_resource.h"

#include "plyx_api.h"
#include "resources/response_reading.h"

namespace plyx::api {

QCoro::Task<std::optional<nlohmann::ordered_json>> ConfigurationResource::getConfiguration() {
    return readOptional(m_client.get(QStringLiteral("/api/v1/sdk_configuration")),
                        QStringLiteral("GET /api/v1/sdk_configuration"), [](const json::Json& result) {
                            return json::requireObject(result, QStringLiteral("result"));
                        });
}

} // namespace plyx::api
