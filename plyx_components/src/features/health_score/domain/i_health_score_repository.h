#pragma once

#include "user_body_flag.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace plyx::health {

// The health-score operations of the second client. Each sends one GET request; every failure ends as a
// plyx::GeneralError.
class IHealthScoreRepository {
public:
    virtual ~IHealthScoreRepository() = default;

    // /api/v1/body_segments/user_body_flags?user_id=...
    [[nodiscard]] virtual QCoro::Task<QList<UserBodyFlag>> getUserBodyFlags(QString userId) = 0;
    // /api/v1/movement_health/score?user_id=... : "movement_health_score" of the result, 0 when absent or
    // null.
    [[nodiscard]] virtual QCoro::Task<qint64> getUserHealthScore(QString userId) = 0;
};

} // namespace plyx::health
