#include "iso_date_time.h"

#include <QRegularExpression>

#include <limits>

namespace plyx::workout {

namespace {

[[noreturn]] void notADate(const QString& path) {
    const QString shown = path.isEmpty() ? QStringLiteral("value") : path;
    throw json::JsonError((shown + QStringLiteral(": not an ISO 8601 date and time")).toStdString());
}

qint64 floorDiv(qint64 a, qint64 b) {
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

IsoDateTime IsoDateTime::parse(const QString& text, const QString& path) {
    // date, then optionally a time (with optional seconds and fraction) and a zone.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
        R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        notADate(path);
    }
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const int hour = match.captured(4).toInt();
    const int minute = match.captured(5).toInt();
    const int second = match.captured(6).toInt();
    // Digits beyond microseconds are dropped.
    const QString fraction = (match.captured(7) + QStringLiteral("000000")).left(6);
    const int microsecond = fraction.toInt();
    const QTime time(hour, minute, second, microsecond / 1000);
    if (!date.isValid() || !time.isValid()) {
        notADate(path);
    }
    const bool hasZone = !match.captured(8).isEmpty();
    qint64 milliseconds = 0;
    if (hasZone) {
        qint64 offsetSeconds = 0;
        if (!match.captured(9).isEmpty()) {
            const int offsetHours = match.captured(10).toInt();
            const int offsetMinutes = match.captured(11).toInt();
            if (offsetMinutes > 59) {
                notADate(path);
            }
            offsetSeconds = (offsetHours * 3600 + offsetMinutes * 60) * (match.captured(9) == u"-" ? -1 : 1);
        }
        milliseconds = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch() - offsetSeconds * 1000;
    } else {
        milliseconds = QDateTime(date, time, Qt::LocalTime).toMSecsSinceEpoch();
    }
    // The value is a count of microseconds: a date too far from 1970 for that (some 292,000 years) is not
    // one this record can hold.
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 1000 - 1;
    if (milliseconds > kLimit || milliseconds < -kLimit) {
        notADate(path);
    }
    return IsoDateTime(milliseconds * 1000 + microsecond % 1000, hasZone);
}

IsoDateTime IsoDateTime::fromJson(const json::Json& value, const QString& path) {
    return parse(json::readText(value, path), path);
}

QDateTime IsoDateTime::toDateTime() const {
    const qint64 milliseconds = floorDiv(m_microseconds, 1000);
    return m_utc ? QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC)
                 : QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::LocalTime);
}

QString IsoDateTime::format(QChar separator) const {
    const QDateTime dateTime = toDateTime();
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    const int year = date.year();
    QString yearText;
    if (year >= 0 && year <= 9999) {
        yearText = QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    } else {
        yearText = (year < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
                   QStringLiteral("%1").arg(qAbs(year), 6, 10, QLatin1Char('0'));
    }
    const qint64 extraMicroseconds = m_microseconds - floorDiv(m_microseconds, 1000) * 1000;
    QString text = QStringLiteral("%1-%2-%3%4%5:%6:%7.%8")
                       .arg(yearText)
                       .arg(date.month(), 2, 10, QLatin1Char('0'))
                       .arg(date.day(), 2, 10, QLatin1Char('0'))
                       .arg(separator)
                       .arg(time.hour(), 2, 10, QLatin1Char('0'))
                       .arg(time.minute(), 2, 10, QLatin1Char('0'))
                       .arg(time.second(), 2, 10, QLatin1Char('0'))
                       .arg(time.msec(), 3, 10, QLatin1Char('0'));
    if (extraMicroseconds != 0) {
        text += QStringLiteral("%1").arg(extraMicroseconds, 3, 10, QLatin1Char('0'));
    }
    if (m_utc) {
        text += QLatin1Char('Z');
    }
    return text;
}

QString IsoDateTime::toIso8601() const {
    return format(QLatin1Char('T'));
}

QString IsoDateTime::toString() const {
    return format(QLatin1Char(' '));
}

} // namespace plyx::workout
