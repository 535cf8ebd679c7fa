// Ids on their way to QML: the decimal text and its reading back, and every id property of the records
// reading as that text, never as a number, whatever the id's size.

#include "id_properties.h"
#include "models/assessment.h"
#include "models/assessments_dimensions.h"
#include "models/prescribed_exercise.h"
#include "models/record_id.h"
#include "models/relief_response.h"

#include <gtest/gtest.h>

#include <limits>

namespace plyx::api {
namespace {

using testing::idProperties;

// The sizes QML gets wrong: past a 32-bit int, equal to 12 in its low 32 bits, past 2^53, the largest.
const qint64 kLargeIds[] = {2147483648LL, 4294967308LL, 9007199254740993LL,
                            std::numeric_limits<qint64>::max()};

// Every id, including negatives and the extremes of qint64, must give the same text as
// QString::number and read back as the same number.
TEST(RecordId, TextReadsBackAsTheSameIdAcrossTheWholeRange) {
    const qint64 ids[] = {0,
                          1,
                          12,
                          -7,
                          2147483648LL,
                          4294967308LL,
                          9007199254740993LL,
                          std::numeric_limits<qint64>::max(),
                          std::numeric_limits<qint64>::min()};
    for (const qint64 id : ids) {
        EXPECT_EQ(idText(id), QString::number(id));
        EXPECT_EQ(idFromText(idText(id)), id) << id;
    }
    EXPECT_EQ(idText(4294967308LL), "4294967308");
    // With no id, the result is an invalid QVariant, which reaches QML as undefined. A present id
    // is wrapped as its text.
    EXPECT_EQ(idTextOrNone(std::nullopt), QVariant());
    EXPECT_EQ(idTextOrNone(9007199254740993LL), QVariant(QStringLiteral("9007199254740993")));
    // The largest qint64 keeps all 19 digits in the list form too.
    EXPECT_EQ(idTexts({1, 9223372036854775807LL}), (QStringList{"1", "9223372036854775807"}));
}

// Only the exact text idText produces reads back as an id. A sign "+", surrounding spaces, leading
// zeros, "-0", fractions, exponents, hex, non-ASCII digits and values one past either end of
// qint64 all give std::nullopt.
TEST(RecordId, OnlyTheTextItWritesIsAnId) {
    for (const char* text : {"", "-", "+1", " 1", "1 ", "01", "-0", "1.0", "1e3", "0x1", "12a", "١٢",
                             "9223372036854775808", "-9223372036854775809", "99999999999999999999"}) {
        EXPECT_EQ(idFromText(QString::fromUtf8(text)), std::nullopt) << text;
    }
    EXPECT_EQ(idFromText(u"0"), 0);
    // The lowest value is accepted even though its magnitude has no positive qint64 counterpart.
    EXPECT_EQ(idFromText(u"-9223372036854775808"), std::numeric_limits<qint64>::min());
}

// Each record's id fields are set to each large id. The whole map of id-named properties is
// compared, so an id property the test does not set, or one that reads as a number, fails the
// comparison.
TEST(RecordId, EveryIdPropertyOfTheRecordsIsItsText) {
    for (const qint64 id : kLargeIds) {
        SCOPED_TRACE(id);
        // The expected value is the text wrapped in a QVariant, the same form readOnGadget returns
        // for a string property.
        const QVariant text(idText(id));

        AvailableAssessmentValue value;
        value.id = id;
        value.assessmentId = id;
        // Both ids of an available value, its own and its assessment's, must read as text.
        EXPECT_EQ(idProperties(value), (QVariantMap{{"id", text}, {"assessmentId", text}}));

        Assessment assessment;
        assessment.id = id;
        assessment.partnerId = id;
        assessment.assessmentSeriesId = id;
        assessment.assessmentCategoryId = id;
        assessment.primaryAssessmentId = id;
        // Each of the five id properties must read as text. This includes the one that may be
        // none, primaryAssessmentId, when it is set.
        EXPECT_EQ(idProperties(assessment), (QVariantMap{{"id", text},
                                                         {"partnerId", text},
                                                         {"assessmentSeriesId", text},
                                                         {"assessmentCategoryId", text},
                                                         {"primaryAssessmentId", text}}));

        AssessmentSerie serie;
        serie.id = id;
        EXPECT_EQ(idProperties(serie), (QVariantMap{{"id", text}}));

        ExerciseCue cue;
        cue.id = id;
        cue.exerciseId = id;
        EXPECT_EQ(idProperties(cue), (QVariantMap{{"id", text}, {"exerciseId", text}}));

        PrescribedExercise exercise;
        exercise.id = id;
        EXPECT_EQ(idProperties(exercise), (QVariantMap{{"id", text}}));

        BodySegmentExercise segment;
        segment.bodySegmentId = id;
        // A segment has no property named "id", only bodySegmentId.
        EXPECT_EQ(idProperties(segment), (QVariantMap{{"bodySegmentId", text}}));

        Page page;
        page.id = id;
        EXPECT_EQ(idProperties(page), (QVariantMap{{"id", text}}));

        ReliefResponse response;
        response.nodeId = id;
        EXPECT_EQ(idProperties(response), (QVariantMap{{"nodeId", text}}));
    }
    // An id that may be none is undefined in QML when there is none.
    EXPECT_EQ(idProperties(ReliefResponse{}), (QVariantMap{{"nodeId", QVariant()}}));
    // Only this key is checked on a default Assessment, because its other id properties have
    // values even when unset.
    EXPECT_EQ(idProperties(Assessment{}).value("primaryAssessmentId"), QVariant());
}

} // namespace
} // namespace plyx::api
