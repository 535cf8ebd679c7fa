// The answer values as the drop-down and the multiple-choice grid list them: rows of one or two values, the
// last one short, ids as text, descriptions cut, and a new assessment replacing every row.
#include "features/assessment/presentation/inputs/answer_choices.h"

#include <shown_text.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

namespace plyx::assessment_inputs {
namespace {

// Value i gets id 2^53+1+i, text i+1, description "Answer i" and its own picture URL. Row 2
// therefore has id 9007199254740995 and value "3". Ids above 2^53 are not all exact as doubles,
// which is what the id checks depend on.
api::Assessment withValues(int count) {
    api::Assessment assessment;
    for (int i = 0; i < count; ++i) {
        api::AvailableAssessmentValue value;
        value.id = (qint64(1) << 53) + 1 + i;
        value.description = QStringLiteral("Answer %1").arg(i);
        value.value = QString::number(i + 1);
        value.assessmentValueImage = QStringLiteral("https://media.example/%1.jpg").arg(i);
        assessment.availableAssessmentValues.append(value);
    }
    return assessment;
}

// index() gives an invalid index for a row outside the model, and data() then returns an empty
// QVariant. The checks for rows 3 and -1 rely on this.
QVariant roleOf(const AnswerChoices& model, int row, int role) {
    return model.data(model.index(row), role);
}

// No column count is set, so each of the 3 values gets its own row.
TEST(AnswerChoicesTest, OneValuePerRowWithItsPlaceIdTextAnswerAndPicture) {
    AnswerChoices model;
    model.setAssessment(withValues(3));
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.valueCount(), 3);
    EXPECT_EQ(roleOf(model, 2, AnswerChoices::ChoiceIndexRole).toInt(), 2);
    // An id beyond 2^53 reaches QML exact, as its text.
    const QVariant id = roleOf(model, 2, AnswerChoices::ChoiceIdRole);
    EXPECT_EQ(id.typeId(), QMetaType::QString);
    EXPECT_EQ(id.toString(), QStringLiteral("9007199254740995"));
    EXPECT_EQ(roleOf(model, 2, AnswerChoices::DescriptionRole).toString(), QStringLiteral("Answer 2"));
    EXPECT_EQ(roleOf(model, 2, AnswerChoices::ValueRole).toString(), QStringLiteral("3"));
    EXPECT_EQ(roleOf(model, 2, AnswerChoices::ImageRole).toString(),
              QStringLiteral("https://media.example/2.jpg"));
    // Outside the rows there is nothing.
    EXPECT_FALSE(roleOf(model, 3, AnswerChoices::ValueRole).isValid());
    EXPECT_FALSE(roleOf(model, -1, AnswerChoices::ValueRole).isValid());
    // DisplayRole is not served, so only the named roles carry data.
    EXPECT_FALSE(roleOf(model, 0, Qt::DisplayRole).isValid());
    const QHash<int, QByteArray> roles = model.roleNames();
    EXPECT_EQ(roles.value(AnswerChoices::ChoiceIdRole), "choiceId");
    EXPECT_EQ(roles.value(AnswerChoices::ChoicesRole), "choices");
}

// The row count is the value count divided by the column count, rounded up. A column count of 0
// acts as 1. For example, 5 values in 2 columns give 3 rows, and the last row holds 1 value.
TEST(AnswerChoicesTest, GridRowsHoldTheirColumnsAndTheLastRowTheRest) {
    const struct {
        int values;
        int columns;
        int rows;
        int lastRowValues;
    } cases[] = {{5, 2, 3, 1}, {4, 2, 2, 2}, {1, 2, 1, 1}, {0, 2, 0, 0}, {3, 1, 3, 1}, {3, 0, 3, 1}};
    for (const auto& c : cases) {
        AnswerChoices model;
        model.setColumns(c.columns);
        model.setAssessment(withValues(c.values));
        ASSERT_EQ(model.rowCount(), c.rows) << c.values << " values in " << c.columns;
        if (c.rows == 0)
            continue;
        const QVariantList last = roleOf(model, c.rows - 1, AnswerChoices::ChoicesRole).toList();
        ASSERT_EQ(last.size(), c.lastRowValues) << c.values << " values in " << c.columns;
        const QVariantMap first = last.first().toMap();
        // This is the place of the first value in the last row. For 5 values in 2 columns it is
        // 2*(3-1)=4, and that value's text is "5". For 3 values with 0 columns it is 1*(3-1)=2,
        // and the text is "3".
        const int index = std::max(1, c.columns) * (c.rows - 1);
        EXPECT_EQ(first.value(QStringLiteral("index")).toInt(), index);
        EXPECT_EQ(first.value(QStringLiteral("value")).toString(), QString::number(index + 1));
        EXPECT_EQ(roleOf(model, c.rows - 1, AnswerChoices::ChoiceIndexRole).toInt(), index);
    }
}

// A 1 MiB description comes out as shownText makes it, under 10000 characters. The answer text of
// the same length is returned whole.
TEST(AnswerChoicesTest, ADescriptionIsCutAsShownAndTheAnswerKeptWhole) {
    api::Assessment assessment = withValues(1);
    const QString megabyte(1024 * 1024, QLatin1Char('W'));
    assessment.availableAssessmentValues[0].description = megabyte;
    assessment.availableAssessmentValues[0].value = megabyte;
    AnswerChoices model;
    model.setAssessment(assessment);
    EXPECT_EQ(roleOf(model, 0, AnswerChoices::DescriptionRole).toString(), shownText(megabyte));
    EXPECT_LT(roleOf(model, 0, AnswerChoices::DescriptionRole).toString().size(), 10000);
    EXPECT_EQ(roleOf(model, 0, AnswerChoices::ValueRole).toString(), megabyte);
}

// An assessment equal to the current one causes no second reset or assessmentChanged, and the same
// holds for an unchanged column count. Setting 2 columns once does reset, turning 4 values into 2
// rows. A new assessment with 1 value resets again, leaving 1 row.
TEST(AnswerChoicesTest, ANewAssessmentOrColumnCountReplacesTheRowsAndAnEqualOneNothing) {
    AnswerChoices model;
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &AnswerChoices::assessmentChanged);
    model.setAssessment(withValues(4));
    model.setAssessment(withValues(4));
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    model.setColumns(2);
    model.setColumns(2);
    EXPECT_EQ(reset.count(), 2);
    EXPECT_EQ(model.rowCount(), 2);
    model.setAssessment(withValues(1));
    EXPECT_EQ(reset.count(), 3);
    EXPECT_EQ(model.rowCount(), 1);
}

} // namespace
} // namespace plyx::assessment_inputs
