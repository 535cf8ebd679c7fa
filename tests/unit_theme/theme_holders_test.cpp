// The two theme holders through the state container: they rebuild when, and only when, the keys they
// watch change, so a configuration without "colors" keeps the colours and one without "theme" resets them.
#include <persistence/module_keys_manager.h>
#include <theme/color_theme.h>
#include <theme/text_theme.h>

#include <gtest/gtest.h>

using namespace plyx;
using Json = nlohmann::ordered_json;

namespace {
SharedJson json(const char* text) {
    return std::make_shared<const Json>(Json::parse(text));
}

class ThemeHolders : public ::testing::Test {
protected:
    void SetUp() override {
        m_subscriptions.push_back(
            container.listen(colorThemeNotifierProvider, [this](const ColorTheme&) { ++colorBuilds; }));
        m_subscriptions.push_back(
            container.listen(textThemeNotifierProvider, [this](const TextTheme&) { ++textBuilds; }));
    }
    void send(const ModuleKeysUpdate& update) {
        container.read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
    }
    ColorTheme colors() { return container.read(colorThemeNotifierProvider); }
    TextTheme text() { return container.read(textThemeNotifierProvider); }

    state::ProviderContainer container;
    int colorBuilds = 0;
    int textBuilds = 0;

private:
    std::vector<state::Subscription> m_subscriptions;
};
} // namespace

TEST_F(ThemeHolders, DefaultsBeforeAnyConfiguration) {
    EXPECT_EQ(colors(), ColorTheme{});
    EXPECT_EQ(text(), buildTextTheme(Json::object(), "Montserrat"));
    EXPECT_EQ(text()[TextSlot::bodyLarge].fontFamily, QStringLiteral("Montserrat"));
}

TEST_F(ThemeHolders, ResetVersusKeepAcrossConfigurationMessages) {
    ModuleKeysUpdate first;
    first.keys.colors =
        json(R"({"assessments": "#112233", "hide_drop_shadow": true, "cta_button_radius": 12})");
    first.keys.textStyles = json(R"({"body_large": {"size": 16, "weight": 700}})");
    send(first);
    EXPECT_EQ(colorBuilds, 1);
    EXPECT_EQ(textBuilds, 1);
    EXPECT_EQ(colors().assessments, ThemeColor::swatch(0xFF112233));
    EXPECT_TRUE(colors().hideDropShadow);
    EXPECT_EQ(text()[TextSlot::bodyLarge].fontSize, 16.0);

    // A "theme" without "colors" and "text_styles": both are kept, and neither holder is rebuilt.
    ModuleKeysUpdate keep;
    keep.keys.startingPage = QStringLiteral("assessments");
    keep.keys.primaryColor = QStringLiteral("#445566");
    send(keep);
    EXPECT_EQ(colorBuilds, 1);
    EXPECT_EQ(textBuilds, 1);
    EXPECT_TRUE(colors().hideDropShadow);
    EXPECT_EQ(colors().ctaButtonRadius, 12.0);
    EXPECT_EQ(text()[TextSlot::bodyLarge].fontWeight, 700);

    // The font family alone rebuilds the text theme, not the colours.
    ModuleKeysUpdate family;
    family.keys.fontFamily = QStringLiteral("Roboto");
    send(family);
    EXPECT_EQ(colorBuilds, 1);
    EXPECT_EQ(textBuilds, 2);
    for (const auto& info : textSlots())
        EXPECT_EQ(text()[info.slot].fontFamily, QStringLiteral("Roboto"));
    EXPECT_EQ(text()[TextSlot::bodyLarge].fontSize, 16.0);

    // No "theme": empty objects, so every field returns to its default (the family is kept).
    ModuleKeysUpdate reset;
    reset.keys.colors = json("{}");
    reset.keys.textStyles = json("{}");
    send(reset);
    EXPECT_EQ(colorBuilds, 2);
    EXPECT_EQ(textBuilds, 3);
    EXPECT_EQ(colors(), ColorTheme{});
    EXPECT_FALSE(colors().hideDropShadow);
    EXPECT_EQ(text(), buildTextTheme(Json::object(), "Roboto"));

    // A new object with the same content is a new value: the holders rebuild and tell their watchers.
    reset.keys.colors = json("{}");
    reset.keys.textStyles = json("{}");
    send(reset);
    EXPECT_EQ(colorBuilds, 3);
    EXPECT_EQ(textBuilds, 4);
}

TEST_F(ThemeHolders, ABadValueDoesNotBlankTheTheme) {
    ModuleKeysUpdate update;
    update.keys.colors =
        json(R"({"plyx_navy": "navy", "hide_drop_shadow": "yes", "assessments": "#112233"})");
    update.keys.textStyles = json(R"({"body_large": {"size": "16"}, "body_small": {"size": 11}})");
    send(update);
    EXPECT_EQ(colors().plyxNavy, ThemeColor::plain(0xFF172957));
    EXPECT_FALSE(colors().hideDropShadow);
    EXPECT_EQ(colors().assessments, ThemeColor::swatch(0xFF112233));
    EXPECT_EQ(text()[TextSlot::bodyLarge].fontSize, 14.0);
    EXPECT_EQ(text()[TextSlot::bodySmall].fontSize, 11.0);
}
