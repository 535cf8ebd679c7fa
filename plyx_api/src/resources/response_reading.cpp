/*
 * Holds the status rule that every resource read shares and the logging of unreadable answers.
 * expectOk is the submission shape: it awaits the request and applies the status rule alone.
 */
#include "resources/response_reading.h"

namespace plyx::api {

bool checkStatus(const Response& response, const QString& operation, NotFound notFound) {
    if (response.status == 200) {
        return true;
    }
    if (response.status == 404 && notFound == NotFound::MeansNone) {
        return false;
    }
    logFailedRequest(response.method, response.path, response.elapsed,
                     QStringLiteral("status %1").arg(response.status));
    // The error carries only the body's length, never the body.
    throw ApiClientError::statusError(operation, response.status, response.body.size());
}

void logUnreadableAnswer(const Response& response, const std::exception& error) {
    logFailedRequest(response.method, response.path, response.elapsed, unreadableAnswer(error));
}

QCoro::Task<void> expectOk(QCoro::Task<Response> request, QString operation) {
    const Response response = co_await request;
    // With the default IsAnError, checkStatus either returns true or throws, so its result needs
    // no test.
    checkStatus(response, operation);
}

} // namespace plyx::api
