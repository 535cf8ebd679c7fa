/*
 * Turns each assessments operation into one request on the shared client and hands the started
 * request, with an operation name for error texts and a converter of "result", to the reading
 * helpers. Only getAssessment treats 404 as none, and the submission checks the status without
 * reading the body.
 */
#include "resources/assessments_resource.h"

#include "plyx_api.h"
#include "resources/response_reading.h"

namespace plyx::api {

QCoro::Task<QList<Assessment>> AssessmentsResource::getAssessments() {
    return readRequired(m_client.get(QStringLiteral("/api/v1/assessments")),
                        QStringLiteral("GET /assessments"), resultList<Assessment>);
}

QCoro::Task<std::optional<Assessment>> AssessmentsResource::getAssessment(qint64 id) {
    // The id's decimal text goes into both the path and the operation name, so an error names the
    // id asked for, e.g. "GET /assessments/7".
    const QString number = QString::number(id);
    return readOptional(m_client.get(QStringLiteral("/api/v1/assessments/") + number),
                        QStringLiteral("GET /assessments/") + number, resultRecord<Assessment>);
}

QCoro::Task<QList<UserAssessmentValue>> AssessmentsResource::getUserAssessmentsValues(QString userId) {
    QueryParameters query{{QStringLiteral("user_id"), userId}};
    return readRequired(m_client.get(QStringLiteral("/api/v1/assessment_values"), std::move(query)),
                        QStringLiteral("GET /api/v1/assessment_values"), resultList<UserAssessmentValue>);
}

QCoro::Task<AssessmentsDimensions> AssessmentsResource::getAssessmenstDimensions() {
    return readRequired(m_client.get(QStringLiteral("/api/v1/assessments_dimensions")),
                        QStringLiteral("GET /api/v1/assessments_dimensions"),
                        resultRecord<AssessmentsDimensions>);
}

QCoro::Task<void> AssessmentsResource::submitAssessmentValue(AssessmentValueMap values, QString userId) {
    // The backend takes a list of submissions; this call always sends one, wrapped in a
    // one-element array.
    json::Json submission = json::Json::object();
    submission["user_id"] = json::toStdString(userId);
    submission["assessment_values"] = values.toJson();
    json::Json body = json::Json::array();
    body.push_back(std::move(submission));
    return expectOk(
        m_client.post(QStringLiteral("/api/v1/assessment_values"), QString::fromUtf8(json::dump(body))),
        QStringLiteral("POST /api/v1/assessment_values"));
}

} // namespace plyx::api
