/*
 * Asks the backend for the relief flow's next step by posting the current node and the answers so
 * far, and reads "result" as one ReliefResponse.
 */
#include "resources/relief_resource.h"

#include "plyx_api.h"
#include "resources/response_reading.h"

namespace plyx::api {

QCoro::Task<ReliefResponse> ReliefResource::nextPage(AssessmentValueMap values, qint64 currentNode,
                                                     qint64 reliefId) {
    json::Json body = json::Json::object();
    body["current_node"] = currentNode;
    body["assessment_values"] = values.toJson();
    const QString path = QStringLiteral("/api/v1/relief/%1/next_page").arg(reliefId);
    // The operation name keeps ":reliefId" literally, so error texts do not vary with the id.
    return readRequired(m_client.post(path, QString::fromUtf8(json::dump(body))),
                        QStringLiteral("POST /api/v1/relief/:reliefId/next_page"),
                        resultRecord<ReliefResponse>);
}

} // namespace plyx::api
