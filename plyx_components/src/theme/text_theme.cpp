/*
 * Builds the text theme: fifteen slots, each with a default family, size and weight. Any slot can
 * be replaced by an entry from the module keys' "text_styles" JSON. buildTextTheme starts every
 * slot from defaultTextStyle and replaces the configured ones through getTextStyle, keeping the
 * default when an entry is malformed. It then sets every slot's family to the host's family.
 * TextThemeNotifier reruns this when either watched module key changes.
 */
#include "theme/text_theme.h"

#include "utils/components_logging.h"

#include <limits>
#include <stdexcept>

namespace plyx {

namespace {

using Json = nlohmann::ordered_json;

// The rows must stay in TextSlot order, because defaultTextStyle indexes this array by the enum's
// value.
constexpr std::array<TextSlotInfo, kTextSlotCount> kSlots{{
    {TextSlot::displayLarge, "displayLarge", "display_large", 45, 800},
    {TextSlot::displayMedium, "displayMedium", "display_medium", 45, 700},
    {TextSlot::displaySmall, "displaySmall", "display_small", 24, 800},
    {TextSlot::headlineLarge, "headlineLarge", "headline_large", 28, 800},
    {TextSlot::headlineMedium, "headlineMedium", "headline_medium", 24, 800},
    {TextSlot::headlineSmall, "headlineSmall", "headline_small", 18, 700},
    {TextSlot::titleLarge, "titleLarge", "title_large", 16, 700},
    {TextSlot::titleMedium, "titleMedium", "title_medium", 12, 600},
    {TextSlot::titleSmall, "titleSmall", "title_small", 14, 800},
    {TextSlot::bodyLarge, "bodyLarge", "body_large", 14, 400},
    {TextSlot::bodyMedium, "bodyMedium", "body_medium", 12, 400},
    {TextSlot::bodySmall, "bodySmall", "body_small", 10, 400},
    {TextSlot::labelLarge, "labelLarge", "label_large", 14, 600},
    {TextSlot::labelMedium, "labelMedium", "label_medium", 12, 600},
    {TextSlot::labelSmall, "labelSmall", "label_small", 10, 600},
}};
} // namespace

QString TextStyle::toString() const {
    QStringList parts;
    // Unset fields print as "null"; the colour prints as eight hex digits, for example
    // "0xff000000".
    parts << QStringLiteral("fontFamily: ") + fontFamily.value_or(QStringLiteral("null"));
    parts << QStringLiteral("fontSize: ") + (fontSize ? QString::number(*fontSize) : QStringLiteral("null"));
    parts << QStringLiteral("fontWeight: ") + QString::number(fontWeight);
    parts << QStringLiteral("color: ") + (color ? QStringLiteral("0x%1").arg(*color, 8, 16, QLatin1Char('0'))
                                                : QStringLiteral("null"));
    return QStringLiteral("TextStyle(") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

const std::array<TextSlotInfo, kTextSlotCount>& textSlots() {
    return kSlots;
}

// This matches the camelCase name, for example "bodyLarge", not the snake_case key; an unknown
// name gives nullopt.
std::optional<TextSlot> textSlotNamed(std::string_view name) {
    for (const auto& info : kSlots)
        if (info.name == name)
            return info.slot;
    return std::nullopt;
}

TextTheme TextTheme::colored(quint32 argb) const {
    TextTheme copy = *this;
    // Only the colour changes; size, weight and family stay as they are.
    for (auto& style : copy.styles)
        style.color = argb;
    return copy;
}

TextStyle defaultTextStyle(TextSlot slot) {
    const auto& info = kSlots[static_cast<std::size_t>(slot)];
    TextStyle style;
    style.fontFamily = kDefaultFontFamily;
    style.fontSize = info.defaultSize;
    style.fontWeight = info.defaultWeight;
    return style;
}

int fontWeightFor(qint64 weight) {
    // For example, 700 stays 700; 450, 0 and 1000 all give 400.
    if (weight >= 100 && weight <= 900 && weight % 100 == 0)
        return static_cast<int>(weight);
    return 400;
}

TextStyle getTextStyle(const Json& entry) {
    if (!entry.is_object())
        throw std::invalid_argument("a text style must be an object");
    TextStyle style;
    // A "font" that is absent or null leaves the family unset rather than failing.
    if (const auto it = entry.find("font"); it != entry.end() && !it->is_null()) {
        if (!it->is_string())
            throw std::invalid_argument("\"font\" must be a text");
        style.fontFamily = QString::fromStdString(it->get<std::string>());
    }
    if (const auto it = entry.find("weight"); it != entry.end() && !it->is_null()) {
        if (!it->is_number_integer())
            throw std::invalid_argument("\"weight\" must be an integer");
        // An unsigned value beyond qint64 is no weight of the table either.
        style.fontWeight =
            it->is_number_unsigned() && it->get<quint64>() > 900 ? 400 : fontWeightFor(it->get<qint64>());
    }
    if (const auto it = entry.find("size"); it != entry.end() && !it->is_null()) {
        if (!it->is_number_integer())
            throw std::invalid_argument("\"size\" must be an integer");
        // A font's pixel size is an int: a size beyond it is as bad as any other bad value.
        const bool fits = it->is_number_unsigned()
                              ? it->get<quint64>() <= quint64(std::numeric_limits<int>::max())
                              : it->get<qint64>() >= std::numeric_limits<int>::min() &&
                                    it->get<qint64>() <= std::numeric_limits<int>::max();
        if (!fits)
            throw std::invalid_argument("\"size\" is out of range");
        style.fontSize = it->is_number_unsigned() ? static_cast<double>(it->get<quint64>())
                                                  : static_cast<double>(it->get<qint64>());
    }
    return style;
}

TextTheme buildTextTheme(const Json& textStyles, const QString& fontFamily) {
    static const Json empty = Json::object();
    const Json* styles = &textStyles;
    // A null "text_styles" falls back to defaults silently; any other non-object is warned about
    // first.
    if (!textStyles.is_object()) {
        if (!textStyles.is_null())
            qCWarning(lcComponents) << "\"text_styles\" is not an object; every slot keeps its default";
        styles = &empty;
    }
    TextTheme theme;
    for (const auto& info : kSlots) {
        TextStyle& style = theme[info.slot];
        style = defaultTextStyle(info.slot);
        const auto it = styles->find(std::string(info.key));
        if (it == styles->end() || it->is_null())
            continue;
        try {
            // The replacing style has no defaults: a configured slot without "size" has no size,
            // and without "weight" it has weight 400.
            style = getTextStyle(*it); // a configured slot replaces the default whole
        } catch (const std::exception& e) {
            // One bad entry must not blank the whole theme: that slot keeps its default.
            qCWarning(lcComponents) << "text style"
                                    << QString::fromUtf8(info.key.data(), qsizetype(info.key.size()))
                                    << "ignored:" << e.what();
        }
    }
    // This runs after the entries are read, so every slot ends up with this family, including
    // slots whose entry named a "font".
    for (auto& style : theme.styles)
        style.fontFamily = fontFamily;
    return theme;
}

TextTheme TextThemeNotifier::build(state::Ref& ref) {
    // The select calls limit rebuilds to changes of these two fields. A null textStyles is treated
    // as an empty object, so every slot keeps its default.
    const SharedJson styles = ref.watch(moduleKeysManagerProvider.select(&ModuleKeys::textStyles));
    const QString family = ref.watch(moduleKeysManagerProvider.select(&ModuleKeys::fontFamily));
    return buildTextTheme(styles ? *styles : Json::object(), family);
}

} // namespace plyx
