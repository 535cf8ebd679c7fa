/*
 * Converts ids between qint64 and the decimal text that QML sees. idTexts maps a list through
 * idText, and idFromText parses back only the exact form that idText writes.
 */
#include "models/record_id.h"

#include <limits>

namespace plyx::api {

QStringList idTexts(const QList<qint64>& ids) {
    QStringList texts;
    texts.reserve(ids.size());
    for (const qint64 id : ids)
        texts.append(idText(id));
    return texts;
}

std::optional<qint64> idFromText(QStringView text) {
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative ? text.mid(1) : text;
    // Rejects an empty digit run, a leading zero such as "07", and "-0", because idText never
    // writes any of them.
    if (digits.isEmpty() || (digits.size() > 1 && digits.front() == u'0') || (negative && digits == u"0"))
        return std::nullopt;
    // The magnitude may reach 2^63 for a negative id.
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1U : 0U);
    quint64 magnitude = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const auto digit = quint64(c.unicode() - u'0');
        // Checks for overflow before multiplying. For a positive id the limit is
        // 9223372036854775807, so after 922337203685477580 a final digit 8 fails, because
        // (limit-8)/10 is 922337203685477579, while a final 7 passes.
        if (magnitude > (limit - digit) / 10U)
            return std::nullopt;
        magnitude = magnitude * 10U + digit;
    }
    if (!negative)
        return qint64(magnitude);
    return magnitude == quint64(std::numeric_limits<qint64>::max()) + 1U ? std::numeric_limits<qint64>::min()
                                                                         : -qint64(magnitude);
}

} // namespace plyx::api
