#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace plyx {

// One text style. What it leaves unset (no size, no colour) is taken from the surrounding text.
struct TextStyle {
    std::optional<QString> fontFamily;
    std::optional<double> fontSize; // logical pixels
    int fontWeight = 400;           // 100 ... 900
    std::optional<quint32> color;   // ARGB

    // The same style with only its colour replaced.
    [[nodiscard]] TextStyle withColor(quint32 argb) const {
        TextStyle copy = *this;
        copy.color = argb;
        return copy;
    }

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
    [[nodiscard]] QString toString() const;
};

} // namespace plyx
