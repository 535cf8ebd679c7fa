#include "api_client_error.h"

namespace plyx::api {

ApiClientError::ApiClientError(const QString& message)
    : std::runtime_error(message.toStdString())
    , message(message) {}

ApiClientError ApiClientError::statusError(const QString& operation, int status, const QString& bodyText) {
    return ApiClientError(operation + QStringLiteral(" returned status ") + QString::number(status) +
                          QStringLiteral(" with the following response: \"") + bodyText + QLatin1Char('"'));
}

ApiClientError ApiClientError::invalidResponse(const QString& operation, const QString& bodyText) {
    return ApiClientError(operation + QStringLiteral(" returned invalid response \"") + bodyText +
                          QLatin1Char('"'));
}

} // namespace plyx::api
