/*
 * Parses ISO 8601 date-time text into IsoDateTime's microsecond count and writes it back out.
 * parse first tries readUsualShape, a hand-written scanner for the common extended form. Only if
 * that fails does it reset the parts and try readAnyShape's regular expression, which also takes
 * basic forms, a space separator, signed years of up to six digits and offsets without a colon.
 * Both fill the same Parts, which parse checks with QDate and QTime and turns into milliseconds,
 * in UTC after removing the offset or in local time. Output goes through format, which relies on
 * floorDiv so that times before 1970 split correctly into milliseconds and leftover microseconds.
 */
#include "iso_date_time.h"

#include <QRegularExpression>

#include <limits>

namespace plyx::workout {

namespace {

[[noreturn]] void notADate(const QString& path) {
    // An empty path is shown as "value", so the message never starts with a bare colon.
    const QString shown = path.isEmpty() ? QStringLiteral("value") : path;
    throw json::JsonError((shown + QStringLiteral(": not an ISO 8601 date and time")).toStdString());
}

// C++ division rounds toward zero; this rounds toward negative infinity. For example,
// floorDiv(-1500, 1000) is -2, not -1, so m - floorDiv(m, 1000) * 1000 always stays between 0 and
// 999.
qint64 floorDiv(qint64 a, qint64 b) {
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

namespace {

// The parts of a date and time as the text gives them.
struct Parts {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Kept as text so leading zeros count: ".05" means 50 milliseconds, not 5.
    QString fraction; // the digits after the decimal sign, as written
    bool hasZone = false;
    // With "Z", hasZone is true but zoneSign stays 0, which makes the offset computed in parse
    // zero.
    int zoneSign = 0; // 0 for "Z", else +1 or -1 before the offset
    int offsetHours = 0;
    int offsetMinutes = 0;
};

// The usual shape, "2024-02-03T10:30:00.000Z" or with an offset "+01:00" or with no zone, read by hand: a
// list of a thousand exercises carries thousands of these. Any other shape gives false and goes to the
// pattern, which reads it the same way.
bool readUsualShape(const QString& text, Parts& parts) {
    // A single cursor walks the text, and each helper moves it only on success. On a mismatch the
    // function returns false with parts partly filled, which is why parse resets them before the
    // fallback.
    const qsizetype size = text.size();
    qsizetype at = 0;
    // Reads exactly count ASCII digits with no sign: "2024" gives 2024, while "202a" or a text
    // that is too short fails.
    const auto digits = [&](int count, int& out) {
        if (at + count > size)
            return false;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const char16_t c = text.at(at + i).unicode();
            if (c < u'0' || c > u'9')
                return false;
            value = value * 10 + (c - u'0');
        }
        at += count;
        out = value;
        return true;
    };
    const auto literal = [&](char16_t expected) {
        if (at >= size || text.at(at).unicode() != expected)
            return false;
        ++at;
        return true;
    };
    if (!digits(4, parts.year) || !literal(u'-') || !digits(2, parts.month) || !literal(u'-') ||
        !digits(2, parts.day))
        return false;
    // A bare date ends here with hour, minute and second left at zero (midnight) and no zone, so
    // parse treats it as local time.
    if (at == size)
        return true;
    if (!literal(u'T') || !digits(2, parts.hour) || !literal(u':') || !digits(2, parts.minute) ||
        !literal(u':') || !digits(2, parts.second))
        return false;
    // ISO 8601 allows a comma as the decimal sign; at least one digit must follow either sign.
    if (at < size && (text.at(at) == u'.' || text.at(at) == u',')) {
        const qsizetype first = ++at;
        // isDigit alone also accepts digits from other scripts; the < 128 test keeps the fraction
        // to 0-9, which the later toInt depends on.
        while (at < size && text.at(at).isDigit() && text.at(at).unicode() < 128)
            ++at;
        if (at == first)
            return false;
        parts.fraction = text.mid(first, at - first);
    }
    if (at == size)
        return true;
    // Anything after the seconds or fraction must be a zone; if the check below fails, parse
    // discards these parts anyway.
    parts.hasZone = true;
    if (text.at(at) == u'Z' || text.at(at) == u'z')
        return ++at == size;
    if (text.at(at) != u'+' && text.at(at) != u'-')
        return false;
    parts.zoneSign = text.at(at) == u'-' ? -1 : 1;
    ++at;
    // Only "+HH:MM" passes here; "+0100" or "+01" return false and are then read by the pattern.
    return digits(2, parts.offsetHours) && literal(u':') && digits(2, parts.offsetMinutes) && at == size;
}

bool readAnyShape(const QString& text, Parts& parts) {
    // date, then optionally a time (with optional seconds and fraction) and a zone.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
        R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    parts.year = match.captured(1).toInt();
    parts.month = match.captured(2).toInt();
    parts.day = match.captured(3).toInt();
    parts.hour = match.captured(4).toInt();
    parts.minute = match.captured(5).toInt();
    parts.second = match.captured(6).toInt();
    parts.fraction = match.captured(7);
    parts.hasZone = !match.captured(8).isEmpty();
    // The offset fields are set only when a sign was captured; "Z" leaves them at zero.
    if (!match.captured(9).isEmpty()) {
        parts.zoneSign = match.captured(9) == u"-" ? -1 : 1;
        parts.offsetHours = match.captured(10).toInt();
        parts.offsetMinutes = match.captured(11).toInt();
    }
    return true;
}

} // namespace

IsoDateTime IsoDateTime::parse(const QString& text, const QString& path) {
    Parts parts;
    if (!readUsualShape(text, parts)) {
        // readAnyShape sets the offset fields only for a signed offset, so values left over from
        // the failed scan would otherwise survive into the result.
        parts = Parts();
        if (!readAnyShape(text, parts))
            notADate(path);
    }
    // QDate and QTime mark impossible values invalid rather than rolling them over, so
    // "2024-02-30" or an hour of 24 ends in notADate below.
    const QDate date(parts.year, parts.month, parts.day);
    // Digits beyond microseconds are dropped.
    const QString fraction = (parts.fraction + QStringLiteral("000000")).left(6);
    const int microsecond = fraction.toInt();
    // QTime only holds milliseconds, so the last three microsecond digits are added back at the
    // end.
    const QTime time(parts.hour, parts.minute, parts.second, microsecond / 1000);
    if (!date.isValid() || !time.isValid()) {
        notADate(path);
    }
    qint64 milliseconds = 0;
    if (parts.hasZone) {
        // The hour range is left to QTime, but an offset minute above 59 is rejected here:
        // "+01:60" fails.
        if (parts.offsetMinutes > 59) {
            notADate(path);
        }
        // The wall time equals UTC plus the offset, so the offset is subtracted: "10:30+01:00" is
        // 09:30 UTC, 3600 seconds less.
        const qint64 offsetSeconds = (parts.offsetHours * 3600 + parts.offsetMinutes * 60) * parts.zoneSign;
        milliseconds = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch() - offsetSeconds * 1000;
    } else {
        // Without a zone the wall time is taken in the machine's own time zone, so the same text
        // can give different instants on differently configured machines.
        milliseconds = QDateTime(date, time, Qt::LocalTime).toMSecsSinceEpoch();
    }
    // The value is a count of microseconds: a date too far from 1970 for that (some 292,000 years) is not
    // one this record can hold.
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 1000 - 1;
    // Bounding the milliseconds keeps the multiplication by 1000 below within qint64.
    if (milliseconds > kLimit || milliseconds < -kLimit) {
        notADate(path);
    }
    // For ".123456", the time already holds 123 ms, and microsecond % 1000 adds the remaining 456
    // microseconds.
    return IsoDateTime(milliseconds * 1000 + microsecond % 1000, parts.hasZone);
}

IsoDateTime IsoDateTime::fromJson(const json::Json& value, const QString& path) {
    // The JSON value must read as text first; parse then applies the same rules under the same
    // path.
    return parse(json::readText(value, path), path);
}

QDateTime IsoDateTime::toDateTime() const {
    // Flooring keeps times before 1970 on the right millisecond: -1500 microseconds becomes -2 ms,
    // with the extra 500 microseconds recovered in format.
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
    // Years outside 0 to 9999 get an explicit sign and six digits, a form the pattern's
    // [+-]?\d{4,6} reads back; for example, 12345 prints as "+012345".
    if (year >= 0 && year <= 9999) {
        yearText = QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    } else {
        yearText = (year < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
                   QStringLiteral("%1").arg(qAbs(year), 6, 10, QLatin1Char('0'));
    }
    // Because of floorDiv this is always between 0 and 999; for -1500 it is 500.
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
    // 123000 microseconds prints as ".123", while 123456 prints as ".123456".
    if (extraMicroseconds != 0) {
        text += QStringLiteral("%1").arg(extraMicroseconds, 3, 10, QLatin1Char('0'));
    }
    // Local values get no suffix, so they parse back as local; UTC values always end in "Z", even
    // when they were read with an offset.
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
