#include "features/prescriptions/provider/prescriptions_providers.h"

#include "persistence/module_keys_manager.h"

namespace plyx::prescriptions {

QCoro::Task<QList<api::BodySegmentExercise>> loadPrescriptions(state::Ref ref) {
    const QString userId = ref.watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
    const std::shared_ptr<PrescriptionsRepository> repository = ref.read(prescriptionsRepositoryProvider);
    co_return co_await repository->getBodySegmentExercises(userId);
}

QCoro::Task<api::PrescribedExercise> loadPrescribedExercise(state::Ref ref, qint64 id) {
    const std::shared_ptr<PrescriptionsRepository> repository = ref.read(prescriptionsRepositoryProvider);
    co_return co_await repository->getPrescribedExercise(id);
}

} // namespace plyx::prescriptions
