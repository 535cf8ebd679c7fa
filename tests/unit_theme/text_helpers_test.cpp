// The text and time helpers and the submission status.
#include <theme/text_helpers.h>
#include <utils/form_submission_status.h>

#include <gtest/gtest.h>

using namespace plyx;

namespace plyx {
// Declared in `plyx` so that googletest finds it by argument-dependent lookup and prints failing
// runs as quoted text plus style.
void PrintTo(const StyledRun& run, std::ostream* os) {
    *os << '"' << run.text.toStdString() << "\" " << run.style.toString().toStdString();
}
} // namespace plyx

namespace {
// The plain runs' style is weight 400 with no colour. The side label's style is weight 700
// coloured 0xFF3E66B9.
TextStyle base() {
    TextStyle s;
    s.fontWeight = 400;
    return s;
}
TextStyle side() {
    TextStyle s;
    s.fontWeight = 700;
    s.color = 0xFF3E66B9;
    return s;
}
} // namespace

// The match for `{side}` is exact and case-sensitive. A hit gives three parts (before,
// placeholder, rest), even when the before and rest parts are empty. No hit, including on an empty
// string, gives one part holding the whole text.
TEST(ControlledSplit, SplitsAroundTheFirstPlaceholderOnly) {
    const std::pair<QString, QStringList> cases[] = {
        {"Hold {side} knee", {"Hold ", "{side}", " knee"}},
        {"{side}", {"", "{side}", ""}},
        {"no placeholder", {"no placeholder"}},
        {"a {side} b {side} c", {"a ", "{side}", " b {side} c"}},
        {"", {""}},
        {"{Side} {sid}", {"{Side} {sid}"}},
    };
    for (const auto& [text, parts] : cases)
        EXPECT_EQ(StringExtension::controlledSplit(text), parts) << text.toStdString();
}

TEST(GenerateListText, PutsTheSideLabelInItsPlace) {
    // Builds an expected run from a literal and a style.
    const auto run = [](const char* text, const TextStyle& style) {
        return StyledRun{QString::fromUtf8(text), style};
    };
    // The placeholder becomes the side label with a leading space in the side style, then " Side"
    // in the base style. Without a placeholder, the side is appended only when `bilateral` is
    // true. An empty text before or after the placeholder makes no run, but a text that is wholly
    // empty still gives one empty run.
    const struct {
        QString sideLabel;
        bool bilateral;
        QString text;
        QList<StyledRun> runs;
    } cases[] = {
        {"Left",
         false,
         "Stand on {side} leg",
         {run("Stand on ", base()), run(" Left", side()), run(" Side", base()), run(" leg", base())}},
        {"Left",
         true,
         "Stand on {side} leg",
         {run("Stand on ", base()), run(" Left", side()), run(" Side", base()), run(" leg", base())}},
        {"Right", true, "Balance", {run("Balance", base()), run(" Right", side()), run(" Side", base())}},
        {"Right", false, "Balance", {run("Balance", base())}},
        {"Left", false, "{side} first", {run(" Left", side()), run(" Side", base()), run(" first", base())}},
        {"", false, "", {run("", base())}},
        {"", true, "", {run("", base()), run(" ", side()), run(" Side", base())}},
        {"Left", false, "{side}", {run(" Left", side()), run(" Side", base())}},
        // A second placeholder stays in the rest, and that whole rest is shown as a second side label.
        {"Left",
         false,
         "a {side} b {side} c",
         {run("a ", base()), run(" Left", side()), run(" Side", base()), run(" Left", side()),
          run(" Side", base())}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(generateListText(c.sideLabel, c.bilateral, base(), side(), c.text), c.runs)
            << c.text.toStdString();
}

TEST(GenerateListText, RichTextShowsBackendTextAsItIs) {
    const QString html =
        toRichText(generateListText("L<R", false, base(), side(), "a < b && c {side}</span>"));
    for (const char* escaped :
         {">a &lt; b &amp;&amp; c </span>", "> L&lt;R</span>", "> Side</span>", ">&lt;/span&gt;</span>"})
        EXPECT_TRUE(html.contains(QString::fromLatin1(escaped))) << escaped << " in " << html.toStdString();
    // There are four runs ("a < b && c ", " L<R", " Side" and the rest "</span>"), each wrapped in
    // one span.
    EXPECT_EQ(html.count("<span"), 4);
    EXPECT_EQ(html.count("</span>"), 4); // the backend's "</span>" is text, not markup
    // The side colour 0xFF3E66B9 is written as rgba(62, 102, 185, 1): 0x3E = 62, 0x66 = 102, 0xB9
    // = 185, with alpha 0xFF = 1.
    EXPECT_TRUE(html.contains("color: rgba(62, 102, 185, 1)"));
    EXPECT_TRUE(html.contains("white-space: pre-wrap")); // two spaces before the side stay two
}

// The directions repeat the question as plain text: its side reads as the question's runs read, and a text
// without a placeholder gets no side appended (the question shows that one).
TEST(FillInSide, ReadsAsTheQuestionsRunsWithoutAppendingASide) {
    // The placeholder becomes " " + label + " Side". With an empty label, "Hold {side} knee" gives
    // "Hold " + " " + " Side" + " knee", which has three spaces before "Side". After the first
    // placeholder, the rest of the text is replaced by a second " Left Side". Markup around the
    // placeholder is left as it is.
    const struct {
        QString sideLabel;
        QString text;
        QString filled;
    } cases[] = {
        {"Left", "How does your {side} shoulder feel?", "How does your  Left Side shoulder feel?"},
        {"Right", "{side} first", " Right Side first"},
        {"", "Hold {side} knee", "Hold   Side knee"},
        {"Left", "Balance", "Balance"},
        {"Left", "", ""},
        {"Left", "a {side} b {side} c", "a  Left Side Left Side"},
        {"Left", "<b>{side}</b>", "<b> Left Side</b>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fillInSide(c.sideLabel, c.text), c.filled) << c.text.toStdString();
}

TEST(Capitalisation, ToCapitalizedAndToTitleCase) {
    // `toCapitalized` uppercases the first character and lowercases the others. "ß" uppercases to
    // the two characters "SS", and a leading space means nothing is uppercased.
    const std::pair<QString, QString> capitalized[] = {{"", ""},       {"a", "A"},       {"hELLO", "Hello"},
                                                       {"USA", "Usa"}, {"élan", "Élan"}, {"ßx", "SSx"},
                                                       {" a", " a"}};
    for (const auto& [in, out] : capitalized)
        EXPECT_EQ(StringExtension::toCapitalized(in), out) << in.toStdString();
    // `toTitleCase` splits on spaces only: runs of spaces collapse to one, edge spaces stay, and
    // tabs and newlines do not start a new word. So "a\tb c\nd" becomes "A\tb C\nd".
    const std::pair<QString, QString> title[] = {{"hip   FLEXOR stretch", "Hip Flexor Stretch"},
                                                 {" lunge ", " Lunge "},
                                                 {"", ""},
                                                 {"a\tb c\nd", "A\tb C\nd"},
                                                 {"   ", " "},
                                                 {"one", "One"}};
    for (const auto& [in, out] : title)
        EXPECT_EQ(StringExtension::toTitleCase(in), out) << in.toStdString();
}

TEST(MinutesFormat, MinutesColonTwoDigitSeconds) {
    // The result is minutes, a colon, then two-digit seconds. Minutes do not roll into hours (3600
    // gives "60:00"), 65 gives "1:05", and negative input gives "0:00".
    const std::pair<qint64, const char*> cases[] = {{0, "0:00"},     {5, "0:05"},     {59, "0:59"},
                                                    {60, "1:00"},    {65, "1:05"},    {600, "10:00"},
                                                    {3599, "59:59"}, {3600, "60:00"}, {-5, "0:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(IntSeconds::toMinutesFormat(seconds), QString::fromLatin1(text)) << seconds;
}

TEST(BreakLines, JoinsLabelsOnePerLine) {
    // An empty list reads "None". Two empty labels still join to a single newline.
    EXPECT_EQ(addBreakLinesToList({}), "None");
    EXPECT_EQ(addBreakLinesToList({"Mat"}), "Mat");
    EXPECT_EQ(addBreakLinesToList({"Mat", "Band"}), "Mat\nBand");
    EXPECT_EQ(addBreakLinesToList({"", ""}), "\n");
}

// Backend texts are cut before layout at kShownTextLimit characters, the last being an ellipsis, and a cut
// never splits a surrogate pair; shorter texts pass unchanged.
TEST(ShownText, CutsLongTextsAtTheLimit) {
    const QString ellipsis(QChar(0x2026));
    const QString atLimit(kShownTextLimit, QLatin1Char('a'));
    // A text of exactly the limit, and a null string, pass through unchanged.
    EXPECT_EQ(shownText(atLimit), atLimit);
    EXPECT_EQ(shownText(QString()), QString());

    const QString megabyte(1024 * 1024, QLatin1Char('W'));
    const QString cut = shownText(megabyte);
    EXPECT_EQ(cut.size(), kShownTextLimit);
    EXPECT_EQ(cut, QString(kShownTextLimit - 1, QLatin1Char('W')) + ellipsis);
    // One character over the limit keeps the first `kShownTextLimit` − 1 characters and adds the
    // ellipsis.
    EXPECT_EQ(shownText(atLimit + QLatin1Char('b')), atLimit.left(kShownTextLimit - 1) + ellipsis);

    // A pair (U+1F600) that would be cut in its middle goes whole; one that ends at the cut stays.
    const QString pair = QString::fromUcs4(U"\U0001F600");
    // The pair sits at indices limit − 2 and limit − 1. Keeping limit − 1 characters would split
    // it, so it is dropped, and the result is limit − 2 'a's plus the ellipsis: one character
    // under the limit.
    const QString straddling = QString(kShownTextLimit - 2, QLatin1Char('a')) + pair + QStringLiteral("tail");
    EXPECT_EQ(shownText(straddling), QString(kShownTextLimit - 2, QLatin1Char('a')) + ellipsis);
    // Here the pair sits at limit − 3 and limit − 2, inside the kept part, so it stays whole and
    // the result reaches the limit exactly.
    const QString fitting = QString(kShownTextLimit - 3, QLatin1Char('a')) + pair + QStringLiteral("tail");
    EXPECT_EQ(shownText(fitting), fitting.left(kShownTextLimit - 1) + ellipsis);
    EXPECT_TRUE(shownText(fitting).at(kShownTextLimit - 2).isLowSurrogate());

    // `shownTexts` applies the cut to each element independently.
    EXPECT_EQ(shownTexts({QStringLiteral("Mat"), megabyte}), (QStringList{QStringLiteral("Mat"), cut}));
}

TEST(FormSubmissionStatusText, PrintsTypeDotValue) {
    // Each value prints as the enum name, a dot, and the value name.
    EXPECT_EQ(toString(FormSubmissionStatus::initial), "FormSubmissionStatus.initial");
    EXPECT_EQ(toString(FormSubmissionStatus::inProgress), "FormSubmissionStatus.inProgress");
    EXPECT_EQ(toString(FormSubmissionStatus::success), "FormSubmissionStatus.success");
    EXPECT_EQ(toString(FormSubmissionStatus::failure), "FormSubmissionStatus.failure");
    // Also fixes the declared order of the values.
    EXPECT_LT(static_cast<int>(FormSubmissionStatus::initial),
              static_cast<int>(FormSubmissionStatus::inProgress));
    EXPECT_LT(static_cast<int>(FormSubmissionStatus::success),
              static_cast<int>(FormSubmissionStatus::failure));
}
