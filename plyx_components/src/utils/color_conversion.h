#pragma once

#include <QtGlobal>

#include <array>

namespace plyx {

// A colour with ten shades keyed 50, 100, 200, ..., 900: lower keys mix towards white, higher towards
// black; shade 500 is the colour made opaque. The swatch's own value keeps the colour's alpha.
struct MaterialColor {
    static constexpr std::array<int, 10> kShadeKeys{50, 100, 200, 300, 400, 500, 600, 700, 800, 900};

    quint32 value = 0;
    std::array<quint32, 10> shades{}; // in the order of kShadeKeys

    // The shade for one of kShadeKeys; throws std::out_of_range for any other key.
    [[nodiscard]] quint32 shade(int key) const;

    friend bool operator==(const MaterialColor&, const MaterialColor&) = default;
};

struct ColorConversion {
    [[nodiscard]] static MaterialColor toMaterialColor(quint32 argb);
};

} // namespace plyx
