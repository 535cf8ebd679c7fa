/*
 * Builds the client error's texts from an operation name, a status and the body's byte count
 * alone. The status form also records the status that status() returns.
 */
#include "api_client_error.h"

namespace plyx::api {

namespace {

// Where the body would be quoted: its length alone, in parentheses.
QString bodyLength(qsizetype bytes) {
    // 1 gives "(1 byte)", while 0 and 2 give "(0 bytes)" and "(2 bytes)".
    return bytes == 1 ? QStringLiteral("(1 byte)") : QStringLiteral("(%1 bytes)").arg(bytes);
}

} // namespace

ApiClientError::ApiClientError(const QString& message)
    : std::runtime_error(message.toStdString())
    , message(message) {}

ApiClientError ApiClientError::statusError(const QString& operation, int status, qsizetype bodyBytes) {
    ApiClientError error(operation + QStringLiteral(" returned status ") + QString::number(status) +
                         QStringLiteral(" with the following response: ") + bodyLength(bodyBytes));
    // Set only here, so the invalid-response form has no status.
    error.m_status = status;
    return error;
}

ApiClientError ApiClientError::invalidResponse(const QString& operation, qsizetype bodyBytes) {
    return ApiClientError(operation + QStringLiteral(" returned invalid response ") + bodyLength(bodyBytes));
}

} // namespace plyx::api
