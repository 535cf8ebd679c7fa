// The fifteen slots, getTextStyle, the weight mapping and the family rule.
#include <theme/text_theme.h>

#include <gtest/gtest.h>

using namespace plyx;
using Json = nlohmann::ordered_json;

namespace {
// Defaults to the family the tests' themes are built with. No colour is set.
TextStyle style(std::optional<double> size, int weight,
                const QString& family = QStringLiteral("Montserrat")) {
    TextStyle s;
    s.fontFamily = family;
    s.fontSize = size;
    s.fontWeight = weight;
    return s;
}
} // namespace

// The table is in `textSlots()` order: each slot's camel-case name, snake_case JSON key and
// default size and weight.
TEST(TextTheme, FifteenDefaultSlotsInOrder) {
    const struct {
        TextSlot slot;
        const char* name;
        const char* key;
        double size;
        int weight;
    } expected[] = {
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
    };
    // An empty object applies no overrides, so every slot holds its default with the given family.
    const TextTheme theme = buildTextTheme(Json::object(), "Montserrat");
    // Asserting the count keeps the indexing of `textSlots()` below in range.
    ASSERT_EQ(std::size(expected), textSlots().size());
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& e = expected[i];
        EXPECT_EQ(textSlots()[i].slot, e.slot);
        EXPECT_EQ(textSlots()[i].name, e.name);
        EXPECT_EQ(textSlots()[i].key, e.key);
        EXPECT_EQ(theme[e.slot], style(e.size, e.weight)) << e.name;
        EXPECT_FALSE(theme[e.slot].color) << e.name;
        EXPECT_EQ(textSlotNamed(e.name), e.slot);
    }
    // An unknown name gives no slot rather than a fallback.
    EXPECT_EQ(textSlotNamed("bodyHuge"), std::nullopt);
    // These pairs share defaults: 24/800 for the first, 12/600 for the second.
    EXPECT_EQ(theme[TextSlot::headlineMedium], theme[TextSlot::displaySmall]);
    EXPECT_EQ(theme[TextSlot::labelMedium], theme[TextSlot::titleMedium]);
}

TEST(TextTheme, WeightMapping) {
    // Only multiples of 100 from 100 to 900 pass through; anything else, including 650, 0 and
    // negatives, falls back to 400.
    const std::pair<qint64, int> cases[] = {{100, 100}, {200, 200},  {300, 300},  {400, 400}, {500, 500},
                                            {600, 600}, {700, 700},  {800, 800},  {900, 900}, {650, 400},
                                            {0, 400},   {1000, 400}, {-100, 400}, {50, 400},  {1, 400}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(fontWeightFor(in), out) << in;
    EXPECT_EQ(getTextStyle(Json{{"weight", 650}}).fontWeight, 400);
    // Even the largest unsigned 64-bit weight falls back to 400 instead of throwing.
    EXPECT_EQ(getTextStyle(Json{{"weight", 18446744073709551615ull}}).fontWeight, 400);
    EXPECT_EQ(getTextStyle(Json::object()).fontWeight, 400);
}

TEST(TextTheme, GetTextStyleReadsOneEntry) {
    TextStyle sized;
    sized.fontSize = 16;
    sized.fontWeight = 700;
    // The entry's keys are "size", "weight" and "font". A missing weight reads as 400, a missing
    // size stays empty, and null counts as missing.
    EXPECT_EQ(getTextStyle(Json{{"size", 16}, {"weight", 700}}), sized); // no family until the theme sets one
    const TextStyle onlyWeight = getTextStyle(Json{{"weight", 300}});
    EXPECT_FALSE(onlyWeight.fontSize); // the size is left to the surrounding text
    EXPECT_EQ(onlyWeight.fontWeight, 300);
    EXPECT_EQ(getTextStyle(Json{{"font", "Roboto"}}).fontFamily, QStringLiteral("Roboto"));
    EXPECT_EQ(getTextStyle(Json{{"size", nullptr}, {"weight", nullptr}}), TextStyle{});
    // A non-object entry, a fractional or string size, a size outside the `int` range (2147483648
    // = 2³¹), a non-integer weight, or a non-string font all throw `std::invalid_argument`. A
    // weight that is an integer but out of range does not throw; it maps to 400 instead.
    for (const char* bad :
         {R"("big")", R"([])", R"({"size": 16.5})", R"({"size": "16"})", R"({"weight": 700.0})",
          R"({"weight": "bold"})", R"({"font": 3})", R"({"size": 2147483648})", R"({"size": -2147483649})",
          R"({"size": 18446744073709551615})"})
        EXPECT_THROW(getTextStyle(Json::parse(bad)), std::invalid_argument) << bad;
}

// A configured slot does not merge with its default: a missing size becomes empty, a missing
// weight becomes 400, and the family still comes from the theme.
TEST(TextTheme, AConfiguredSlotReplacesTheDefaultWhole) {
    const TextTheme theme = buildTextTheme(Json::parse(R"({
        "body_large": {"size": 16, "weight": 700},
        "title_large": {"weight": 300},
        "label_small": {}
    })"),
                                           "Montserrat");
    EXPECT_EQ(theme[TextSlot::bodyLarge], style(16, 700));
    EXPECT_EQ(theme[TextSlot::titleLarge], style(std::nullopt, 300)); // the default size 16 is gone too
    EXPECT_EQ(theme[TextSlot::labelSmall], style(std::nullopt, 400));
    EXPECT_EQ(theme[TextSlot::bodyMedium], style(12, 400));
}

TEST(TextTheme, EverySlotTakesTheKeysFontFamily) {
    // The family passed to `buildTextTheme` overrides any "font" in an entry.
    const TextTheme theme =
        buildTextTheme(Json{{"body_large", {{"size", 16}, {"font", "Comic"}}}}, QStringLiteral("Roboto"));
    for (const auto& info : textSlots())
        EXPECT_EQ(theme[info.slot].fontFamily, QStringLiteral("Roboto")) << info.name;
    EXPECT_EQ(theme[TextSlot::bodyLarge].fontSize, 16.0);
}

// A malformed entry keeps its slot's default; the other slots are read as usual.
TEST(TextTheme, MalformedEntriesKeepTheirDefault) {
    // Each bad entry throws while being read, and its slot keeps the default. The valid
    // `title_small` entry is read normally but whole, so it gets weight 400, not its default 800.
    // A size of 2³² is out of range, so `display_small` keeps its default too.
    const TextTheme theme = buildTextTheme(Json::parse(R"({
        "body_large": {"size": 16.5, "weight": 700},
        "body_small": "small",
        "label_large": {"weight": "bold"},
        "label_medium": {"font": false},
        "title_small": {"size": 20},
        "display_large": null,
        "display_small": {"size": 4294967296, "weight": 700}
    })"),
                                           "Montserrat");
    EXPECT_EQ(theme[TextSlot::bodyLarge], style(14, 400));
    EXPECT_EQ(theme[TextSlot::bodySmall], style(10, 400));
    EXPECT_EQ(theme[TextSlot::labelLarge], style(14, 600));
    EXPECT_EQ(theme[TextSlot::labelMedium], style(12, 600));
    EXPECT_EQ(theme[TextSlot::titleSmall], style(20, 400));
    EXPECT_EQ(theme[TextSlot::displayLarge], style(45, 800));
    EXPECT_EQ(theme[TextSlot::displaySmall], defaultTextStyle(TextSlot::displaySmall));
    // A non-object configuration is read as if it were empty.
    EXPECT_EQ(buildTextTheme(Json::array(), "Montserrat"), buildTextTheme(Json::object(), "Montserrat"));
}

TEST(TextTheme, ColoredRecoloursEverySlotOnly) {
    const TextTheme plain = buildTextTheme(Json::object(), "Montserrat");
    // `colored` sets the colour on every slot. Comparing with the colour reset to 0 shows that
    // nothing else changes.
    const TextTheme colored = plain.colored(0xFF4F4F4F);
    for (const auto& info : textSlots()) {
        EXPECT_EQ(colored[info.slot].color, 0xFF4F4F4Fu);
        EXPECT_EQ(colored[info.slot].withColor(0), plain[info.slot].withColor(0));
    }
}
