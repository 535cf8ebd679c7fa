// The assessments list's view model: how a new list changes the lines the list view shows (only what differs,
// never a reset), and what a row tap answers and counts.

#include "features/assessments/presentation/assessment_list_entries.h"
#include "features/assessments/presentation/assessments_view_model.h"
#include "persistence/usage_data_manager.h"

#include <plyx/testing/event_loop.h>

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace plyx::assessments {
namespace {

// Sets assessmentId, which the view model answers with the "assessment" route; the completed flag
// is what the NewMark case turns on to change a single line.
AssessmentInfo single(qint64 id, bool completed = false) {
    AssessmentInfo row;
    row.id = id;
    row.name = QStringLiteral("A%1").arg(id);
    row.completed = completed;
    row.assessmentId = id;
    return row;
}

// Sets seriesId instead of assessmentId, so a tap on this row answers the "assessment-series"
// route.
AssessmentInfo series(qint64 id, bool completed = false) {
    AssessmentInfo row;
    row.id = id;
    row.name = QStringLiteral("S%1").arg(id);
    row.completed = completed;
    row.seriesId = id;
    return row;
}

AssessmentCategory section(qint64 id, QString name, QList<AssessmentInfo> rows) {
    AssessmentCategory category;
    category.id = id;
    category.name = std::move(name);
    category.items = std::move(rows);
    return category;
}

// The list every case starts from: lines 0 title, 1 heading, 2-3 rows, 4 end, 5 heading, 6 row, 7 end.
QList<AssessmentCategory> startingList() {
    // One title line, then a heading, the rows and an end line per section: 1 + (1 + 2 + 1) + (1 +
    // 1 + 1) = 8, the count the test checks before each case.
    return {section(1, "Mobility", {series(1, true), series(4)}), section(3, "Comfort", {single(12)})};
}

// What the model told its views, in order.
QStringList changesOf(AssessmentListEntries& model, const QList<AssessmentCategory>& next) {
    // The lambdas capture this local by reference, so they must be disconnected before it goes out
    // of scope.
    QStringList seen;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &model,
                     [&](const QModelIndex& from, const QModelIndex& to) {
                         seen << QStringLiteral("changed %1-%2").arg(from.row()).arg(to.row());
                     });
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                     [&](const QModelIndex&, int from, int to) {
                         seen << QStringLiteral("inserted %1-%2").arg(from).arg(to);
                     });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &model,
                     [&](const QModelIndex&, int from, int to) {
                         seen << QStringLiteral("removed %1-%2").arg(from).arg(to);
                     });
    QObject::connect(&model, &QAbstractItemModel::modelReset, &model,
                     [&] { seen << QStringLiteral("reset"); });
    // The only call whose signals are recorded; the starting list was set before these connections
    // existed.
    model.setSections(next);
    // Every connection above used the model as its context object, so this drops all four and no
    // later signal writes into the returned list.
    QObject::disconnect(&model, nullptr, &model, nullptr);
    return seen;
}

struct EntriesCase {
    const char* name;
    QList<AssessmentCategory> next;
    QStringList changes;
};

class AssessmentListEntriesTest : public ::testing::TestWithParam<EntriesCase> {};

TEST_P(AssessmentListEntriesTest, ChangesOnlyTheLinesThatDiffer) {
    AssessmentListEntries model;
    // Fatal mode stops the test on any mismatch between the emitted signals and rowCount or data,
    // so each case also proves its changes keep the model consistent.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setSections(startingList());
    ASSERT_EQ(model.rowCount(), 8);

    EXPECT_EQ(changesOf(model, GetParam().next), GetParam().changes);
    // The lines left after the changes must equal a fresh build from the new list, not merely
    // follow from the signals.
    EXPECT_EQ(model.entries(), AssessmentListEntries::entriesOf(GetParam().next));
}

INSTANTIATE_TEST_SUITE_P(
    AssessmentsList, AssessmentListEntriesTest,
    ::testing::Values(
        EntriesCase{"EqualList", startingList(), {}},
        EntriesCase{
            "NewMark",
            {section(1, "Mobility", {series(1, true), series(4)}), section(3, "Comfort", {single(12, true)})},
            {"changed 6-6"}},
        EntriesCase{"RowAdded",
                    {section(1, "Mobility", {series(1, true), series(4), series(5)}),
                     section(3, "Comfort", {single(12)})},
                    {"inserted 4-4"}},
        EntriesCase{"SectionRenamedAndHeadingGone",
                    {section(1, "Movement", {series(1, true), series(4)}), section(3, "", {single(12)})},
                    {"changed 1-1", "removed 5-5"}},
        // A section in front moves the others down: they keep their lines and take their new places.
        EntriesCase{"SectionInFront",
                    {section(9, "New", {}), section(1, "Mobility", {series(1, true), series(4)}),
                     section(3, "Comfort", {single(12)})},
                    {"changed 7-7", "changed 6-6", "changed 5-5", "changed 4-4", "changed 3-3", "changed 2-2",
                     "changed 1-1", "inserted 1-2"}},
        EntriesCase{"AnotherList", {section(7, "Other", {single(20)})}, {"removed 1-7", "inserted 1-3"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A container whose list holder answers `sections` for every user.
class AssessmentsViewModelTest : public ::testing::Test {
protected:
    // The list holder answers the given sections at once, and the wait for loading to end keeps
    // taps from reaching the model before it has rows.
    void open(const QList<AssessmentCategory>& sections) {
        m_container = std::make_unique<state::ProviderContainer>(
            nullptr, std::vector<state::Override>{assessmentsProvider.overrideWithValue(sections)});
        m_model = std::make_unique<AssessmentsViewModel>();
        m_model->attachTo(*m_container);
        ASSERT_TRUE(testing::waitUntil([this] { return !m_model->loading(); }));
    }

    // Reads the start counter kept by the usage data holder in the same container.
    [[nodiscard]] qint64 started() { return m_container->read(usageDataManagerProvider).assessmentsStarted; }

    std::unique_ptr<state::ProviderContainer> m_container;
    std::unique_ptr<AssessmentsViewModel> m_model;
};

TEST_F(AssessmentsViewModelTest, ATapCountsAStartAndAnswersThePageOfTheRow) {
    AssessmentInfo neither;
    neither.id = 30;
    // The row named neither has no assessmentId and no seriesId; total counts rows across both
    // sections, giving 3.
    open({section(1, "One", {single(12), series(4)}), section(2, "Two", {neither})});
    EXPECT_EQ(m_model->total(), 3);

    const QVariantMap assessment = m_model->openRow(0, 0).toMap();
    EXPECT_EQ(assessment.value("route"), "assessment");
    EXPECT_EQ(assessment.value("parameters").toMap(), (QVariantMap{{"assessmentId", "12"}}));
    const QVariantMap seriesPage = m_model->openRow(0, 1).toMap();
    EXPECT_EQ(seriesPage.value("route"), "assessment-series");
    EXPECT_EQ(seriesPage.value("parameters").toMap(), (QVariantMap{{"seriesId", "4"}}));
    // Each of the two taps counted one start.
    EXPECT_EQ(started(), 2);

    // A row with neither id is counted and opens nothing.
    EXPECT_TRUE(m_model->openRow(1, 0).toMap().isEmpty());
    EXPECT_EQ(started(), 3);
}

// A row's id leaves whole, past what 32 bits or a QML number hold.
TEST_F(AssessmentsViewModelTest, ARowsLargeIdLeavesWhole) {
    // In order: 2^31, one past the int32 range; 2^32 + 12, past 32 unsigned bits; 2^53 + 1, which
    // a double cannot hold exactly; and the largest qint64.
    const qint64 ids[] = {2147483648LL, 4294967308LL, 9007199254740993LL, 9223372036854775807LL};
    QList<AssessmentInfo> rows;
    for (const qint64 id : ids) {
        // Rows alternate, so index 2i is the single and 2i + 1 the series that share one id.
        rows << single(id) << series(id);
    }
    open({section(1, "Large", rows)});
    for (int i = 0; i < int(std::size(ids)); ++i) {
        const QString id = QString::number(ids[i]);
        EXPECT_EQ(m_model->openRow(0, 2 * i).toMap().value("parameters").toMap(),
                  (QVariantMap{{"assessmentId", id}}));
        EXPECT_EQ(m_model->openRow(0, 2 * i + 1).toMap().value("parameters").toMap(),
                  (QVariantMap{{"seriesId", id}}));
    }
}

TEST_F(AssessmentsViewModelTest, IndexesOfNoRowCountNothing) {
    open({section(1, "One", {single(12)}), section(2, "Empty", {})});
    // Negative section, section past the end, row past the end, negative row, and a row in the
    // empty section: each answers an empty map.
    for (const auto& [sectionIndex, rowIndex] :
         std::vector<std::pair<int, int>>{{-1, 0}, {2, 0}, {0, 1}, {0, -1}, {1, 0}})
        EXPECT_TRUE(m_model->openRow(sectionIndex, rowIndex).toMap().isEmpty())
            << sectionIndex << "," << rowIndex;
    // Unlike the row with neither id, a tap on no row counts no start.
    EXPECT_EQ(started(), 0);
}

} // namespace
} // namespace plyx::assessments
