/*
 * Declares the QML theme singleton and the value type it hands out for text styles. Theme holds
 * copies of the colour theme, the text theme and three module-key values, all refreshed together
 * whenever any followed holder notifies, and exposes them as properties sharing one changed
 * signal. Values that never depend on that state are CONSTANT. Each text-style property gives QML
 * a ThemeTextStyle, an immutable value wrapping a TextStyle whose font and colour bindings read
 * directly. Static invokable helpers cover colour tests, swatch shades, glyph text and asset URLs
 * without touching instance state.
 */
#pragma once

// The theme as QML sees it: `import Plyx.Components`, then `Theme.<name>`. One instance per engine, fed
// from the engine's state container; every property notifies through `changed()` whenever the colour
// theme, the text theme or the module keys it uses change. The property block of `Theme` is its API.

#include "theme/color_theme.h"
#include "theme/text_theme.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>

#include <plyx/state/state.h>

#include <vector>

namespace plyx {

// One text style in the form QML applies.
class ThemeTextStyle {
    // A gadget copied by value into QML, so each property is CONSTANT; a change in the theme
    // reaches QML as a new value through Theme's changed signal.
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(QFont font READ font CONSTANT)
    Q_PROPERTY(QColor color READ color CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(int pixelSize READ pixelSize CONSTANT)
    Q_PROPERTY(bool hasSize READ hasSize CONSTANT)
    Q_PROPERTY(int weight READ weight CONSTANT)
    Q_PROPERTY(bool italic READ italic CONSTANT)
    Q_PROPERTY(qreal letterSpacing READ letterSpacing CONSTANT)
    Q_PROPERTY(qreal lineHeight READ lineHeight CONSTANT)
public:
    // The pixel size of a style that leaves its size to the surrounding text.
    static constexpr int kInheritedPixelSize = 14;

    // Needed for QML's value-type registration.
    ThemeTextStyle() = default;
    // Takes the style by value and moves it in, so a temporary is not copied twice.
    explicit ThemeTextStyle(TextStyle style)
        : m_style(std::move(style)) {}

    // The wrapped style, for C++ callers such as recolored and richListText.
    [[nodiscard]] const TextStyle& style() const { return m_style; }
    [[nodiscard]] QFont font() const;
    [[nodiscard]] QColor color() const;
    // An empty string when the style names no family.
    [[nodiscard]] QString fontFamily() const { return m_style.fontFamily.value_or(QString()); }
    [[nodiscard]] int pixelSize() const;
    // True even when the stored size is out of range and pixelSize falls back to 14.
    [[nodiscard]] bool hasSize() const { return m_style.fontSize.has_value(); }
    // The raw weight, the same value font() casts to QFont::Weight.
    [[nodiscard]] int weight() const { return m_style.fontWeight; }
    // These three are fixed whatever the style holds: no italic, no extra letter spacing, single
    // line height.
    [[nodiscard]] bool italic() const { return false; }
    [[nodiscard]] qreal letterSpacing() const { return 0; }
    [[nodiscard]] qreal lineHeight() const { return 1.0; }

    // Compares only the wrapped styles, so values from different slots with the same content are
    // equal.
    friend bool operator==(const ThemeTextStyle& a, const ThemeTextStyle& b) {
        return a.m_style == b.m_style;
    }

private:
    // The only state; every getter is computed from it on each read.
    TextStyle m_style;
};

// The QML singleton over the module's theme state. Beyond the container and its subscriptions it
// holds only copies read in refresh, so all NOTIFY changed properties change together.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Colour theme. An optional colour that is not configured is an invalid color: test it with
    // `isSet(c)` or use `colorOr(c, fallback)`. ctaButtonRadius is a number, or undefined when not
    // configured.
    Q_PROPERTY(QColor plyxBeige READ plyxBeige NOTIFY changed)
    Q_PROPERTY(QColor plyxNavy READ plyxNavy NOTIFY changed)
    Q_PROPERTY(QColor plyxBlack READ plyxBlack NOTIFY changed)
    Q_PROPERTY(QColor plyxGrey READ plyxGrey NOTIFY changed)
    Q_PROPERTY(QColor prescriptions READ prescriptions NOTIFY changed)
    Q_PROPERTY(QColor prescriptionsLight READ prescriptionsLight NOTIFY changed)
    Q_PROPERTY(QColor assessments READ assessments NOTIFY changed)
    Q_PROPERTY(QColor assessmentsLight READ assessmentsLight NOTIFY changed)
    Q_PROPERTY(QColor session READ session NOTIFY changed)
    Q_PROPERTY(QColor sessionLight READ sessionLight NOTIFY changed)
    Q_PROPERTY(QColor iconsColor READ iconsColor NOTIFY changed)
    Q_PROPERTY(bool hideDropShadow READ hideDropShadow NOTIFY changed)
    Q_PROPERTY(bool showAssessmentPreviewCloseIcon READ showAssessmentPreviewCloseIcon NOTIFY changed)
    Q_PROPERTY(QColor dashboard READ dashboard NOTIFY changed)
    Q_PROPERTY(QColor dashboardLight READ dashboardLight NOTIFY changed)
    Q_PROPERTY(QColor healthScore READ healthScore NOTIFY changed)
    Q_PROPERTY(QColor healthScoreLight READ healthScoreLight NOTIFY changed)
    Q_PROPERTY(QColor successState READ successState NOTIFY changed)
    Q_PROPERTY(QColor healthScoreBackground READ healthScoreBackground NOTIFY changed)
    Q_PROPERTY(QColor prescriptionsBackground READ prescriptionsBackground NOTIFY changed)
    Q_PROPERTY(QColor dashboardBackground READ dashboardBackground NOTIFY changed)
    Q_PROPERTY(QColor dashboardItemsBackground READ dashboardItemsBackground NOTIFY changed)
    Q_PROPERTY(QColor dashboardIconsColor READ dashboardIconsColor NOTIFY changed)
    Q_PROPERTY(QColor sliderInputColor READ sliderInputColor NOTIFY changed)
    Q_PROPERTY(QColor sliderInputBackgroundColor READ sliderInputBackgroundColor NOTIFY changed)
    Q_PROPERTY(QColor sliderInputIconColor READ sliderInputIconColor NOTIFY changed)
    Q_PROPERTY(QVariant ctaButtonRadius READ ctaButtonRadius NOTIFY changed)
    Q_PROPERTY(QColor ctaButtonDeactivated READ ctaButtonDeactivated NOTIFY changed)
    Q_PROPERTY(QColor ctaButtonActivated READ ctaButtonActivated NOTIFY changed)
    Q_PROPERTY(QColor assessmentsItemsBackground READ assessmentsItemsBackground NOTIFY changed)
    Q_PROPERTY(QColor assessmentsBackground READ assessmentsBackground NOTIFY changed)
    Q_PROPERTY(QColor assessmentInputButtonActivated READ assessmentInputButtonActivated NOTIFY changed)
    Q_PROPERTY(QColor assessmentInputButtonDeactivated READ assessmentInputButtonDeactivated NOTIFY changed)
    Q_PROPERTY(QColor assessmentInputDropdownActivated READ assessmentInputDropdownActivated NOTIFY changed)
    Q_PROPERTY(
        QColor assessmentInputDropdownDeactivated READ assessmentInputDropdownDeactivated NOTIFY changed)
    Q_PROPERTY(QColor assessmentCompleteBackground READ assessmentCompleteBackground NOTIFY changed)
    Q_PROPERTY(QColor assessmentLabelMedium READ assessmentLabelMedium NOTIFY changed)
    Q_PROPERTY(QColor sessionsBackground READ sessionsBackground NOTIFY changed)
    Q_PROPERTY(QColor sessionsItemsBackground READ sessionsItemsBackground NOTIFY changed)
    Q_PROPERTY(QColor sessionPreviewInfoBoxBackground READ sessionPreviewInfoBoxBackground NOTIFY changed)
    Q_PROPERTY(QColor sessionWorkoutBackground READ sessionWorkoutBackground NOTIFY changed)
    Q_PROPERTY(QColor sessionWorkoutCountdown READ sessionWorkoutCountdown NOTIFY changed)

    // Shadows, radii, screen size. cardShadowColor is for cards, badges, the slider, tiles, timeline dots and
    // header texts; roundButtonShadowColor for round buttons and the round check box. With hideDropShadow the
    // widgets leave their own shadows out. isSmallScreen(height) is height < smallScreenHeight.
    Q_PROPERTY(QColor cardShadowColor READ cardShadowColor CONSTANT)
    Q_PROPERTY(QColor roundButtonShadowColor READ roundButtonShadowColor CONSTANT)
    Q_PROPERTY(qreal kSmallBorderRadiusCircular READ smallRadius CONSTANT)
    Q_PROPERTY(qreal kMediumBorderRadiusCircular READ mediumRadius CONSTANT)
    Q_PROPERTY(qreal kBigBorderRadiusCircular READ bigRadius CONSTANT)
    Q_PROPERTY(qreal smallScreenHeight READ smallScreenHeight CONSTANT)

    // Text theme: the fifteen slots, coloured plyxBlack, all in fontFamily. A slot with hasSize false leaves
    // its size to the surrounding text (font.pixelSize is then 14). Apply one with
    // `Text { font: Theme.bodyLarge.font; color: Theme.bodyLarge.color }`.
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY changed)
    Q_PROPERTY(plyx::ThemeTextStyle displayLarge READ displayLarge NOTIFY changed)
    Q_PROPERTY(plyx::ThemeTextStyle displayMedium READ displayMedium NOTIFY changed)
    Q_PROPERTY(plyx::ThemeTextStyle displaySmall READ displaySmall NOTIFY changed)
    Q_PROPERTY(plyx::ThemeTextStyle headlineLarge READ headlineLarge NOTIFY changed)
    Q_PROPERTY(plyx::ThemeTextStyle headlineMedium READ headlineMedium NOTIFY changed)
    Q_PROPERTY(plyx::ThemeTextStyle headlineSmall READ headlineSmall NOTIFY changed)
    Q_PROPERTY(plyx::ThemeTextStyle titleLarge READ titleLarge NOTIFY changed)
    Q_PROPERTY(plyx::ThemeTextStyle titleMedium READ titleMedium NOTIFY changed)
    Q_PROPERTY(plyx::ThemeTextStyle titleSmall READ titleSmall NOTIFY changed)
    Q_PROPERTY(plyx::ThemeTextStyle bodyLarge READ bodyLarge NOTIFY changed)
    Q_PROPERTY(plyx::ThemeTextStyle bodyMedium READ bodyMedium NOTIFY changed)
    Q_PROPERTY(plyx::ThemeTextStyle bodySmall READ bodySmall NOTIFY changed)
    Q_PROPERTY(plyx::ThemeTextStyle labelLarge READ labelLarge NOTIFY changed)
    Q_PROPERTY(plyx::ThemeTextStyle labelMedium READ labelMedium NOTIFY changed)
    Q_PROPERTY(plyx::ThemeTextStyle labelSmall READ labelSmall NOTIFY changed)

    // Icons: glyphs of the Material Icons font as one-character strings; iconGlyph(codePoint) maps the
    // module's own code points to the shipped font's glyph text.
    Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT)
    Q_PROPERTY(QString iconChevronLeft READ iconChevronLeft CONSTANT)
    Q_PROPERTY(QString iconChevronRight READ iconChevronRight CONSTANT)
    Q_PROPERTY(QString iconCheck READ iconCheck CONSTANT)
    Q_PROPERTY(QString iconError READ iconError CONSTANT)
    Q_PROPERTY(QString iconExpandMore READ iconExpandMore CONSTANT)

    // Application theme: what the frame cannot set globally, applied by the widgets. appBarForeground colours
    // the bar's icons and title; buttonRadius is ctaButtonRadius, else 50.
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor onPrimary READ white CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor onSecondary READ black CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor onError READ white CONSTANT)
    Q_PROPERTY(QColor background READ white CONSTANT)
    Q_PROPERTY(QColor surface READ white CONSTANT)
    Q_PROPERTY(QColor onBackground READ black CONSTANT)
    Q_PROPERTY(QColor onSurface READ black CONSTANT)
    Q_PROPERTY(QColor pageBackground READ white CONSTANT)
    Q_PROPERTY(bool isAppBarTransparent READ isAppBarTransparent NOTIFY changed)
    Q_PROPERTY(QColor appBarBackground READ appBarBackground NOTIFY changed)
    Q_PROPERTY(QColor appBarForeground READ appBarForeground NOTIFY changed)
    Q_PROPERTY(plyx::ThemeTextStyle appBarTitleStyle READ appBarTitleStyle NOTIFY changed)
    Q_PROPERTY(qreal buttonWidth READ buttonWidth CONSTANT)
    Q_PROPERTY(qreal buttonHeight READ buttonHeight CONSTANT)
    Q_PROPERTY(qreal buttonRadius READ buttonRadius NOTIFY changed)
    Q_PROPERTY(qreal filledButtonElevation READ filledButtonElevation NOTIFY changed)
    Q_PROPERTY(QColor filledButtonBackground READ filledButtonBackground NOTIFY changed)
    Q_PROPERTY(QColor filledButtonDisabledBackground READ filledButtonDisabledBackground NOTIFY changed)
    Q_PROPERTY(plyx::ThemeTextStyle filledButtonLabelStyle READ filledButtonLabelStyle NOTIFY changed)
    Q_PROPERTY(QColor outlinedButtonBorderColor READ primary NOTIFY changed)
    Q_PROPERTY(qreal outlinedButtonBorderWidth READ outlinedButtonBorderWidth CONSTANT)
    Q_PROPERTY(plyx::ThemeTextStyle outlinedButtonLabelStyle READ primaryLabelStyle NOTIFY changed)
    Q_PROPERTY(plyx::ThemeTextStyle textButtonLabelStyle READ primaryLabelStyle NOTIFY changed)

public:
    // Fed from `container`; with none it shows the defaults. Made by `create`, never by QML directly.
    Theme(state::ProviderContainer* container, QObject* parent);
    // Defaulted out of line; the subscriptions are destroyed with the instance.
    ~Theme() override;

    // The factory QML calls for the singleton: loads the fonts, installs the image provider on the
    // engine and feeds the instance from that engine's container.
    static Theme* create(QQmlEngine* engine, QJSEngine*);

    // Follows the holders of `container` from now on, in place of those it followed. The module has one
    // container for its whole life; a test harness that starts the module again on a fresh container moves
    // the engine's theme over with it.
    void follow(state::ProviderContainer* container);

    // For C++ callers: the raw colour theme, including whether each colour is a swatch.
    [[nodiscard]] const ColorTheme& colorTheme() const { return m_colors; }
    [[nodiscard]] const TextTheme& textTheme() const { return m_text; } // as configured, uncoloured

    // Required colours read the ThemeColor as a QColor; the swatch flag is dropped.
    [[nodiscard]] QColor plyxBeige() const { return m_colors.plyxBeige.color(); }
    [[nodiscard]] QColor plyxNavy() const { return m_colors.plyxNavy.color(); }
    [[nodiscard]] QColor plyxBlack() const { return m_colors.plyxBlack.color(); }
    [[nodiscard]] QColor plyxGrey() const { return m_colors.plyxGrey.color(); }
    [[nodiscard]] QColor prescriptions() const { return m_colors.prescriptions.color(); }
    [[nodiscard]] QColor prescriptionsLight() const { return m_colors.prescriptionsLight.color(); }
    [[nodiscard]] QColor assessments() const { return m_colors.assessments.color(); }
    [[nodiscard]] QColor assessmentsLight() const { return m_colors.assessmentsLight.color(); }
    [[nodiscard]] QColor session() const { return m_colors.session.color(); }
    [[nodiscard]] QColor sessionLight() const { return m_colors.sessionLight.color(); }
    [[nodiscard]] QColor iconsColor() const { return m_colors.iconsColor.color(); }
    // Straight from the colour theme; hideDropShadow also drives filledButtonElevation.
    [[nodiscard]] bool hideDropShadow() const { return m_colors.hideDropShadow; }
    [[nodiscard]] bool showAssessmentPreviewCloseIcon() const {
        return m_colors.showAssessmentPreviewCloseIcon;
    }
    [[nodiscard]] QColor dashboard() const { return m_colors.dashboard.color(); }
    [[nodiscard]] QColor dashboardLight() const { return m_colors.dashboardLight.color(); }
    [[nodiscard]] QColor healthScore() const { return m_colors.healthScore.color(); }
    [[nodiscard]] QColor healthScoreLight() const { return m_colors.healthScoreLight.color(); }
    [[nodiscard]] QColor successState() const { return m_colors.successState.color(); }
    // Optional colours go through optional(): an unconfigured one is an invalid QColor for isSet
    // and colorOr to detect.
    [[nodiscard]] QColor healthScoreBackground() const { return optional(m_colors.healthScoreBackground); }
    [[nodiscard]] QColor prescriptionsBackground() const {
        return optional(m_colors.prescriptionsBackground);
    }
    [[nodiscard]] QColor dashboardBackground() const { return optional(m_colors.dashboardBackground); }
    [[nodiscard]] QColor dashboardItemsBackground() const {
        return optional(m_colors.dashboardItemsBackground);
    }
    [[nodiscard]] QColor dashboardIconsColor() const { return optional(m_colors.dashboardIconsColor); }
    [[nodiscard]] QColor sliderInputColor() const { return optional(m_colors.sliderInputColor); }
    [[nodiscard]] QColor sliderInputBackgroundColor() const {
        return optional(m_colors.sliderInputBackgroundColor);
    }
    [[nodiscard]] QColor sliderInputIconColor() const { return optional(m_colors.sliderInputIconColor); }
    // A QVariant rather than a qreal so an unconfigured radius is undefined in QML; buttonRadius
    // gives the same value with a fallback.
    [[nodiscard]] QVariant ctaButtonRadius() const;
    [[nodiscard]] QColor ctaButtonDeactivated() const { return optional(m_colors.ctaButtonDeactivated); }
    [[nodiscard]] QColor ctaButtonActivated() const { return optional(m_colors.ctaButtonActivated); }
    [[nodiscard]] QColor assessmentsItemsBackground() const {
        return optional(m_colors.assessmentsItemsBackground);
    }
    [[nodiscard]] QColor assessmentsBackground() const { return optional(m_colors.assessmentsBackground); }
    [[nodiscard]] QColor assessmentInputButtonActivated() const {
        return optional(m_colors.assessmentInputButtonActivated);
    }
    [[nodiscard]] QColor assessmentInputButtonDeactivated() const {
        return optional(m_colors.assessmentInputButtonDeactivated);
    }
    [[nodiscard]] QColor assessmentInputDropdownActivated() const {
        return optional(m_colors.assessmentInputDropdownActivated);
    }
    [[nodiscard]] QColor assessmentInputDropdownDeactivated() const {
        return optional(m_colors.assessmentInputDropdownDeactivated);
    }
    [[nodiscard]] QColor assessmentCompleteBackground() const {
        return optional(m_colors.assessmentCompleteBackground);
    }
    [[nodiscard]] QColor assessmentLabelMedium() const { return optional(m_colors.assessmentLabelMedium); }
    [[nodiscard]] QColor sessionsBackground() const { return optional(m_colors.sessionsBackground); }
    [[nodiscard]] QColor sessionsItemsBackground() const {
        return optional(m_colors.sessionsItemsBackground);
    }
    [[nodiscard]] QColor sessionPreviewInfoBoxBackground() const {
        return optional(m_colors.sessionPreviewInfoBoxBackground);
    }
    [[nodiscard]] QColor sessionWorkoutBackground() const {
        return optional(m_colors.sessionWorkoutBackground);
    }
    [[nodiscard]] QColor sessionWorkoutCountdown() const {
        return optional(m_colors.sessionWorkoutCountdown);
    }

    // Fixed black at two alphas, 0x29 for cards and 0x14 for round buttons, untouched by the
    // colour theme.
    [[nodiscard]] static QColor cardShadowColor() { return QColor::fromRgba(0x29000000); }
    [[nodiscard]] static QColor roundButtonShadowColor() { return QColor::fromRgba(0x14000000); }
    // Exposed under the k...BorderRadiusCircular names in QML; the values come from the shared
    // constants, not from the colour theme.
    [[nodiscard]] static qreal smallRadius() { return kSmallBorderRadiusCircular; }
    [[nodiscard]] static qreal mediumRadius() { return kMediumBorderRadiusCircular; }
    [[nodiscard]] static qreal bigRadius() { return kBigBorderRadiusCircular; }
    // Must match the literal in isSmallScreen, which compares against 670 directly.
    [[nodiscard]] static qreal smallScreenHeight() { return 670; }

    // The family from the module keys, set by refresh; kDefaultFontFamily from the constructor
    // until then.
    [[nodiscard]] QString fontFamily() const { return m_fontFamily; }
    // Each slot getter returns that slot's configured style coloured plyxBlack, built anew on
    // every read.
    [[nodiscard]] ThemeTextStyle displayLarge() const { return slot(TextSlot::displayLarge); }
    [[nodiscard]] ThemeTextStyle displayMedium() const { return slot(TextSlot::displayMedium); }
    [[nodiscard]] ThemeTextStyle displaySmall() const { return slot(TextSlot::displaySmall); }
    [[nodiscard]] ThemeTextStyle headlineLarge() const { return slot(TextSlot::headlineLarge); }
    [[nodiscard]] ThemeTextStyle headlineMedium() const { return slot(TextSlot::headlineMedium); }
    [[nodiscard]] ThemeTextStyle headlineSmall() const { return slot(TextSlot::headlineSmall); }
    [[nodiscard]] ThemeTextStyle titleLarge() const { return slot(TextSlot::titleLarge); }
    [[nodiscard]] ThemeTextStyle titleMedium() const { return slot(TextSlot::titleMedium); }
    [[nodiscard]] ThemeTextStyle titleSmall() const { return slot(TextSlot::titleSmall); }
    [[nodiscard]] ThemeTextStyle bodyLarge() const { return slot(TextSlot::bodyLarge); }
    [[nodiscard]] ThemeTextStyle bodyMedium() const { return slot(TextSlot::bodyMedium); }
    [[nodiscard]] ThemeTextStyle bodySmall() const { return slot(TextSlot::bodySmall); }
    [[nodiscard]] ThemeTextStyle labelLarge() const { return slot(TextSlot::labelLarge); }
    [[nodiscard]] ThemeTextStyle labelMedium() const { return slot(TextSlot::labelMedium); }
    [[nodiscard]] ThemeTextStyle labelSmall() const { return slot(TextSlot::labelSmall); }

    // Returns kIconFontFamily, the family loadModuleFonts registers.
    [[nodiscard]] static QString iconFontFamily();
    // Each icon property passes the module's own code point through iconGlyph, so the text is the
    // glyph at the shipped font's code point.
    [[nodiscard]] static QString iconChevronLeft() { return iconGlyph(0xE093); }
    [[nodiscard]] static QString iconChevronRight() { return iconGlyph(0xE09C); }
    [[nodiscard]] static QString iconCheck() { return iconGlyph(0xE1F6); }
    [[nodiscard]] static QString iconError() { return iconGlyph(0xE237); }
    [[nodiscard]] static QString iconExpandMore() { return iconGlyph(0xE246); }

    // From m_primary, the converted primaryColor text; 0xFF3E66B9 until the first refresh.
    [[nodiscard]] QColor primary() const { return QColor::fromRgba(m_primary); }
    // Fixed colours behind the CONSTANT scheme properties: white also serves onPrimary, onError,
    // background, surface and pageBackground; black serves onSecondary, onBackground and
    // onSurface.
    [[nodiscard]] static QColor white() { return QColor::fromRgba(0xFFFFFFFF); }
    [[nodiscard]] static QColor black() { return QColor::fromRgba(0xFF000000); }
    [[nodiscard]] static QColor secondary() { return QColor::fromRgba(0xFF03DAC6); }
    [[nodiscard]] static QColor error() { return QColor::fromRgba(0xFFB00020); }
    // Read from the module keys in refresh; drives appBarBackground, appBarForeground and
    // appBarTitleStyle.
    [[nodiscard]] bool isAppBarTransparent() const { return m_isAppBarTransparent; }
    [[nodiscard]] QColor appBarBackground() const;
    [[nodiscard]] QColor appBarForeground() const;
    [[nodiscard]] ThemeTextStyle appBarTitleStyle() const;
    // Fixed 300 by 50 for every themed button.
    [[nodiscard]] static qreal buttonWidth() { return 300; }
    [[nodiscard]] static qreal buttonHeight() { return 50; }
    // The configured ctaButtonRadius, else kBigBorderRadiusCircular; it notifies because the
    // configuration can change it.
    [[nodiscard]] qreal buttonRadius() const {
        return m_colors.ctaButtonRadius.value_or(kBigBorderRadiusCircular);
    }
    // 6 normally, 0 when hideDropShadow is set, so it notifies with the colour theme.
    [[nodiscard]] qreal filledButtonElevation() const { return m_colors.hideDropShadow ? 0 : 6; }
    [[nodiscard]] QColor filledButtonBackground() const;
    [[nodiscard]] QColor filledButtonDisabledBackground() const;
    [[nodiscard]] ThemeTextStyle filledButtonLabelStyle() const;
    // One unit wide; its colour is primary, through outlinedButtonBorderColor.
    [[nodiscard]] static qreal outlinedButtonBorderWidth() { return 1; }
    // labelLarge in the primary colour, read by both the outlined and the text button label
    // properties.
    [[nodiscard]] ThemeTextStyle primaryLabelStyle() const;

    // The slot by name ("bodyLarge"), coloured plyxBlack; an unknown name gives bodyMedium, with a warning.
    Q_INVOKABLE plyx::ThemeTextStyle textStyle(const QString& slotName) const;
    // The slot with only its colour replaced.
    Q_INVOKABLE plyx::ThemeTextStyle recolored(const QString& slotName, const QColor& color) const;
    // Strictly less than: a height of exactly 670 is not small.
    Q_INVOKABLE static bool isSmallScreen(qreal height) { return height < 670; }
    // Tells set from unset for the optional colours; a configured colour, made by fromRgba, is
    // always valid.
    Q_INVOKABLE static bool isSet(const QColor& color) { return color.isValid(); }
    // Gives an unconfigured optional colour a fallback in one expression, e.g.
    // colorOr(Theme.dashboardBackground, Theme.dashboard).
    Q_INVOKABLE static QColor colorOr(const QColor& color, const QColor& fallback) {
        return color.isValid() ? color : fallback;
    }
    // Shade 50, 100, 200, ..., 900 of a colour's swatch; an invalid color for any other key.
    Q_INVOKABLE static QColor shade(const QColor& color, int key);
    // "assets/icon_close.svg" gives "qrc:/plyx_components/assets/icon_close.svg".
    Q_INVOKABLE static QString assetUrl(const QString& assetPath);
    // "assets/x.png" gives "image://plyx-asset/assets/x.png": the same picture, read by the module's own
    // provider (AssetImageProvider), which needs none of the image-format plug-ins for a PNG.
    Q_INVOKABLE static QString pictureUrl(const QString& assetPath);
    // The same picture with every painted pixel in `color` (source-in), tinted on the CPU by that provider:
    // "image://plyx-asset/tint/FF112233/assets/x.svg".
    Q_INVOKABLE static QString tintedPictureUrl(const QString& assetPath, const QColor& color);
    // The glyph text in the icon font for one of the module's icon code points (others are kept).
    Q_INVOKABLE static QString iconGlyph(int codePoint);
    // An assessment's question as escaped rich text, with the side label in place of "{side}".
    Q_INVOKABLE static QString richListText(const QString& sideLabel, bool isBilateral,
                                            const plyx::ThemeTextStyle& baseStyle,
                                            const plyx::ThemeTextStyle& sideStyle, const QString& text);

signals:
    // The single notify signal of every non-constant property, emitted at the end of each refresh,
    // even one that failed part way.
    void changed();

private:
    // Maps an unset optional colour to an invalid QColor, the convention isSet and colorOr rely
    // on.
    static QColor optional(const std::optional<ThemeColor>& color) {
        return color ? color->color() : QColor();
    }
    // Shared by the slot getters and textStyle; applies plyxBlack.
    [[nodiscard]] ThemeTextStyle slot(TextSlot slot) const;
    // Re-reads every value from m_container and emits changed; called only after follow has set a
    // non-null container.
    void refresh();

    // Not owned; nullptr when following nothing.
    state::ProviderContainer* m_container;
    // The listens made in follow; cleared when follow moves to another container.
    std::vector<state::Subscription> m_subscriptions;
    // The colour theme from the last read; ColorTheme's defaults before any.
    ColorTheme m_colors;
    // As configured, without the plyxBlack colouring slot() adds.
    TextTheme m_text;
    QString m_fontFamily;
    // Same value as primaryColorOf's fallback, so the primary looks the same before the first read
    // and after an unreadable text.
    quint32 m_primary = 0xFF3E66B9;
    // False until read, so the bar starts primary with white on it.
    bool m_isAppBarTransparent = false;
};

} // namespace plyx
