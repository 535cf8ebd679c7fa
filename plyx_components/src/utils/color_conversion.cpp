/*
 * Derives a ten-shade swatch from one ARGB colour. Each shade mixes the red, green and blue
 * channels towards white or black, and drops the alpha. MaterialColor::shade then finds a shade by
 * its key.
 */
#include "utils/color_conversion.h"

#include <cmath>
#include <stdexcept>

namespace plyx {

quint32 MaterialColor::shade(int key) const {
    // The keys are matched by a linear search, so a key between listed ones, such as 150, throws.
    for (std::size_t i = 0; i < kShadeKeys.size(); ++i)
        if (kShadeKeys[i] == key)
            return shades[i];
    throw std::out_of_range("no such shade");
}

MaterialColor ColorConversion::toMaterialColor(quint32 argb) {
    MaterialColor swatch;
    swatch.value = argb;
    std::array<double, 10> strengths{};
    strengths[0] = 0.05;
    for (int i = 1; i < 10; ++i)
        strengths[static_cast<std::size_t>(i)] = 0.1 * i; // 0.30000000000000004 and friends, on purpose

    // A positive d moves the channel d of the way towards 255, and a negative d moves it that far
    // towards 0. For example, channel 100 with d 0.45 gives 100 + round(69.75) = 170.
    const auto mix = [](int channel, double d) {
        const double amount = (d < 0 ? channel : 255 - channel) * d;
        return channel + static_cast<int>(std::round(amount)); // halves away from zero
    };
    for (std::size_t i = 0; i < strengths.size(); ++i) {
        // Strengths 0.05 to 0.9 give d from 0.45 down to about -0.4. Index 5 gives d = 0, so that
        // shade is the colour itself, made opaque.
        const double d = 0.5 - strengths[i];
        const int r = mix(static_cast<int>((argb >> 16) & 0xFF), d);
        const int g = mix(static_cast<int>((argb >> 8) & 0xFF), d);
        const int b = mix(static_cast<int>(argb & 0xFF), d);
        swatch.shades[i] = 0xFF000000u | (static_cast<quint32>(r) << 16) | (static_cast<quint32>(g) << 8) |
                           static_cast<quint32>(b);
    }
    return swatch;
}

} // namespace plyx
