#include "features/health_score/provider/health_score_controller.h"

#include "persistence/module_keys_manager.h"

namespace plyx::health {

QCoro::Task<HealthScoreState> HealthScoreController::build(state::Ref ref) {
    const QString userId = watchUserId(ref);
    const std::shared_ptr<IHealthScoreRepository> repository = ref.watch(healthScoreRepositoryProvider);

    const qint64 score = co_await repository->getUserHealthScore(userId);
    // A newer build has started meanwhile (another user): its result is the one shown, and this one asks for
    // nothing more (its user id would go out under the new configuration) and must not touch the lists.
    if (!ref.mounted())
        throw state::DisposedRefError();
    const QList<UserBodyFlag> flags = co_await repository->getUserBodyFlags(userId);
    if (!ref.mounted())
        throw state::DisposedRefError();

    m_allBodyFlags = flags;
    m_shownBodyFlags = shortBodyFlags(flags);
    co_return HealthScoreState(score, m_shownBodyFlags, flags.size());
}

void HealthScoreController::setList(bool showAll) {
    const state::AsyncValue<HealthScoreState>& current = state();
    if (!current.hasValue() || current.isLoading() || current.hasError())
        return;
    setData(current.value()->copyWith(std::nullopt, showAll ? m_allBodyFlags : m_shownBodyFlags));
}

} // namespace plyx::health
