/*
 * Converts a JSON value to a signed 64-bit integer and back. fromJson sends floats through
 * truncation and a range check, integral JSON numbers to json::readInt, and strings to
 * parseInteger, where a failed parse becomes 0. toJson always writes the decimal text as a JSON
 * string. parseInteger trims blanks, reads one sign and an optional "0x" prefix, then adds up
 * digits with an overflow check before each step.
 */
#include "json_string_to_int.h"

#include <cmath>
#include <limits>
#include <string>

namespace plyx {

namespace {

bool isBlank(QChar c) {
    // U+FEFF, the byte order mark, is trimmed along with ordinary white space.
    return c.isSpace() || c == QChar(0xFEFF);
}

int digitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= u'0' && u <= u'9') {
        value = u - u'0';
    } else if (u >= u'a' && u <= u'f') {
        value = 10 + (u - u'a');
    } else if (u >= u'A' && u <= u'F') {
        value = 10 + (u - u'A');
    }
    // A letter beyond the base is rejected: in base 10, 'a' gives 10, which is not below 10, so
    // the result is -1.
    return value < base ? value : -1;
}

} // namespace

std::optional<qint64> JsonStringToInt::parseInteger(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    bool negative = false;
    // The sign comes before the prefix, so "-0x10" gives -16. A second sign is left in place and
    // then fails as a non-digit.
    if (begin < end && (text[begin] == u'+' || text[begin] == u'-')) {
        negative = text[begin] == u'-';
        ++begin;
    }
    // The prefix decides the base; a leading zero alone never means octal.
    int base = 10;
    // The prefix test needs two characters, so a lone "0" stays decimal. "010" reads as 10.
    if (end - begin >= 2 && text[begin] == u'0' && (text[begin + 1] == u'x' || text[begin + 1] == u'X')) {
        base = 16;
        begin += 2;
    }
    // Empty or blank text, a sign alone, or a bare "0x" leaves no digits and gives nothing.
    if (begin == end) {
        return std::nullopt;
    }
    // The magnitude may reach 2^63 for a negative value.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    quint64 magnitude = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0) {
            return std::nullopt;
        }
        // This checks that magnitude * base + digit stays at or below limit without overflowing.
        // For a positive value with magnitude 922337203685477580, digit 7 passes ((limit-7)/10
        // equals it) and gives the maximum, while digit 8 fails ((limit-8)/10 is one less).
        if (magnitude > (limit - quint64(digit)) / quint64(base)) {
            return std::nullopt;
        }
        magnitude = magnitude * quint64(base) + quint64(digit);
    }
    if (negative) {
        // Negating a magnitude of 2^63 as qint64 would overflow, so that one case returns the
        // minimum directly.
        return magnitude == quint64(std::numeric_limits<qint64>::max()) + 1
                   ? std::numeric_limits<qint64>::min()
                   : -qint64(magnitude);
    }
    return qint64(magnitude);
}

qint64 JsonStringToInt::fromJson(const json::Json& value, const QString& path) const {
    const QString shownPath = path.isEmpty() ? QStringLiteral("value") : path;
    if (value.is_number_float()) {
        // Truncation goes toward zero: 2.9 gives 2 and -2.9 gives -2. NaN fails both comparisons
        // below and so throws too.
        const double truncated = std::trunc(value.get<double>());
        // 2^63 is exactly representable; anything at or beyond it does not fit.
        if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0)) {
            throw json::JsonError((shownPath + QStringLiteral(": integer out of range")).toStdString());
        }
        return qint64(truncated);
    }
    if (value.is_number()) {
        // Integral JSON numbers keep the caller's path, not the "value" fallback.
        return json::readInt(value, path);
    }
    // Null, booleans, arrays and objects end up here, and the error names their kind.
    if (!value.is_string()) {
        throw json::JsonError((shownPath + QStringLiteral(": expected a number or a string, got %1")
                                               .arg(QLatin1String(json::kindName(value))))
                                  .toStdString());
    }
    // A string that does not parse, such as "abc" or one beyond 64 bits, quietly gives 0.
    return parseInteger(json::toQString(value.get_ref<const std::string&>())).value_or(0);
}

json::Json JsonStringToInt::toJson(qint64 value) const {
    // The result is a JSON string, so -5 becomes "-5", which fromJson reads back to the same
    // value.
    return std::to_string(value);
}

} // namespace plyx
