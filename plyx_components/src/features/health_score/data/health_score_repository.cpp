/*
 * Implements the two health-score requests. Each one passes four things to second_client::request
 * along with the held state reference: its path, the user id as the only query parameter, an error
 * text, and a reader that turns the response JSON into the result.
 */
#include "health_score_repository.h"

#include "services/second_client.h"

namespace plyx::health {

using second_client::request;

namespace {

// Reads every object of the response's "result" list as one flag, keeping their order, and
// UserBodyFlag::read parses each entry; an empty list gives an empty QList.
QList<UserBodyFlag> readFlags(const json::Json& result) {
    QList<UserBodyFlag> flags;
    for (const json::ObjectReader& reader : json::objectList(result, QStringLiteral("result"))) {
        flags.append(UserBodyFlag::read(reader));
    }
    return flags;
}

// The score sits inside the "result" object. An absent "movement_health_score" gives 0, so a user
// without a score is shown 0 rather than an error.
qint64 readScore(const json::Json& result) {
    return json::ObjectReader(result, QStringLiteral("result")).optInt("movement_health_score").value_or(0);
}

} // namespace

QCoro::Task<QList<UserBodyFlag>> HealthScoreRepository::getUserBodyFlags(QString userId) {
    return request<QList<UserBodyFlag>>(m_ref, QStringLiteral("/api/v1/body_segments/user_body_flags"),
                                        {{QStringLiteral("user_id"), userId}},
                                        QStringLiteral("Error getUserBodyFlags"), readFlags);
}

QCoro::Task<qint64> HealthScoreRepository::getUserHealthScore(QString userId) {
    return request<qint64>(m_ref, QStringLiteral("/api/v1/movement_health/score"),
                           {{QStringLiteral("user_id"), userId}}, QStringLiteral("Error getUserHealthScore"),
                           readScore);
}

} // namespace plyx::health
