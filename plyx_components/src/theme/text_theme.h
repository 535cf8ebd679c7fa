#pragma once

#include "theme/text_style.h"

#include <persistence/module_keys_manager.h>
#include <plyx/state/state.h>

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

namespace plyx {

// The fifteen text style slots, in the order of the text theme.
enum class TextSlot {
    displayLarge,
    displayMedium,
    displaySmall,
    headlineLarge,
    headlineMedium,
    headlineSmall,
    titleLarge,
    titleMedium,
    titleSmall,
    bodyLarge,
    bodyMedium,
    bodySmall,
    labelLarge,
    labelMedium,
    labelSmall,
};
inline constexpr std::size_t kTextSlotCount = 15;

struct TextSlotInfo {
    TextSlot slot;
    std::string_view name; // "bodyLarge"
    std::string_view key;  // "body_large", its key in the "text_styles" object
    double defaultSize;
    int defaultWeight;
};
// Every slot with its key and default, in slot order.
[[nodiscard]] const std::array<TextSlotInfo, kTextSlotCount>& textSlots();
[[nodiscard]] std::optional<TextSlot> textSlotNamed(std::string_view name);

// The family every default slot uses until the host names another.
inline const QString kDefaultFontFamily = QStringLiteral("Montserrat");

struct TextTheme {
    std::array<TextStyle, kTextSlotCount> styles;

    [[nodiscard]] const TextStyle& operator[](TextSlot slot) const {
        return styles[static_cast<std::size_t>(slot)];
    }
    [[nodiscard]] TextStyle& operator[](TextSlot slot) { return styles[static_cast<std::size_t>(slot)]; }

    // Every style coloured `argb` (the application theme colours the whole theme this way).
    [[nodiscard]] TextTheme colored(quint32 argb) const;

    friend bool operator==(const TextTheme&, const TextTheme&) = default;
};

// The default style of one slot: Montserrat, the slot's size and weight, nothing else.
[[nodiscard]] TextStyle defaultTextStyle(TextSlot slot);

// 100, 200, ..., 900 give that weight; every other value gives 400.
[[nodiscard]] int fontWeightFor(qint64 weight);

// Reads one "text_styles" entry: "size" (integer), "weight" (integer, mapped by fontWeightFor, absent 400)
// and "font" (text, the family). Throws std::invalid_argument when the entry is not an object or a member
// has the wrong JSON type.
[[nodiscard]] TextStyle getTextStyle(const nlohmann::ordered_json& entry);

// The text theme from a "text_styles" object and the font family: a configured slot replaces the default
// slot whole, and then every slot takes `fontFamily`. A malformed entry leaves its slot at the default (with
// a warning) instead of failing the theme.
[[nodiscard]] TextTheme buildTextTheme(const nlohmann::ordered_json& textStyles, const QString& fontFamily);

// Rebuilt when the module keys' `textStyles` or `fontFamily` change, and only then.
class TextThemeNotifier : public state::Notifier<TextTheme> {
protected:
    TextTheme build(state::Ref& ref) override;
};

inline const state::NotifierProvider<TextThemeNotifier>
    textThemeNotifierProvider("textThemeNotifierProvider");

// Corner radii: the same circular radius on all four corners.
inline constexpr double kSmallBorderRadiusCircular = 10;
inline constexpr double kMediumBorderRadiusCircular = 20;
inline constexpr double kBigBorderRadiusCircular = 50;

} // namespace plyx
