#pragma once

#include <QString>
#include <QtGlobal>

namespace plyx {

struct HexColor {
    // ARGB from hex text: six digits (with or without "#") get full opacity; eight carry their own alpha.
    // Throws std::invalid_argument when the text is not hexadecimal.
    static quint32 fromHex(const QString& text);
};

} // namespace plyx
