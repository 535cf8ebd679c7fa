#pragma once

#include "features/health_score/domain/user_body_flag.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace plyx::health {

// What the health score screen shows: the score, the body flags listed (the short list or all of them) and
// how many flags the backend gave.
class HealthScoreState {
public:
    HealthScoreState() = default;
    HealthScoreState(qint64 score, QList<UserBodyFlag> userBodyFlags, qint64 totalBodyFlags)
        : m_score(score)
        , m_userBodyFlags(std::move(userBodyFlags))
        , m_totalBodyFlags(totalBodyFlags) {}

    [[nodiscard]] qint64 score() const { return m_score; }
    [[nodiscard]] const QList<UserBodyFlag>& userBodyFlags() const { return m_userBodyFlags; }
    [[nodiscard]] qint64 totalBodyFlags() const { return m_totalBodyFlags; }

    // A copy with the given fields changed; an absent one keeps its value.
    [[nodiscard]] HealthScoreState copyWith(std::optional<qint64> score = {},
                                            std::optional<QList<UserBodyFlag>> userBodyFlags = {},
                                            std::optional<qint64> totalBodyFlags = {}) const;
    [[nodiscard]] QString toString() const;

    friend bool operator==(const HealthScoreState&, const HealthScoreState&) = default;

private:
    qint64 m_score = 0;
    QList<UserBodyFlag> m_userBodyFlags;
    qint64 m_totalBodyFlags = 0;
};

size_t qHash(const HealthScoreState& value, size_t seed = 0);

// More flags than this make the list start short, with a button that shows them all.
inline constexpr qsizetype kFlagsShownInFull = 4;
// The length of the short list.
inline constexpr qsizetype kShortFlagList = 3;

// The flags listed before "SEE ALL": every flag when there are at most four, else the first three.
[[nodiscard]] QList<UserBodyFlag> shortBodyFlags(const QList<UserBodyFlag>& flags);
// Whether the screen offers "SEE ALL" for this many flags.
[[nodiscard]] bool offersAllFlags(qint64 totalBodyFlags);
// The colour of a flag's square: "RED", "GREEN" and "YELLOW" exactly as written; any other status is black.
[[nodiscard]] QColor statusColor(const QString& status);
// The value the ring draws: the score held within 0..100. The score's text shows the score as it is.
[[nodiscard]] double ringValue(qint64 score);

} // namespace plyx::health
