#pragma once

#include "persistence/api_client_provider.h"

#include <plyx/state/state.h>
#include <plyx_api.h>

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <stdexcept>

namespace plyx::prescriptions {

// What the prescriptions repository raises in place of the backend client's ApiClientError. The failures
// carry no message: the list and the player only show that loading failed.
class PrescriptionsException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GetBodySegmentExercisesFailure : public PrescriptionsException {
public:
    GetBodySegmentExercisesFailure()
        : PrescriptionsException("GetBodySegmentExercisesFailure") {}
};

class GetPrescribedExerciseFailure : public PrescriptionsException {
public:
    GetPrescribedExerciseFailure()
        : PrescriptionsException("GetPrescribedExerciseFailure") {}
};

// Reads the body segments with the exercises prescribed to the user, and one prescribed exercise. It keeps
// nothing between calls, and each call keeps its own share of the client, so a configuration message that
// replaces the client does not cut a call short. Only the client's own error is wrapped; a transport or
// decoding error passes through unchanged.
class PrescriptionsRepository {
public:
    explicit PrescriptionsRepository(std::shared_ptr<api::PlyxApi> client)
        : m_client(std::move(client)) {}

    // The segments that have at least one exercise, in backend order, each with its exercises in order.
    [[nodiscard]] QCoro::Task<QList<api::BodySegmentExercise>> getBodySegmentExercises(QString userId) const;
    // One exercise; GetPrescribedExerciseFailure also when the backend has none.
    [[nodiscard]] QCoro::Task<api::PrescribedExercise> getPrescribedExercise(qint64 id) const;

    // The segments that have exercises, order kept.
    [[nodiscard]] static QList<api::BodySegmentExercise>
    keepSegmentsWithExercises(const QList<api::BodySegmentExercise>& segments);

private:
    std::shared_ptr<api::PlyxApi> m_client;
};

// The repository over the current backend client: every configuration message gives a new one.
inline const state::Provider<std::shared_ptr<PrescriptionsRepository>> prescriptionsRepositoryProvider(
    [](state::Ref& ref) { return std::make_shared<PrescriptionsRepository>(ref.watch(apiClientProvider)); },
    "prescriptionsRepositoryProvider");

} // namespace plyx::prescriptions
