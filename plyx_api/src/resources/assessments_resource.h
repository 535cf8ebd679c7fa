#pragma once

#include "models/assessment.h"
#include "models/assessment_value_map.h"
#include "models/assessments_dimensions.h"
#include "models/user_assessment_value.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace plyx::api {

class PlyxApi;

// The assessments, the user's stored values, the dimensions, and the submission of answers. Every operation
// accepts only 200 (404 also for getAssessment, meaning none) and throws ApiClientError otherwise.
class AssessmentsResource {
public:
    explicit AssessmentsResource(PlyxApi& client)
        : m_client(client) {}

    // GET /api/v1/assessments
    [[nodiscard]] QCoro::Task<QList<Assessment>> getAssessments();
    // GET /api/v1/assessments/<id>; none on 404.
    [[nodiscard]] QCoro::Task<std::optional<Assessment>> getAssessment(qint64 id);
    // GET /api/v1/assessment_values?user_id=<user id>
    [[nodiscard]] QCoro::Task<QList<UserAssessmentValue>> getUserAssessmentsValues(QString userId);
    // GET /api/v1/assessments_dimensions
    [[nodiscard]] QCoro::Task<AssessmentsDimensions> getAssessmenstDimensions();
    // POST /api/v1/assessment_values with [{"user_id": <user id>, "assessment_values": <values>}].
    [[nodiscard]] QCoro::Task<void> submitAssessmentValue(AssessmentValueMap values, QString userId);

private:
    PlyxApi& m_client;
};

} // namespace plyx::api
