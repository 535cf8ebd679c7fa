/*
 * Gives HealthScoreState its copy, text and hash, and holds the screen's rules over it: how long
 * the short flag list is, when "SEE ALL" is offered, which colour a status's square gets and what
 * value the ring draws.
 */
#include "features/health_score/domain/health_score_state.h"

#include <QHashFunctions>
#include <QStringList>

#include <algorithm>

namespace plyx::health {

// Each absent argument keeps its current field, and a given flag list is moved in. Passing an
// empty list therefore clears the flags instead of keeping them.
HealthScoreState HealthScoreState::copyWith(std::optional<qint64> score,
                                            std::optional<QList<UserBodyFlag>> userBodyFlags,
                                            std::optional<qint64> totalBodyFlags) const {
    return HealthScoreState(score.value_or(m_score),
                            userBodyFlags ? std::move(*userBodyFlags) : m_userBodyFlags,
                            totalBodyFlags.value_or(m_totalBodyFlags));
}

QString HealthScoreState::toString() const {
    QStringList flags;
    for (const UserBodyFlag& flag : m_userBodyFlags)
        flags.append(flag.toString());
    return QStringLiteral("HealthScoreState(score: %1, userBodyFlags: [%2], totalBodyFlags: %3)")
        .arg(m_score)
        .arg(flags.join(QStringLiteral(", ")))
        .arg(m_totalBodyFlags);
}

// Hashes the same three fields that operator== compares, so equal states hash alike; the flags
// enter as one range hash, in order.
size_t qHash(const HealthScoreState& value, size_t seed) {
    const QList<UserBodyFlag>& flags = value.userBodyFlags();
    return qHashMulti(seed, value.score(), qHashRange(flags.begin(), flags.end()), value.totalBodyFlags());
}

// Five flags give the first three, and four give all four. first() needs the list to hold at least
// kShortFlagList items, which size > kFlagsShownInFull ensures as long as kShortFlagList stays at
// or below it.
QList<UserBodyFlag> shortBodyFlags(const QList<UserBodyFlag>& flags) {
    return flags.size() > kFlagsShownInFull ? flags.first(kShortFlagList) : flags;
}

// Takes the backend's total rather than the listed rows, so the button stays offered while every
// flag is listed.
bool offersAllFlags(qint64 totalBodyFlags) {
    return totalBodyFlags > kFlagsShownInFull;
}

// The comparison is case-sensitive, so "red" or an empty status gets the last, fallback colour.
QColor statusColor(const QString& status) {
    if (status == QLatin1String("RED"))
        return QColor::fromRgba(0xFFF05449);
    if (status == QLatin1String("GREEN"))
        return QColor::fromRgba(0xFF38BFA7);
    if (status == QLatin1String("YELLOW"))
        return QColor::fromRgba(0xFFF1E643);
    return QColor::fromRgba(0xFF000000);
}

// Examples: -5 draws 0, 130 draws 100 and 72 draws 72.
double ringValue(qint64 score) {
    return static_cast<double>(std::clamp<qint64>(score, 0, 100));
}

} // namespace plyx::health
