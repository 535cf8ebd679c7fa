#pragma once

#include <plyx/json/reader.h>

#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <QtGlobal>

namespace plyx::workout {

// A point in time as the backend writes it: ISO 8601 text to microseconds, either in UTC (the text had
// "Z" or an offset) or in local time (it had no zone designator).
class IsoDateTime {
public:
    // The start of 1970 in UTC.
    IsoDateTime() = default;

    // Accepts "2024-03-01T08:30:00Z", "2024-03-01 08:30:00.123456+02:00", "20240301T083000",
    // "2024-03-01" (midnight) and the like. Throws json::JsonError naming `path` otherwise.
    [[nodiscard]] static IsoDateTime parse(const QString& text, const QString& path = {});
    [[nodiscard]] static IsoDateTime fromJson(const json::Json& value, const QString& path = {});

    [[nodiscard]] bool isUtc() const { return m_utc; }
    [[nodiscard]] qint64 microsecondsSinceEpoch() const { return m_microseconds; }
    // To the millisecond, in UTC or local time as read.
    [[nodiscard]] QDateTime toDateTime() const;

    // "2024-03-01T08:30:00.000Z": milliseconds always, microseconds only when not zero, "Z" only in UTC.
    [[nodiscard]] QString toIso8601() const;
    [[nodiscard]] json::Json toJson() const { return json::toStdString(toIso8601()); }
    // "2024-03-01 08:30:00.000Z": the same with a space between date and time.
    [[nodiscard]] QString toString() const;

    friend bool operator==(const IsoDateTime&, const IsoDateTime&) = default;

private:
    IsoDateTime(qint64 microseconds, bool utc)
        : m_microseconds(microseconds)
        , m_utc(utc) {}
    [[nodiscard]] QString format(QChar separator) const;

    qint64 m_microseconds = 0;
    bool m_utc = true;
};

inline size_t qHash(const IsoDateTime& value, size_t seed = 0) {
    return qHashMulti(seed, value.microsecondsSinceEpoch(), value.isUtc());
}

} // namespace plyx::workout
