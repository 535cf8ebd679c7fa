#pragma once

#include <QString>

namespace plyx {

// A value as a warning may quote it: at most `limit` characters, and "…" when it was cut. A value from the
// host or the backend can be of any size; a warning about it must not be.
[[nodiscard]] inline QString shortQuote(const QString& value, qsizetype limit = 40) {
    if (value.size() <= limit)
        return value;
    return value.left(limit) + QStringLiteral("…");
}

} // namespace plyx
