/*
 * Builds the two prescription requests on the shared client and reads "result" with the list or
 * record converter. Only the single exercise read treats 404 as none.
 */
#include "resources/prescriptions_resource.h"

#include "plyx_api.h"
#include "resources/response_reading.h"

namespace plyx::api {

QCoro::Task<QList<BodySegmentExercise>> PrescriptionsResource::getBodySegmentExercises(QString userId) {
    // These parameters replace the base URL's own query; exclude_all_equipment is always the text
    // "true", and an empty user id is still sent.
    QueryParameters query{{QStringLiteral("user_id"), userId},
                          {QStringLiteral("exclude_all_equipment"), QStringLiteral("true")}};
    return readRequired(
        m_client.get(QStringLiteral("/api/v1/body_segments/body_segment_exercises"), std::move(query)),
        QStringLiteral("GET /body_segments/body_segment_exercises"), resultList<BodySegmentExercise>);
}

QCoro::Task<std::optional<PrescribedExercise>> PrescriptionsResource::getPrescribedExercise(qint64 id) {
    const QString number = QString::number(id);
    return readOptional(m_client.get(QStringLiteral("/api/v1/partner_exercises/") + number),
                        QStringLiteral("GET /api/v1/partner_exercises/") + number,
                        resultRecord<PrescribedExercise>);
}

} // namespace plyx::api
