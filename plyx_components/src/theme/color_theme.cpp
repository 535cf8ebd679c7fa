/*
 * Turns the "colors" object of the module's JSON configuration into a ColorTheme. One list of
 * fields, PLYX_COLOR_THEME_FIELDS, drives reading, describing and hashing, so the three always
 * cover the same fields in the same order. Each kind of field has its own reader and fallback: a
 * required colour keeps its default, a flag becomes false, and an optional colour or radius
 * becomes none. Bad values are logged by key only. ColorThemeNotifier::build feeds the module
 * keys' colours through buildColorTheme, and the std::hash specialisation folds every field's hash
 * into one value.
 */
#include "theme/color_theme.h"

#include "utils/components_logging.h"
#include "utils/hex_color.h"

#include <QHash>
#include <QStringList>

#include <functional>

namespace plyx {

namespace {

using Json = nlohmann::ordered_json;

// Every field in declaration order: how it is read, its name and its key in the "colors" object.
#define PLYX_COLOR_THEME_FIELDS(COLOR, FLAG, OPTIONAL_COLOR, RADIUS)                                         \
    COLOR(plyxBeige, "plyx_beige")                                                                           \
    COLOR(plyxNavy, "plyx_navy")                                                                             \
    COLOR(plyxBlack, "plyx_black")                                                                           \
    COLOR(plyxGrey, "plyx_grey")                                                                             \
    COLOR(prescriptions, "prescriptions")                                                                    \
    COLOR(prescriptionsLight, "prescriptions_light")                                                         \
    COLOR(assessments, "assessments")                                                                        \
    COLOR(assessmentsLight, "assessments_light")                                                             \
    COLOR(session, "session_builder")                                                                        \
    COLOR(sessionLight, "session_builder_light")                                                             \
    COLOR(iconsColor, "icons_color")                                                                         \
    FLAG(hideDropShadow, "hide_drop_shadow")                                                                 \
    FLAG(showAssessmentPreviewCloseIcon, "show_assessment_preview_close_icon")                               \
    COLOR(dashboard, "dashboard")                                                                            \
    COLOR(dashboardLight, "dashboard_light")                                                                 \
    COLOR(healthScore, "health_score")                                                                       \
    COLOR(healthScoreLight, "health_score_light")                                                            \
    COLOR(successState, "success_state")                                                                     \
    OPTIONAL_COLOR(healthScoreBackground, "health_score_background")                                         \
    OPTIONAL_COLOR(prescriptionsBackground, "prescriptions_background")                                      \
    OPTIONAL_COLOR(dashboardBackground, "dashboard_background")                                              \
    OPTIONAL_COLOR(dashboardItemsBackground, "dashboard_items_background")                                   \
    OPTIONAL_COLOR(dashboardIconsColor, "dashboard_icons_color")                                             \
    OPTIONAL_COLOR(sliderInputColor, "slider_input_color")                                                   \
    OPTIONAL_COLOR(sliderInputBackgroundColor, "slider_input_background_color")                              \
    OPTIONAL_COLOR(sliderInputIconColor, "slider_input_icon_color")                                          \
    RADIUS(ctaButtonRadius, "cta_button_radius")                                                             \
    OPTIONAL_COLOR(ctaButtonDeactivated, "cta_button_deactivated")                                           \
    OPTIONAL_COLOR(ctaButtonActivated, "cta_button_activated")                                               \
    OPTIONAL_COLOR(assessmentsItemsBackground, "assessments_items_background")                               \
    OPTIONAL_COLOR(assessmentsBackground, "assessments_background")                                          \
    OPTIONAL_COLOR(assessmentInputButtonActivated, "assessment_input_button_activated")                      \
    OPTIONAL_COLOR(assessmentInputButtonDeactivated, "assessment_input_button_deactivated")                  \
    OPTIONAL_COLOR(assessmentInputDropdownActivated, "assessment_input_dropdown_activated")                  \
    OPTIONAL_COLOR(assessmentInputDropdownDeactivated, "assessment_input_dropdown_deactivated")              \
    OPTIONAL_COLOR(assessmentCompleteBackground, "assessment_complete_background")                           \
    OPTIONAL_COLOR(assessmentLabelMedium, "assessment_label_medium")                                         \
    OPTIONAL_COLOR(sessionsBackground, "sessions_background")                                                \
    OPTIONAL_COLOR(sessionsItemsBackground, "sessions_items_background")                                     \
    OPTIONAL_COLOR(sessionPreviewInfoBoxBackground, "session_preview_info_box_background")                   \
    OPTIONAL_COLOR(sessionWorkoutBackground, "session_workout_background")                                   \
    OPTIONAL_COLOR(sessionWorkoutCountdown, "session_workout_countdown")

// A missing key and an explicit JSON null both come back as nullptr, so a null is treated as
// unset: it gives no warning and the field falls back.
const Json* valueAt(const Json& colors, const char* key) {
    const auto it = colors.find(key);
    return it == colors.end() || it->is_null() ? nullptr : &*it;
}

// A configured colour as a swatch; none when the value is absent or unusable (the latter with a warning).
std::optional<ThemeColor> readColor(const Json& colors, const char* key) {
    const Json* value = valueAt(colors, key);
    if (!value)
        return std::nullopt;
    // Only a JSON string is accepted. A number that happens to hold a colour value is rejected
    // with a warning, just like any other type.
    if (!value->is_string()) {
        qCWarning(lcComponents) << "colour" << key << "is not a text; using its default";
        return std::nullopt;
    }
    const QString text = QString::fromStdString(value->get<std::string>());
    // HexColor::fromHex throws on text it cannot parse; the catch turns that into "unset", so one
    // bad colour never fails the whole theme.
    try {
        // Every configured colour becomes a swatch, so toString shows it wrapped as MaterialColor
        // rather than as a plain Color.
        return ThemeColor::swatch(HexColor::fromHex(text));
    } catch (const std::exception&) {
        // The text itself stays out of the log: it may come from the backend's configuration answer.
        qCWarning(lcComponents) << "colour" << key << "is not hexadecimal; using its default";
        return std::nullopt;
    }
}

// A flag that is absent or null is false without a warning. Any non-boolean value, such as the
// string "true" or the number 1, is also false, but it does log a warning.
bool readFlag(const Json& colors, const char* key) {
    const Json* value = valueAt(colors, key);
    if (!value)
        return false;
    if (!value->is_boolean()) {
        qCWarning(lcComponents) << "flag" << key << "is not a boolean; using false";
        return false;
    }
    return value->get<bool>();
}

// Any JSON number is accepted, integer or floating point. For example, 12 is read as 12.0.
std::optional<double> readRadius(const Json& colors, const char* key) {
    const Json* value = valueAt(colors, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number()) {
        qCWarning(lcComponents) << "radius" << key << "is not a number; using none";
        return std::nullopt;
    }
    return value->get<double>();
}

QString describe(const ThemeColor& color) {
    return color.toString();
}
QString describe(const std::optional<ThemeColor>& color) {
    return color ? color->toString() : QStringLiteral("null");
}
QString describe(bool flag) {
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}
// The output matches the other describe overloads: an absent value prints as "null".
QString describe(const std::optional<double>& number) {
    if (!number)
        return QStringLiteral("null");
    QString text = QString::number(*number);
    // QString::number(12.0) gives "12", so ".0" is appended to make "12.0". Text such as "1.5" or
    // "1e+20" already shows it is not an integer and is left as it is.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

std::size_t hashOf(const ThemeColor& color) {
    return qHashMulti(0, color.argb, color.isSwatch);
}
// The +1 keeps a present colour apart from an absent one, which hashes to 0.
std::size_t hashOf(const std::optional<ThemeColor>& color) {
    return color ? hashOf(*color) + 1 : 0;
}
std::size_t hashOf(bool flag) {
    return flag ? 1 : 0;
}
// The same +1 offset as for optional colours, so a present radius whose qHash is 0 still differs
// from an absent one.
std::size_t hashOf(const std::optional<double>& number) {
    return number ? qHash(*number) + 1 : 0;
}
} // namespace

// argb is padded to eight lowercase hex digits. For example, 0xFF00FF00 gives "Color(0xff00ff00)",
// and as a swatch it gives "MaterialColor(primary value: Color(0xff00ff00))".
QString ThemeColor::toString() const {
    const QString plainText = QStringLiteral("Color(0x%1)").arg(argb, 8, 16, QLatin1Char('0'));
    return isSwatch ? QStringLiteral("MaterialColor(primary value: %1)").arg(plainText) : plainText;
}

ColorTheme buildColorTheme(const Json& colorsIn) {
    // A static empty object gives `colors` something lasting to bind to when the input is not an
    // object.
    static const Json empty = Json::object();
    const Json& colors = colorsIn.is_object() ? colorsIn : empty;
    // A null input (no colours configured) is silent. Any other non-object value, such as an array
    // or a string, warns once, and then every field takes its fallback.
    if (!colorsIn.is_object() && !colorsIn.is_null())
        qCWarning(lcComponents) << "\"colors\" is not an object; every colour keeps its default";

    ColorTheme theme;
// Only this reader assigns conditionally, so a required colour keeps ColorTheme's default. The
// other three always assign, so their fields are reset to false or none when the key is missing.
#define PLYX_READ_COLOR(field, key)                                                                          \
    if (auto color = readColor(colors, key))                                                                 \
        theme.field = *color;
#define PLYX_READ_FLAG(field, key) theme.field = readFlag(colors, key);
#define PLYX_READ_OPTIONAL_COLOR(field, key) theme.field = readColor(colors, key);
#define PLYX_READ_RADIUS(field, key) theme.field = readRadius(colors, key);
    // Expands to one read per field, in declaration order, each using the reader for its kind.
    PLYX_COLOR_THEME_FIELDS(PLYX_READ_COLOR, PLYX_READ_FLAG, PLYX_READ_OPTIONAL_COLOR, PLYX_READ_RADIUS)
#undef PLYX_READ_COLOR
#undef PLYX_READ_FLAG
#undef PLYX_READ_OPTIONAL_COLOR
#undef PLYX_READ_RADIUS
    return theme;
}

QString ColorTheme::toString() const {
    QStringList parts;
// #field turns the member name into text, giving parts such as "plyxBeige: Color(0x…)". All four
// kinds can share this one macro because describe is overloaded on each field's type.
#define PLYX_DESCRIBE(field, key) parts << QStringLiteral(#field ": ") + describe(field);
    PLYX_COLOR_THEME_FIELDS(PLYX_DESCRIBE, PLYX_DESCRIBE, PLYX_DESCRIBE, PLYX_DESCRIBE)
#undef PLYX_DESCRIBE
    return QStringLiteral("ColorTheme(") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

ColorTheme ColorThemeNotifier::build(state::Ref& ref) {
    const SharedJson colors = ref.watch(moduleKeysManagerProvider.select(&ModuleKeys::colors));
    // When the keys hold no colours, an empty object is passed, which yields the all-default theme
    // without the non-object warning.
    return buildColorTheme(colors ? *colors : Json::object());
}

} // namespace plyx

std::size_t std::hash<plyx::ColorTheme>::operator()(const plyx::ColorTheme& theme) const noexcept {
    std::size_t h = 0;
    // Each field's hash is mixed into the running value in list order, so reordering
    // PLYX_COLOR_THEME_FIELDS changes every theme's hash.
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
#define PLYX_HASH(field, key) mix(plyx::hashOf(theme.field));
    PLYX_COLOR_THEME_FIELDS(PLYX_HASH, PLYX_HASH, PLYX_HASH, PLYX_HASH)
#undef PLYX_HASH
    return h;
}

namespace plyx {
// Gives no warning, because it runs on every rebuild; the keys warn about a bad text once, when it
// arrives.
quint32 primaryColorOf(const QString& text) {
    // Read on every rebuild of the frame and the theme; the keys warn about a bad text once, when it
    // arrives.
    try {
        return HexColor::fromHex(text);
    } catch (const std::exception&) {
        // Any failure of fromHex returns this one fixed value, so callers always get a colour.
        return 0xFF3E66B9;
    }
}
} // namespace plyx
