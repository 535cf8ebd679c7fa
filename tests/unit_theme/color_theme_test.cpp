// fromHex, the swatch shades and reading the "colors" object.
#include <theme/color_theme.h>
#include <utils/color_conversion.h>
#include <utils/hex_color.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace plyx;
using Json = nlohmann::ordered_json;

TEST(FromHex, ReadsTheTextInItsOwnOrderOfSteps) {
    // The cases fix the order of steps. First, "ff" is put in front when the text, "#" included,
    // is 6 or 7 characters long. Then the "#" is dropped and the hex is read. So "#12345" becomes
    // "ff12345" = 0x0FF12345, while "12#34567" is 8 long, gets no "ff" and reads 0x01234567.
    // "ffff3E66B9" is 10 long and keeps its low 32 bits, 0xFF3E66B9.
    const struct {
        const char* text;
        quint32 argb;
    } cases[] = {
        {"#3E66B9", 0xFF3E66B9},
        {"3E66B9", 0xFF3E66B9},
        {"#3e66b9", 0xFF3E66B9},
        {"#803E66B9", 0x803E66B9},
        {"803E66B9", 0x803E66B9},
        {"#abc", 0x00000ABC},
        {"abc", 0x00000ABC},
        {"0", 0},                // short forms are plain numbers
        {"1234567", 0xF1234567}, // seven characters get "ff" too
        {"#12345", 0x0FF12345},  // six characters with "#": "ff" first
        {"3E#66B9", 0xFF3E66B9}, // the "#" may stand anywhere
        {"12#34567", 0x01234567},
        {"ffff3E66B9", 0xFF3E66B9},
        {"123456789abcdef0123", 0xCDEF0123u}, // only the low 32 bits stay
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexColor::fromHex(QString::fromLatin1(c.text)), c.argb) << c.text;
}

// Only hex digits and a single "#" are accepted. Whitespace, a sign, a "0x" prefix, a second "#"
// and a trailing newline are all refused, and so is text that is empty once the "#" is dropped.
TEST(FromHex, RejectsEverythingThatIsNotHexDigits) {
    for (const char* bad : {"", "#", "blue", "#12345G", " 3E66B9", "3E66B9 ", "0x3E66B9", "+3E66B9",
                            "+3E66B9A", "-1", "##3E66B9", "#3E 66B9", "3E66B9\n"})
        EXPECT_THROW(HexColor::fromHex(QString::fromLatin1(bad)), std::invalid_argument) << '"' << bad << '"';
    // Digits outside ASCII are refused too, even though Unicode classes the full-width three as a
    // digit.
    EXPECT_THROW(HexColor::fromHex(QStringLiteral("３E66B9")), std::invalid_argument); // a full-width digit
}

// Index 5 of each list is shade 500, which equals the colour itself. Lighter shades move each
// channel toward 255: shade 100 of blue 185 is 185 + (255 − 185) × 0.4 = 213 (0xD5). Darker shades
// scale toward 0: shade 700 of blue 185 is 185 × 0.8 = 148 (0x94), and shade 700 of white is 255 ×
// 0.8 = 204 (0xCC).
TEST(ToMaterialColor, ShadesMixTowardsWhiteAndBlack) {
    const struct {
        quint32 color;
        std::array<quint32, 10> shades;
    } cases[] = {
        // Shade 50 of blue 185 rounds 31.5 up to 32.
        {0xFF3E66B9,
         {0xFF95ABD9, 0xFF8BA3D5, 0xFF7894CE, 0xFF6585C7, 0xFF5175C0, 0xFF3E66B9, 0xFF385CA6, 0xFF325294,
          0xFF2B4781, 0xFF253D6F}},
        // The alpha of the colour plays no part in the shades, which are all opaque.
        {0x80102030,
         {0xFF7C848D, 0xFF707983, 0xFF58636E, 0xFF404D59, 0xFF283645, 0xFF102030, 0xFF0E1D2B, 0xFF0D1A26,
          0xFF0B1622, 0xFF0A131D}},
        // The strengths are computed in double precision: 255 x (0.5 - 0.4) is just under 25.5.
        {0xFF000000,
         {0xFF737373, 0xFF666666, 0xFF4D4D4D, 0xFF333333, 0xFF191919, 0xFF000000, 0xFF000000, 0xFF000000,
          0xFF000000, 0xFF000000}},
        {0xFFFFFFFF,
         {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFE5E5E5, 0xFFCCCCCC,
          0xFFB2B2B2, 0xFF999999}},
    };
    for (const auto& c : cases) {
        const MaterialColor swatch = ColorConversion::toMaterialColor(c.color);
        // value keeps the input exactly, alpha included, even though the shades are all opaque.
        EXPECT_EQ(swatch.value, c.color);
        for (std::size_t i = 0; i < 10; ++i)
            EXPECT_EQ(swatch.shade(MaterialColor::kShadeKeys[i]), c.shades[i])
                << std::hex << c.color << " shade " << std::dec << MaterialColor::kShadeKeys[i];
    }
    // 450 is not one of kShadeKeys, so shade throws rather than blending between neighbours.
    EXPECT_THROW((void)ColorConversion::toMaterialColor(0).shade(450), std::out_of_range);
}

TEST(ColorThemeReading, NoColorsGiveEveryDefault) {
    const ColorTheme theme = buildColorTheme(Json::object());
    EXPECT_EQ(theme, ColorTheme{});
    // These checks fix actual default values, because comparing with ColorTheme{} alone would
    // still pass if the defaults changed.
    EXPECT_EQ(theme.plyxBeige, ThemeColor::plain(0xFFF9F7F4));
    EXPECT_EQ(theme.session, ThemeColor::plain(0xFFF58E65));
    EXPECT_EQ(theme.successState, ThemeColor::plain(0xFF43BE4D));
    EXPECT_FALSE(theme.hideDropShadow);
    EXPECT_FALSE(theme.showAssessmentPreviewCloseIcon);
    // ctaButtonRadius and the optional colours start empty, not at zero or black.
    EXPECT_FALSE(theme.ctaButtonRadius);
    EXPECT_FALSE(theme.sessionWorkoutCountdown);
    // A null JSON value, and not only an empty object, gives the defaults.
    EXPECT_EQ(buildColorTheme(Json()), ColorTheme{});
}

TEST(ColorThemeReading, EveryKeySetsItsField) {
    // Each key gets a distinct number, from 1 to 39, so a key read into the wrong field is caught.
    // The unknown last key must be ignored without failing the read.
    const Json colors = Json::parse(R"({
        "plyx_beige": "#000001", "plyx_navy": "#000002", "plyx_black": "#000003", "plyx_grey": "#000004",
        "prescriptions": "#000005", "prescriptions_light": "#000006", "assessments": "#000007",
        "assessments_light": "#000008", "session_builder": "#000009", "session_builder_light": "#00000A",
        "icons_color": "#00000B", "hide_drop_shadow": true, "show_assessment_preview_close_icon": true,
        "dashboard": "#00000C", "dashboard_light": "#00000D", "health_score": "#00000E",
        "health_score_light": "#00000F", "success_state": "#000010", "health_score_background": "#000011",
        "prescriptions_background": "#000012", "dashboard_background": "#000013",
        "dashboard_items_background": "#000014", "dashboard_icons_color": "#000015",
        "slider_input_color": "#000016", "slider_input_background_color": "#000017",
        "slider_input_icon_color": "#000018", "cta_button_radius": 12, "cta_button_deactivated": "#000019",
        "cta_button_activated": "#00001A", "assessments_items_background": "#00001B",
        "assessments_background": "#00001C", "assessment_input_button_activated": "#00001D",
        "assessment_input_button_deactivated": "#00001E", "assessment_input_dropdown_activated": "#00001F",
        "assessment_input_dropdown_deactivated": "#000020", "assessment_complete_background": "#000021",
        "assessment_label_medium": "#000022", "sessions_background": "#000023",
        "sessions_items_background": "#000024", "session_preview_info_box_background": "#000025",
        "session_workout_background": "#000026", "session_workout_countdown": "#000027",
        "another_products_colour": "#FFFFFF"
    })");
    const ColorTheme t = buildColorTheme(colors);
    // Six-digit text gains an "ff" alpha, hence the 0xFF000000 mask. Every configured colour comes
    // back as a swatch, not as a plain colour.
    const auto sw = [](quint32 n) { return ThemeColor::swatch(0xFF000000u | n); };
    const std::vector<std::pair<ThemeColor, quint32>> required = {
        {t.plyxBeige, 1},       {t.plyxNavy, 2},           {t.plyxBlack, 3},         {t.plyxGrey, 4},
        {t.prescriptions, 5},   {t.prescriptionsLight, 6}, {t.assessments, 7},       {t.assessmentsLight, 8},
        {t.session, 9},         {t.sessionLight, 10},      {t.iconsColor, 11},       {t.dashboard, 12},
        {t.dashboardLight, 13}, {t.healthScore, 14},       {t.healthScoreLight, 15}, {t.successState, 16}};
    for (const auto& [field, n] : required)
        EXPECT_EQ(field, sw(n)) << n;
    // These fields hold a value only because their key was given. Comparing them as std::optional
    // makes an empty field fail.
    const std::vector<std::pair<std::optional<ThemeColor>, quint32>> optional = {
        {t.healthScoreBackground, 17},
        {t.prescriptionsBackground, 18},
        {t.dashboardBackground, 19},
        {t.dashboardItemsBackground, 20},
        {t.dashboardIconsColor, 21},
        {t.sliderInputColor, 22},
        {t.sliderInputBackgroundColor, 23},
        {t.sliderInputIconColor, 24},
        {t.ctaButtonDeactivated, 25},
        {t.ctaButtonActivated, 26},
        {t.assessmentsItemsBackground, 27},
        {t.assessmentsBackground, 28},
        {t.assessmentInputButtonActivated, 29},
        {t.assessmentInputButtonDeactivated, 30},
        {t.assessmentInputDropdownActivated, 31},
        {t.assessmentInputDropdownDeactivated, 32},
        {t.assessmentCompleteBackground, 33},
        {t.assessmentLabelMedium, 34},
        {t.sessionsBackground, 35},
        {t.sessionsItemsBackground, 36},
        {t.sessionPreviewInfoBoxBackground, 37},
        {t.sessionWorkoutBackground, 38},
        {t.sessionWorkoutCountdown, 39}};
    for (const auto& [field, n] : optional)
        EXPECT_EQ(field, std::optional(sw(n))) << n;
    EXPECT_TRUE(t.hideDropShadow);
    EXPECT_TRUE(t.showAssessmentPreviewCloseIcon);
    // The integer 12 in the JSON is read as the double 12.0.
    EXPECT_EQ(t.ctaButtonRadius, 12.0);
}

TEST(ColorThemeReading, AConfiguredColourIsASwatchAndLeavesItsNeighbours) {
    // "112233" has no "#" and still parses. The double 12.5 is kept as it is.
    const ColorTheme t = buildColorTheme(Json{{"assessments", "112233"}, {"cta_button_radius", 12.5}});
    EXPECT_EQ(t.assessments, ThemeColor::swatch(0xFF112233));
    EXPECT_NE(t.assessments, ThemeColor::plain(0xFF112233)); // a swatch is not the plain colour
    EXPECT_EQ(t.assessments.shades().shade(500), 0xFF112233u);
    // Setting assessments leaves assessmentsLight at its plain default, 0xFFE7EBF4; nothing is
    // derived from the new colour.
    EXPECT_EQ(t.assessmentsLight, ThemeColor::plain(0xFFE7EBF4));
    EXPECT_EQ(t.ctaButtonRadius, 12.5);
    EXPECT_NE(t, ColorTheme{});
    // The hash also differs, so the changed fields feed into it.
    EXPECT_NE(std::hash<ColorTheme>{}(t), std::hash<ColorTheme>{}(ColorTheme{}));
}

// A bad value falls back to its field's default; the rest of the theme is read as usual.
TEST(ColorThemeReading, BadValuesFallBackFieldByField) {
    // Each bad value is wrong in its own way: a colour name, a number given for a colour, a string
    // or a number given for a flag, a string given for the radius, non-hex digits, and null.
    const Json colors = Json::parse(R"({
        "plyx_navy": "navy", "plyx_black": 42, "assessments": "#112233",
        "hide_drop_shadow": "true", "show_assessment_preview_close_icon": 1, "cta_button_radius": "12",
        "cta_button_activated": "#GGGGGG", "cta_button_deactivated": "#445566", "success_state": null
    })");
    const ColorTheme t = buildColorTheme(colors);
    EXPECT_EQ(t.plyxNavy, ThemeColor::plain(0xFF172957));
    EXPECT_EQ(t.plyxBlack, ThemeColor::plain(0xFF4F4F4F));
    EXPECT_FALSE(t.hideDropShadow);
    EXPECT_FALSE(t.showAssessmentPreviewCloseIcon);
    EXPECT_FALSE(t.ctaButtonRadius);
    // A bad optional colour stays empty rather than taking any default.
    EXPECT_FALSE(t.ctaButtonActivated);
    EXPECT_EQ(t.successState, ThemeColor::plain(0xFF43BE4D));
    // Good values next to bad ones are still read, so one bad key does not throw away the rest of
    // the object.
    EXPECT_EQ(t.assessments, ThemeColor::swatch(0xFF112233));
    EXPECT_EQ(t.ctaButtonDeactivated, ThemeColor::swatch(0xFF445566));
    // A JSON array where the object belongs gives the full default theme rather than an exception.
    EXPECT_EQ(buildColorTheme(Json::array({1, 2})), ColorTheme{});
}

TEST(ColorThemeReading, PrintsEveryFieldByName) {
    ColorTheme t;
    t.assessments = ThemeColor::swatch(0xFF112233);
    t.ctaButtonRadius = 12;
    // Plain colours print as Color(0x…) in lower-case hex and swatches as MaterialColor(primary
    // value: …). Flags print as true or false, the radius prints with one decimal, and empty
    // optionals print as null. The output runs from plyxBeige to sessionWorkoutCountdown.
    const QString text = t.toString();
    EXPECT_TRUE(text.startsWith("ColorTheme(plyxBeige: Color(0xfff9f7f4), plyxNavy: Color(0xff172957), "));
    EXPECT_TRUE(text.contains(", assessments: MaterialColor(primary value: Color(0xff112233)), "));
    EXPECT_TRUE(text.contains(", hideDropShadow: false, "));
    EXPECT_TRUE(text.contains(", ctaButtonRadius: 12.0, "));
    EXPECT_TRUE(text.endsWith(", sessionWorkoutCountdown: null)"));
    // 16 required colours, 23 optional colours, two flags and the radius make 42 fields, so there
    // are 41 separators, as long as no printed value itself contains ", ".
    EXPECT_EQ(text.count(", ") + 1, 42);
}
