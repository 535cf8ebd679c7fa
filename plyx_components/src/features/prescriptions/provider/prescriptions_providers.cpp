#include "features/prescriptions/provider/prescriptions_providers.h"

#include "persistence/module_keys_manager.h"

namespace plyx::prescriptions {

// The holders of the backend's data load again for another user, and only then; the repository they read is
// always the current configuration's (a configuration message changes the keys in one batch), and a client
// kept from before a new key or address sends with the keys in force.
QCoro::Task<QList<api::BodySegmentExercise>> loadPrescriptions(state::Ref ref) {
    const QString userId = watchUserId(ref);
    const std::shared_ptr<PrescriptionsRepository> repository = ref.read(prescriptionsRepositoryProvider);
    co_return co_await repository->getBodySegmentExercises(userId);
}

// A new key or address leaves the exercise as it is, so a player that shows it plays on.
QCoro::Task<api::PrescribedExercise> loadPrescribedExercise(state::Ref ref, qint64 id) {
    watchUserId(ref);
    const std::shared_ptr<PrescriptionsRepository> repository = ref.read(prescriptionsRepositoryProvider);
    co_return co_await repository->getPrescribedExercise(id);
}

} // namespace plyx::prescriptions
