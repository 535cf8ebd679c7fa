/*
 * Checks the plain rules behind the assessment inputs: which input kind a type index selects, and
 * how video durations and slider positions become answers or value indices. It also checks the
 * QVariant forms QML receives for no answer and for large ids, and the layout chosen from the
 * window height. The tests are driven by tables of cases. Only one test goes through an
 * AssessmentInputRules instance; the others call the free functions directly.
 */
#include "features/assessment/presentation/inputs/assessment_input_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace plyx::assessment_inputs {
namespace {

// Builds a choice whose description is "Choice " followed by its value text.
api::AvailableAssessmentValue choice(qint64 id, const QString& value) {
    api::AvailableAssessmentValue made;
    made.id = id;
    made.value = value;
    made.description = QStringLiteral("Choice ") + value;
    return made;
}

// Three choices with ids 1 to 3. The discrete positions 1, 2 and 3 select low, mid and high.
const QList<api::AvailableAssessmentValue> kThree{choice(1, "low"), choice(2, "mid"), choice(3, "high")};

// Only 0, 1 and 2 select their own kinds. Every other index, including -1 and INT_MAX, falls back
// to the discrete slider.
TEST(AssessmentInputRules, TypeIndexPicksTheKindAndEveryOtherIndexIsTheDiscreteSlider) {
    const struct {
        int type;
        InputKind kind;
    } cases[] = {{0, InputKind::dropDown},
                 {1, InputKind::videoSlider},
                 {2, InputKind::multipleChoice},
                 {3, InputKind::discreteSlider},
                 {4, InputKind::discreteSlider},
                 {-1, InputKind::discreteSlider},
                 {std::numeric_limits<int>::max(), InputKind::discreteSlider}};
    for (const auto& c : cases)
        EXPECT_EQ(inputKindFor(c.type), c.kind) << "type " << c.type;
}

// Milliseconds are cut to whole seconds, and values below zero give 0. For example, 12900 gives
// 12, 999 gives 0 and -40 gives 0.
TEST(AssessmentInputRules, SliderMaximumIsTheWholeSecondsOfTheDuration) {
    const struct {
        qint64 durationMs;
        int maximum;
    } cases[] = {{7500, 7}, {12900, 12}, {1000, 1}, {999, 0}, {0, 0}, {-40, 0}, {3'600'000, 3600}};
    for (const auto& c : cases)
        EXPECT_EQ(sliderMaximumSeconds(c.durationMs), c.maximum) << c.durationMs << " ms";
}

// The position is cut toward zero. 7.9 gives "7", -1.5 gives "-1", -0.5 gives "0" rather than
// "-0", and NaN gives "0".
TEST(AssessmentInputRules, VideoSliderAnswersTheWholeSecondsTowardZero) {
    const struct {
        double position;
        const char* answer;
    } cases[] = {{7.0, "7"},  {7.9, "7"},  {3.0, "3"},   {0.0, "0"},
                 {0.99, "0"}, {-0.5, "0"}, {-1.5, "-1"}, {std::nan(""), "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(videoSliderAnswer(c.position), QString::fromLatin1(c.answer)) << "position " << c.position;
}

// Positions count from 1 and the fraction is dropped, so 2.5 of 3 gives index 1 and 3.99 gives
// index 2. Any result outside the values gives none, including 4 and 0.99 of 3 and any position
// when there are 0 values. Infinity and NaN also give none.
TEST(AssessmentInputRules, DiscretePositionsCountFromOneAndStayInsideTheValues) {
    const struct {
        double position;
        qsizetype count;
        std::optional<int> index;
    } cases[] = {{1, 3, 0},
                 {2.5, 3, 1},
                 {3, 3, 2},
                 {3.99, 3, 2},
                 {4, 3, std::nullopt},
                 {0.99, 3, std::nullopt},
                 {0, 3, std::nullopt},
                 {-2, 3, std::nullopt},
                 {1, 1, 0},
                 {1, 0, std::nullopt},
                 {std::numeric_limits<double>::infinity(), 3, std::nullopt},
                 {std::nan(""), 3, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(discreteIndex(c.position, c.count), c.index) << c.position << " of " << c.count;
}

// discreteAnswer takes a slider position counted from 1, so 3.5 gives "high". answerAt takes an
// index counted from 0, so 1 gives "mid".
TEST(AssessmentInputRules, AnswersAreTheChosenValuesTextOrNoneOutsideTheValues) {
    EXPECT_EQ(discreteAnswer(kThree, 1), QStringLiteral("low"));
    EXPECT_EQ(discreteAnswer(kThree, 3), QStringLiteral("high"));
    EXPECT_EQ(discreteAnswer(kThree, 3.5), QStringLiteral("high"));
    EXPECT_EQ(discreteAnswer(kThree, 4), std::nullopt);
    EXPECT_EQ(discreteAnswer({}, 1), std::nullopt);

    EXPECT_EQ(answerAt(kThree, 1), QStringLiteral("mid"));
    EXPECT_EQ(answerAt(kThree, -1), std::nullopt);
    EXPECT_EQ(answerAt(kThree, 3), std::nullopt);
    EXPECT_EQ(answerAt({}, 0), std::nullopt);
}

// The QML-facing methods turn no answer into a null QVariant and no index into -1. choices() turns
// each value into a map with value, id and index.
TEST(AssessmentInputRules, QmlGetsNullAndMinusOneForNoAnswer) {
    api::Assessment assessment;
    assessment.availableAssessmentValues = kThree;
    const AssessmentInputRules rules;
    EXPECT_EQ(rules.answerAt(assessment, 2).toString(), QStringLiteral("high"));
    EXPECT_TRUE(rules.answerAt(assessment, 3).isNull());
    EXPECT_TRUE(rules.discreteAnswer(assessment, 0).isNull());
    EXPECT_EQ(rules.discreteIndex(assessment, 0), -1);
    EXPECT_EQ(rules.discreteIndex(api::Assessment{}, 1), -1);
    const QVariantList choices = rules.choices(assessment);
    ASSERT_EQ(choices.size(), 3);
    EXPECT_EQ(choices[2].toMap()[QStringLiteral("value")].toString(), QStringLiteral("high"));
    EXPECT_EQ(choices[2].toMap()[QStringLiteral("id")].toLongLong(), 3);
    EXPECT_EQ(choices[2].toMap()[QStringLiteral("index")].toInt(), 2);

    // A choice's id reaches QML (a drop-down panel's value) as its text, exact beyond 2^53.
    api::Assessment large;
    large.availableAssessmentValues = kThree;
    // The id 2^53+1 (9007199254740993) cannot be held exactly as a double, so the map carries it
    // as text.
    large.availableAssessmentValues[0].id = (qint64(1) << 53) + 1;
    const QVariant id = rules.choices(large)[0].toMap()[QStringLiteral("id")];
    EXPECT_EQ(id.typeId(), QMetaType::QString);
    EXPECT_EQ(id.toString(), QStringLiteral("9007199254740993"));
}

// The threshold is a height of 670. 669.5 still counts as small and 670 already counts as large,
// each case with its own fixed set of gaps and picture sizes.
TEST(AssessmentInputRules, AWindowLessThan670HighIsASmallScreen) {
    const InputLayout small{.smallScreen = true,
                            .topGap = 8,
                            .inputGap = 24,
                            .pictureWidth = 375,
                            .pictureHeight = 235,
                            .descriptionPadding = 24};
    const InputLayout large{.smallScreen = false,
                            .topGap = 32,
                            .inputGap = 36,
                            .pictureWidth = 430,
                            .pictureHeight = 280,
                            .descriptionPadding = 60};
    EXPECT_EQ(inputLayout(669), small);
    EXPECT_EQ(inputLayout(669.5), small);
    EXPECT_EQ(inputLayout(0), small);
    EXPECT_EQ(inputLayout(670), large);
    EXPECT_EQ(inputLayout(1024), large);
}

} // namespace
} // namespace plyx::assessment_inputs
