#pragma once

#include "utils/color_conversion.h"

#include <persistence/module_keys_manager.h>
#include <plyx/state/state.h>

#include <nlohmann/json.hpp>

#include <QColor>
#include <QString>

#include <optional>

namespace plyx {

// A colour of the theme: a configured colour is a swatch (its shades from ColorConversion), a default is a
// plain colour. Two colours of equal value differ when only one of them is a swatch.
struct ThemeColor {
    quint32 argb = 0;
    bool isSwatch = false;

    [[nodiscard]] static ThemeColor plain(quint32 argb) { return {argb, false}; }
    [[nodiscard]] static ThemeColor swatch(quint32 argb) { return {argb, true}; }

    [[nodiscard]] QColor color() const { return QColor::fromRgba(argb); }
    // The ten shades; for a plain colour too, computed the same way.
    [[nodiscard]] MaterialColor shades() const { return ColorConversion::toMaterialColor(argb); }

    friend bool operator==(const ThemeColor&, const ThemeColor&) = default;
    // "Color(0xff3e66b9)", or "MaterialColor(primary value: Color(0xff3e66b9))" for a swatch.
    [[nodiscard]] QString toString() const;
};

// The module's configurable colours, two display flags and the radius of the themed buttons.
struct ColorTheme {
    ThemeColor plyxBeige = ThemeColor::plain(0xFFF9F7F4);
    ThemeColor plyxNavy = ThemeColor::plain(0xFF172957);
    ThemeColor plyxBlack = ThemeColor::plain(0xFF4F4F4F);
    ThemeColor plyxGrey = ThemeColor::plain(0xFF4F4F4F);
    ThemeColor prescriptions = ThemeColor::plain(0xFF38BFA7);
    ThemeColor prescriptionsLight = ThemeColor::plain(0xFFEAF9F6);
    ThemeColor assessments = ThemeColor::plain(0xFF3E66B9);
    ThemeColor assessmentsLight = ThemeColor::plain(0xFFE7EBF4);
    ThemeColor session = ThemeColor::plain(0xFFF58E65);
    ThemeColor sessionLight = ThemeColor::plain(0xFFFEF3EF);
    ThemeColor iconsColor = ThemeColor::plain(0xFF172957);
    bool hideDropShadow = false;
    bool showAssessmentPreviewCloseIcon = false;
    ThemeColor dashboard = ThemeColor::plain(0xFFF1EBE3);
    ThemeColor dashboardLight = ThemeColor::plain(0xFFF5F1EB);
    ThemeColor healthScore = ThemeColor::plain(0xFF172957);
    ThemeColor healthScoreLight = ThemeColor::plain(0xFFE7E9EE);
    ThemeColor successState = ThemeColor::plain(0xFF43BE4D);
    std::optional<ThemeColor> healthScoreBackground;
    std::optional<ThemeColor> prescriptionsBackground;
    std::optional<ThemeColor> dashboardBackground;
    std::optional<ThemeColor> dashboardItemsBackground;
    std::optional<ThemeColor> dashboardIconsColor;
    std::optional<ThemeColor> sliderInputColor;
    std::optional<ThemeColor> sliderInputBackgroundColor;
    std::optional<ThemeColor> sliderInputIconColor;
    std::optional<double> ctaButtonRadius;
    std::optional<ThemeColor> ctaButtonDeactivated;
    std::optional<ThemeColor> ctaButtonActivated;
    std::optional<ThemeColor> assessmentsItemsBackground;
    std::optional<ThemeColor> assessmentsBackground;
    std::optional<ThemeColor> assessmentInputButtonActivated;
    std::optional<ThemeColor> assessmentInputButtonDeactivated;
    std::optional<ThemeColor> assessmentInputDropdownActivated;
    std::optional<ThemeColor> assessmentInputDropdownDeactivated;
    std::optional<ThemeColor> assessmentCompleteBackground;
    std::optional<ThemeColor> assessmentLabelMedium;
    std::optional<ThemeColor> sessionsBackground;
    std::optional<ThemeColor> sessionsItemsBackground;
    std::optional<ThemeColor> sessionPreviewInfoBoxBackground;
    std::optional<ThemeColor> sessionWorkoutBackground;
    std::optional<ThemeColor> sessionWorkoutCountdown;

    friend bool operator==(const ColorTheme&, const ColorTheme&) = default;
    // "ColorTheme(plyxBeige: Color(0xfff9f7f4), ..., sessionWorkoutCountdown: null)"
    [[nodiscard]] QString toString() const;
};

// The theme from a "colors" object; missing keys give the defaults, unknown keys are ignored. A value of the
// wrong kind (a colour that is not a hexadecimal text, a flag that is not a boolean, a radius that is not a
// number) gives that field's default with a warning; it never fails the whole theme.
[[nodiscard]] ColorTheme buildColorTheme(const nlohmann::ordered_json& colors);

// Rebuilt whenever the module keys' `colors` object changes (a new object, even with equal content), and
// only then.
class ColorThemeNotifier : public state::Notifier<ColorTheme> {
protected:
    ColorTheme build(state::Ref& ref) override;
};

inline const state::NotifierProvider<ColorThemeNotifier>
    colorThemeNotifierProvider("colorThemeNotifierProvider");

} // namespace plyx

template <> struct std::hash<plyx::ColorTheme> {
    std::size_t operator()(const plyx::ColorTheme& theme) const noexcept;
};

namespace plyx {
// The module keys' primary colour text as ARGB; a text that is not a hexadecimal colour gives the default
// primary 0xFF3E66B9, with a warning.
[[nodiscard]] quint32 primaryColorOf(const QString& text);
} // namespace plyx
