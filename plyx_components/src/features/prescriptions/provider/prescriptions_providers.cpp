#include "features/prescriptions/provider/prescriptions_providers.h"

#include "persistence/module_keys_manager.h"

namespace plyx::prescriptions {

// The holders of the backend's data load again for another user or backend; the repository they read is
// always the current configuration's (a configuration message changes the keys in one batch).
QCoro::Task<QList<api::BodySegmentExercise>> loadPrescriptions(state::Ref ref) {
    const QString userId = watchRequestIdentity(ref).userId;
    const std::shared_ptr<PrescriptionsRepository> repository = ref.read(prescriptionsRepositoryProvider);
    co_return co_await repository->getBodySegmentExercises(userId);
}

QCoro::Task<api::PrescribedExercise> loadPrescribedExercise(state::Ref ref, qint64 id) {
    watchRequestIdentity(ref);
    const std::shared_ptr<PrescriptionsRepository> repository = ref.read(prescriptionsRepositoryProvider);
    co_return co_await repository->getPrescribedExercise(id);
}

} // namespace plyx::prescriptions
