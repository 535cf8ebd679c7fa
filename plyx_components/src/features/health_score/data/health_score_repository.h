#pragma once

#include "features/health_score/domain/i_health_score_repository.h"

#include <plyx/state/state.h>

#include <memory>

namespace plyx::health {

// The health-score operations over the second client; like the workout repository it keeps nothing
// between calls and may be released while its requests run.
class HealthScoreRepository : public IHealthScoreRepository {
public:
    explicit HealthScoreRepository(state::Ref ref)
        : m_ref(std::move(ref)) {}

    [[nodiscard]] QCoro::Task<QList<UserBodyFlag>> getUserBodyFlags(QString userId) override;
    [[nodiscard]] QCoro::Task<qint64> getUserHealthScore(QString userId) override;

private:
    state::Ref m_ref;
};

// Made when the health score watches it, released when nothing watches it any more.
inline const state::Provider<std::shared_ptr<IHealthScoreRepository>> healthScoreRepositoryProvider =
    state::Provider<std::shared_ptr<IHealthScoreRepository>>::autoDisposing(
        [](state::Ref& ref) -> std::shared_ptr<IHealthScoreRepository> {
            return std::make_shared<HealthScoreRepository>(ref);
        },
        "healthScoreRepositoryProvider");

} // namespace plyx::health
