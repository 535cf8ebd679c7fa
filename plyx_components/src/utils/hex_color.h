#pragma once

#include <QString>
#include <QtGlobal>

namespace plyx {

struct HexColor {
    // ARGB from hex text. Six or seven characters ("3E66B9", "#3E66B9") get "ff" in front (full opacity);
    // then the first "#" wherever it stands is dropped and the rest is read as one base-16 number of any
    // length, keeping its low 32 bits. Eight digits carry their own alpha; three digits are a plain number
    // (so a transparent colour). Only the digits 0-9, a-f and A-F are taken: no sign, spaces or "0x".
    // Throws std::invalid_argument when the text is not hexadecimal.
    static quint32 fromHex(const QString& text);
};

} // namespace plyx
