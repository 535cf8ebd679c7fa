#include "resources/response_reading.h"

namespace plyx::api {

bool checkStatus(const Response& response, const QString& operation, NotFound notFound) {
    if (response.status == 200) {
        return true;
    }
    if (response.status == 404 && notFound == NotFound::MeansNone) {
        return false;
    }
    throw ApiClientError::statusError(operation, response.status, decodeBodyText(response));
}

QCoro::Task<void> expectOk(QCoro::Task<Response> request, QString operation) {
    const Response response = co_await request;
    checkStatus(response, operation);
}

} // namespace plyx::api
