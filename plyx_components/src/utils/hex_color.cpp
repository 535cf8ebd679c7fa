#include "utils/hex_color.h"

#include <stdexcept>

namespace plyx {

namespace {
int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}
} // namespace

quint32 HexColor::fromHex(const QString& text) {
    QString s = text;
    if (s.size() == 6 || s.size() == 7)
        s.prepend(QStringLiteral("ff"));
    if (const auto hash = s.indexOf(QLatin1Char('#')); hash >= 0)
        s.remove(hash, 1);

    // Our own digit loop: Qt's number parsing would also take spaces, a sign and a "0x" prefix.
    if (s.isEmpty())
        throw std::invalid_argument("not a hexadecimal colour");
    quint32 value = 0;
    for (const QChar c : std::as_const(s)) {
        const int digit = hexDigit(c.unicode());
        if (digit < 0)
            throw std::invalid_argument("not a hexadecimal colour");
        value = (value << 4) | static_cast<quint32>(digit); // the high digits fall off: low 32 bits stay
    }
    return value;
}

} // namespace plyx
