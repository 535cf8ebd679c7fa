/*
 * Reads prescription data from the backend client: the body segments of a user, with those that
 * have no exercises dropped, and one prescribed exercise by id. Each public call hands a copy of
 * its shared client pointer to a free coroutine, so the client lives until the request ends. The
 * client's ApiClientError becomes one of this module's failure types.
 */
#include "features/prescriptions/data/prescriptions_repository.h"

namespace plyx::prescriptions {

namespace {

using api::ApiClientError;

// Each coroutine below works on its own share of the client, never on the repository: the repository may
// be replaced by a configuration message while a request runs.
QCoro::Task<QList<api::BodySegmentExercise>> fetchSegments(std::shared_ptr<api::PlyxApi> client,
                                                           QString userId) {
    // Filtering runs after the try, so only the request itself is turned into
    // GetBodySegmentExercisesFailure.
    QList<api::BodySegmentExercise> segments;
    try {
        segments = co_await client->prescriptionsResource().getBodySegmentExercises(userId);
    } catch (const ApiClientError&) {
        throw GetBodySegmentExercisesFailure();
    }
    co_return PrescriptionsRepository::keepSegmentsWithExercises(segments);
}

QCoro::Task<api::PrescribedExercise> fetchExercise(std::shared_ptr<api::PlyxApi> client, qint64 id) {
    std::optional<api::PrescribedExercise> exercise;
    try {
        exercise = co_await client->prescriptionsResource().getPrescribedExercise(id);
    } catch (const ApiClientError&) {
        throw GetPrescribedExerciseFailure();
    }
    // An empty answer raises the same failure as a client error, so callers see one exception type
    // for both.
    if (!exercise)
        throw GetPrescribedExerciseFailure();
    co_return *exercise;
}

} // namespace

QCoro::Task<QList<api::BodySegmentExercise>>
PrescriptionsRepository::getBodySegmentExercises(QString userId) const {
    return fetchSegments(m_client, std::move(userId));
}

QCoro::Task<api::PrescribedExercise> PrescriptionsRepository::getPrescribedExercise(qint64 id) const {
    return fetchExercise(m_client, id);
}

QList<api::BodySegmentExercise>
PrescriptionsRepository::keepSegmentsWithExercises(const QList<api::BodySegmentExercise>& segments) {
    QList<api::BodySegmentExercise> kept;
    for (const api::BodySegmentExercise& segment : segments) {
        if (!segment.prescribedExercises.isEmpty())
            kept.append(segment);
    }
    return kept;
}

} // namespace plyx::prescriptions
