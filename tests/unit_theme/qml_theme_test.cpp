// The Theme singleton as QML reads it, fed from the engine's container.
#include <persistence/module_keys_manager.h>
#include <plyx/testing/module_context.h>
#include <theme/qml_theme.h>

#include <gtest/gtest.h>

#include <QFont>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

using namespace plyx;
using Json = nlohmann::ordered_json;

// Links the statically built components plugin into the test binary so that the probe's `import
// Plyx.Components` can resolve and the `Theme` singleton is reachable from QML.
Q_IMPORT_QML_PLUGIN(Plyx_ComponentsPlugin)

namespace {
// Each property binds one `Theme` member or call, and the tests read the bound values back through
// `get`. The tests send no update before checking defaults, and read the same probe again after
// `send`, so the bindings are expected to follow `Theme` as it changes. The 669 and 670 pair
// probes the boundary of `isSmallScreen`: 669 is small, 670 is not.
const char* kProbe = R"(
import QtQuick
import Plyx.Components
QtObject {
    property color assessments: Theme.assessments
    property color plyxBlack: Theme.plyxBlack
    property bool activatedIsSet: Theme.isSet(Theme.ctaButtonActivated)
    property color filled: Theme.filledButtonBackground
    property color filledDisabled: Theme.filledButtonDisabledBackground
    property var ctaRadius: Theme.ctaButtonRadius
    property real buttonRadius: Theme.buttonRadius
    property real elevation: Theme.filledButtonElevation
    property bool hide: Theme.hideDropShadow
    property color appBar: Theme.appBarBackground
    property color appBarForeground: Theme.appBarForeground
    property color titleColor: Theme.appBarTitleStyle.color
    property font body: Theme.bodyLarge.font
    property color bodyColor: Theme.bodyLarge.color
    property font label: Theme.filledButtonLabelStyle.font
    property color labelColor: Theme.filledButtonLabelStyle.color
    property color recolored: Theme.recolored("titleLarge", "#123456").color
    property int recoloredSize: Theme.recolored("titleLarge", "#123456").pixelSize
    property bool smallAt669: Theme.isSmallScreen(669)
    property bool smallAt670: Theme.isSmallScreen(670)
    property real small: Theme.kSmallBorderRadiusCircular
    property real medium: Theme.kMediumBorderRadiusCircular
    property real big: Theme.kBigBorderRadiusCircular
    property color cardShadow: Theme.cardShadowColor
    property color buttonShadow: Theme.roundButtonShadowColor
    property color shade900: Theme.shade("#3E66B9", 900)
    property string closeIcon: Theme.assetUrl("assets/icon_close.svg")
    property string rich: Theme.richListText("Left", false, Theme.bodyLarge, Theme.labelLarge, "1 < 2 {side}")
}
)";

// Every test gets a fresh engine, module context and probe, so an update sent in one test cannot
// leak into the next.
class QmlTheme : public ::testing::Test {
protected:
    void SetUp() override {
        // `qrc:/qt/qml` is the resource prefix where Qt places QML modules embedded with the
        // build, so the engine finds `Plyx.Components` there.
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(engine.get());
        // The `file:` URL only gives the inline source a base for resolving relative URLs; no file
        // is read from disk.
        component.setData(kProbe, QUrl(QStringLiteral("file:///plyx_theme_probe.qml")));
        probe.reset(component.create());
        // Stops `SetUp` when creation fails and prints the QML compile errors; otherwise `get`
        // would dereference a null probe.
        ASSERT_TRUE(probe) << component.errorString().toStdString();
    }
    void TearDown() override {
        // What QML made goes first, then the engine, then the module's context.
        probe.reset();
        // Members would otherwise be destroyed in reverse declaration order: probe, then context,
        // then engine. The explicit resets make the engine go before the context instead.
        engine.reset();
        context.reset();
    }
    // An unknown property name yields an invalid `QVariant`.
    QVariant get(const char* name) const { return probe->property(name); }
    // `QColor::rgba` packs as 0xAARRGGBB, so for example 0xFF3E66B9 is opaque red 0x3E, green
    // 0x66, blue 0xB9.
    quint32 rgba(const char* name) const { return get(name).value<QColor>().rgba(); }
    void send(const ModuleKeysUpdate& update) {
        // Pushes the keys into the module keys manager held by the context's container, which is
        // the source `Theme` reads from.
        context->container().read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
    }

    // Must be declared before `context`, whose initialiser dereferences `engine`. Members are
    // initialised in declaration order.
    std::unique_ptr<QQmlEngine> engine = std::make_unique<QQmlEngine>();
    std::unique_ptr<plyx::testing::ModuleContext> context =
        std::make_unique<plyx::testing::ModuleContext>(*engine);
    std::unique_ptr<QObject> probe;
};
} // namespace

// Checks the values `Theme` exposes when no keys update has been sent.
TEST_F(QmlTheme, DefaultTheme) {
    EXPECT_EQ(rgba("assessments"), 0xFF3E66B9u);
    EXPECT_FALSE(get("activatedIsSet").toBool());
    EXPECT_EQ(rgba("filled"), 0xFF3E66B9u); // the primary colour when no activated colour is set
    EXPECT_EQ(rgba("filledDisabled"), 0x1F000000u);
    // With no CTA radius configured, `ctaButtonRadius` reaches QML as undefined, while
    // `buttonRadius` still has the fallback of 50.
    EXPECT_FALSE(get("ctaRadius").isValid());
    EXPECT_EQ(get("buttonRadius").toReal(), 50);
    EXPECT_EQ(get("elevation").toReal(), 6);
    EXPECT_EQ(rgba("appBar"), 0xFF3E66B9u);
    EXPECT_EQ(rgba("appBarForeground"), 0xFFFFFFFFu);
    EXPECT_EQ(rgba("titleColor"), 0xFFFFFFFFu);

    const QFont body = get("body").value<QFont>();
    // Montserrat, 14 px and normal weight are the body_large default of size 14 and weight 400.
    EXPECT_EQ(body.family(), QStringLiteral("Montserrat"));
    EXPECT_EQ(body.pixelSize(), 14);
    EXPECT_EQ(body.weight(), QFont::Normal);
    EXPECT_EQ(rgba("bodyColor"), 0xFF4F4F4Fu); // the application's text theme is coloured plyxBlack
    const QFont label = get("label").value<QFont>();
    EXPECT_EQ(label.pixelSize(), 14);
    EXPECT_EQ(label.weight(), QFont::DemiBold);
    EXPECT_EQ(rgba("labelColor"), 0xFFFFFFFFu);
    // `recolored` changes only the colour: the title_large default size of 16 px is kept.
    EXPECT_EQ(rgba("recolored"), 0xFF123456u);
    EXPECT_EQ(get("recoloredSize").toInt(), 16);

    EXPECT_TRUE(get("smallAt669").toBool());
    EXPECT_FALSE(get("smallAt670").toBool());
    EXPECT_EQ(get("small").toReal(), 10);
    EXPECT_EQ(get("medium").toReal(), 20);
    EXPECT_EQ(get("big").toReal(), 50);
    EXPECT_EQ(rgba("cardShadow"), 0x29000000u);
    EXPECT_EQ(rgba("buttonShadow"), 0x14000000u);
    EXPECT_EQ(rgba("shade900"), 0xFF253D6Fu);
    // `assetUrl` prefixes the given relative path with `qrc:/plyx_components/`.
    EXPECT_EQ(get("closeIcon").toString(), QStringLiteral("qrc:/plyx_components/assets/icon_close.svg"));
    // The rich text escapes `<` as `&lt;`. The run before the `{side}` placeholder, including its
    // trailing space, closes its own span.
    EXPECT_TRUE(get("rich").toString().contains(QStringLiteral(">1 &lt; 2 </span>")));
}

// A single update covers colours, text styles, app bar transparency, primary colour and font
// family, and every probed value must follow it.
TEST_F(QmlTheme, FollowsEveryConfiguration) {
    ModuleKeysUpdate update;
    update.keys.colors = std::make_shared<const Json>(Json::parse(R"({
        "assessments": "#112233", "plyx_black": "#000000", "cta_button_radius": 12, "hide_drop_shadow": true,
        "cta_button_activated": "#AA0000", "cta_button_deactivated": "#00AA00"})"));
    update.keys.textStyles =
        std::make_shared<const Json>(Json::parse(R"({"body_large": {"size": 18, "weight": 800}})"));
    update.keys.isAppBarTransparent = true;
    update.keys.primaryColor = QStringLiteral("#445566");
    update.keys.fontFamily = QStringLiteral("Roboto");
    send(update);

    EXPECT_EQ(rgba("assessments"), 0xFF112233u);
    EXPECT_TRUE(get("activatedIsSet").toBool());
    // Once `cta_button_activated` is set, filled buttons use it; `cta_button_deactivated` becomes
    // the disabled background.
    EXPECT_EQ(rgba("filled"), 0xFFAA0000u);
    EXPECT_EQ(rgba("filledDisabled"), 0xFF00AA00u);
    // The configured CTA radius of 12 also replaces the `buttonRadius` fallback of 50.
    EXPECT_EQ(get("ctaRadius").toReal(), 12);
    EXPECT_EQ(get("buttonRadius").toReal(), 12);
    // `hide_drop_shadow` true brings the filled button elevation from 6 down to 0.
    EXPECT_EQ(get("elevation").toReal(), 0);
    EXPECT_TRUE(get("hide").toBool());
    // A transparent app bar gets a fully transparent background, and the primary colour #445566
    // moves to its foreground and title.
    EXPECT_EQ(rgba("appBar"), 0x00000000u);
    EXPECT_EQ(rgba("appBarForeground"), 0xFF445566u);
    EXPECT_EQ(rgba("titleColor"), 0xFF445566u);
    const QFont body = get("body").value<QFont>();
    // The family comes from the update's `fontFamily` key. Weight 800 from the body_large entry
    // maps to `QFont::ExtraBold`.
    EXPECT_EQ(body.family(), QStringLiteral("Roboto"));
    EXPECT_EQ(body.pixelSize(), 18);
    EXPECT_EQ(body.weight(), QFont::ExtraBold);
    // The body colour follows the configured `plyx_black` of #000000.
    EXPECT_EQ(rgba("bodyColor"), 0xFF000000u);
}
