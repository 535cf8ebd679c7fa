/*
 * Implements the QML theme singleton and its text-style value type. Theme keeps copies of the
 * colour theme, the text theme and the font family, primary colour and app-bar flag from the
 * module keys. follow subscribes to the state holders, and every notification runs refresh, which
 * re-reads all of them and emits changed so QML re-evaluates its bindings. The getters derive
 * button, app bar and text-style values from those copies. The static helpers build glyph strings,
 * shades and asset URLs without touching instance state.
 */
#include "theme/qml_theme.h"

#include "theme/asset_image_provider.h"
#include "theme/module_fonts.h"
#include "theme/text_helpers.h"
#include "utils/color_conversion.h"
#include "utils/components_logging.h"

#include <view_model.h>

#include <limits>

namespace plyx {

namespace {
// Fallback of filledButtonDisabledBackground when ctaButtonDeactivated is not configured.
constexpr quint32 kDisabledFilledBackground = 0x1F000000; // black at 12 %, the platform's disabled fill
} // namespace

// --- ThemeTextStyle ------------------------------------------------------------------------------------

int ThemeTextStyle::pixelSize() const {
    // A missing, zero or negative size, or one too large for an int, gives 14; any other size is
    // rounded, e.g. 15.6 gives 16 and 11.4 gives 11.
    if (!m_style.fontSize || *m_style.fontSize <= 0 || *m_style.fontSize > std::numeric_limits<int>::max())
        return kInheritedPixelSize;
    return qRound(*m_style.fontSize);
}

// Starts from a default QFont; the family is replaced only when the style names one, and italic is
// always off, matching italic().
QFont ThemeTextStyle::font() const {
    QFont font;
    if (m_style.fontFamily)
        font.setFamilies({*m_style.fontFamily});
    font.setPixelSize(pixelSize());
    // fontWeight is passed through with no mapping, so it must already be on QFont's weight scale.
    font.setWeight(static_cast<QFont::Weight>(m_style.fontWeight));
    font.setItalic(false);
    return font;
}

QColor ThemeTextStyle::color() const {
    return m_style.color ? QColor::fromRgba(*m_style.color) : QColor();
}

// --- Theme -----------------------------------------------------------------------------------------------

Theme::Theme(state::ProviderContainer* container, QObject* parent)
    : QObject(parent)
    , m_container(nullptr) {
    // The text theme built from an empty configuration, so the instance has usable styles before,
    // or without, any container.
    m_text = buildTextTheme(nlohmann::ordered_json::object(), kDefaultFontFamily);
    m_fontFamily = kDefaultFontFamily;
    // Without a container the member defaults stay: ColorTheme's defaults, primary 0xFF3E66B9 and
    // an opaque app bar.
    if (!container) {
        qCWarning(lcComponents) << "the theme has no state container; it shows the defaults";
        return;
    }
    follow(container);
}

void Theme::follow(state::ProviderContainer* container) {
    // The subscriptions held for a previous container are let go before new ones are added;
    // follow(nullptr) leaves none.
    m_subscriptions.clear();
    m_container = container;
    if (!m_container)
        return;
    try {
        // A generic lambda, so one callback fits all four listens whatever value type each passes;
        // any change re-reads everything, not only the part that changed.
        auto onChange = [this](const auto&) { refresh(); };
        m_subscriptions.push_back(m_container->listen(colorThemeNotifierProvider, onChange));
        m_subscriptions.push_back(m_container->listen(textThemeNotifierProvider, onChange));
        m_subscriptions.push_back(
            m_container->listen(moduleKeysManagerProvider.select(&ModuleKeys::primaryColor), onChange));
        m_subscriptions.push_back(m_container->listen(
            moduleKeysManagerProvider.select(&ModuleKeys::isAppBarTransparent), onChange));
        // Fills the copies right away from the new container.
        refresh();
    } catch (const std::exception& e) {
        // A failure here leaves the subscriptions made so far in place and the copies as they
        // were.
        qCWarning(lcComponents) << "the theme could not be read:" << e.what();
    }
}

Theme::~Theme() = default;

Theme* Theme::create(QQmlEngine* engine, QJSEngine*) {
    loadModuleFonts();
    // Every picture URL the Theme hands out (pictureUrl) needs the provider on the engine that asks.
    if (engine)
        AssetImageProvider::installOn(*engine);
    // Created without a parent, so the QML engine that asked for the singleton owns it.
    return new Theme(state::containerOf(engine), nullptr);
}

void Theme::refresh() {
    try {
        // Each copy is assigned as it is read, so an exception part way through leaves the earlier
        // fields updated and the later ones unchanged; changed is emitted either way.
        m_colors = m_container->read(colorThemeNotifierProvider);
        m_text = m_container->read(textThemeNotifierProvider);
        const ModuleKeys keys = m_container->read(moduleKeysManagerProvider);
        m_fontFamily = keys.fontFamily;
        m_primary = primaryColorOf(keys.primaryColor);
        m_isAppBarTransparent = keys.isAppBarTransparent;
    } catch (const std::exception& e) {
        qCWarning(lcComponents) << "the theme could not be read:" << e.what();
    }
    emit changed();
}

QVariant Theme::ctaButtonRadius() const {
    // An empty QVariant reaches QML as undefined, which is how an unconfigured radius is told from
    // a set one.
    return m_colors.ctaButtonRadius ? QVariant(*m_colors.ctaButtonRadius) : QVariant();
}

ThemeTextStyle Theme::slot(TextSlot slot) const {
    // Every slot gets the theme's plyxBlack, replacing the colour the text theme holds; m_text
    // itself keeps the uncoloured styles.
    return ThemeTextStyle(m_text[slot].withColor(m_colors.plyxBlack.argb));
}

QString Theme::iconFontFamily() {
    return kIconFontFamily;
}

QColor Theme::appBarBackground() const {
    // A transparent bar gets a fully transparent background with primary icons and title;
    // otherwise the bar is primary with white on it. E.g. primary 0xFF3E66B9, transparent:
    // background 0x00000000, foreground 0xFF3E66B9.
    return m_isAppBarTransparent ? QColor::fromRgba(0x00000000) : primary();
}

QColor Theme::appBarForeground() const {
    return m_isAppBarTransparent ? primary() : white();
}

ThemeTextStyle Theme::appBarTitleStyle() const {
    // Follows appBarForeground, so the title recolours with the transparency flag and the primary
    // colour.
    return ThemeTextStyle(m_text[TextSlot::labelMedium].withColor(appBarForeground().rgba()));
}

QColor Theme::filledButtonBackground() const {
    return m_colors.ctaButtonActivated ? m_colors.ctaButtonActivated->color() : primary();
}

QColor Theme::filledButtonDisabledBackground() const {
    return m_colors.ctaButtonDeactivated ? m_colors.ctaButtonDeactivated->color()
                                         : QColor::fromRgba(kDisabledFilledBackground);
}

ThemeTextStyle Theme::filledButtonLabelStyle() const {
    // Always opaque white, whatever the colour theme holds.
    return ThemeTextStyle(m_text[TextSlot::labelLarge].withColor(0xFFFFFFFF));
}

ThemeTextStyle Theme::primaryLabelStyle() const {
    return ThemeTextStyle(m_text[TextSlot::labelLarge].withColor(m_primary));
}

ThemeTextStyle Theme::textStyle(const QString& slotName) const {
    // The name is looked up as a std::string; an unknown name falls back to bodyMedium, still
    // coloured plyxBlack.
    const auto found = textSlotNamed(slotName.toStdString());
    if (!found)
        qCWarning(lcComponents) << "no text style slot" << slotName << "; using bodyMedium";
    return slot(found.value_or(TextSlot::bodyMedium));
}

ThemeTextStyle Theme::recolored(const QString& slotName, const QColor& color) const {
    // Goes through textStyle, so an unknown name also falls back to bodyMedium with a warning
    // before the colour is swapped.
    return ThemeTextStyle(textStyle(slotName).style().withColor(color.rgba()));
}

QColor Theme::shade(const QColor& color, int key) {
    try {
        // Any std::exception from building the swatch or looking up the key becomes an invalid
        // QColor, so QML never sees a C++ exception.
        return QColor::fromRgba(ColorConversion::toMaterialColor(color.rgba()).shade(key));
    } catch (const std::exception&) {
        return {};
    }
}

QString Theme::iconGlyph(int codePoint) {
    // The module names its icons by the code points of its original icon set; the shipped Material Icons
    // font has the same glyphs at its own code points.
    switch (codePoint) {
    case 0xE093:
        return QString(QChar(0xE5CB)); // chevron left
    case 0xE09C:
        return QString(QChar(0xE5CC)); // chevron right
    case 0xE1F6:
        return QString(QChar(0xE5CA)); // check
    case 0xE237:
        return QString(QChar(0xE000)); // error
    case 0xE246:
        return QString(QChar(0xE5CF)); // expand more
    default: {
        // Any other code point passes through unchanged; fromUcs4 turns points above 0xFFFF into a
        // surrogate pair.
        const char32_t other = static_cast<char32_t>(codePoint);
        return QString::fromUcs4(&other, 1);
    }
    }
}

QString Theme::assetUrl(const QString& assetPath) {
    // Plain concatenation: no slash is added or removed, so assetPath must not start with one.
    return kAssetsUrlRoot + assetPath;
}

QString Theme::pictureUrl(const QString& assetPath) {
    // The path is appended as given after the provider id and a single slash.
    return QStringLiteral("image://") + kAssetImageProviderId + QLatin1Char('/') + assetPath;
}

QString Theme::tintedPictureUrl(const QString& assetPath, const QColor& color) {
    return QStringLiteral("image://%1/tint/%2/%3")
        .arg(kAssetImageProviderId, QStringLiteral("%1").arg(color.rgba(), 8, 16, QLatin1Char('0')).toUpper(),
             assetPath);
}

QString Theme::richListText(const QString& sideLabel, bool isBilateral, const ThemeTextStyle& baseStyle,
                            const ThemeTextStyle& sideStyle, const QString& text) {
    // Unwraps both styles to their TextStyle, then turns the generated list text into rich text.
    return toRichText(generateListText(sideLabel, isBilateral, baseStyle.style(), sideStyle.style(), text));
}

} // namespace plyx
