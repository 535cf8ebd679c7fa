#include "utils/hex_color.h"

#include <stdexcept>

namespace plyx {

quint32 HexColor::fromHex(const QString& text) {
    QString s = text;
    if (s.size() == 6 || s.size() == 7)
        s.prepend(QStringLiteral("ff"));
    if (const auto hash = s.indexOf(QLatin1Char('#')); hash >= 0)
        s.remove(hash, 1);

    // Our own digit check: Qt's parser would also take spaces and a "0x" prefix.
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }
    const qsizetype digits = s.size() - i;
    if (digits == 0 || digits > 16)
        throw std::invalid_argument("not a hexadecimal colour");
    quint64 value = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            throw std::invalid_argument("not a hexadecimal colour");
        value = (value << 4) | static_cast<quint64>(digit);
    }
    if (digits == 16 && value > static_cast<quint64>(INT64_MAX) + (negative ? 1 : 0))
        throw std::invalid_argument("not a hexadecimal colour");
    if (negative)
        value = ~value + 1;
    return static_cast<quint32>(value & 0xFFFFFFFFu);
}

} // namespace plyx
