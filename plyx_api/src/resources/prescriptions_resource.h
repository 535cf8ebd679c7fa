#pragma once

#include "models/prescribed_exercise.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace plyx::api {

class PlyxApi;

// The exercises prescribed to the user. Only 200 is accepted (404 also for getPrescribedExercise, meaning
// none); anything else throws ApiClientError.
class PrescriptionsResource {
public:
    explicit PrescriptionsResource(PlyxApi& client)
        : m_client(client) {}

    // GET /api/v1/body_segments/body_segment_exercises?user_id=<user id>&exclude_all_equipment=true
    [[nodiscard]] QCoro::Task<QList<BodySegmentExercise>> getBodySegmentExercises(QString userId);
    // GET /api/v1/partner_exercises/<id>; none on 404.
    [[nodiscard]] QCoro::Task<std::optional<PrescribedExercise>> getPrescribedExercise(qint64 id);

private:
    PlyxApi& m_client;
};

} // namespace plyx::api
