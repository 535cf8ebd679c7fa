// The next assessment of the list after a finished one.

#include "features/assessment/provider/next_assessment_id_provider.h"
#include "features/assessments/provider/assessments_providers.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/gate.h>

#include <gtest/gtest.h>

#include <coroutine>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace plyx::assessment {
namespace {

using plyx::testing::Gate;

using assessments::AssessmentCategory;
using assessments::AssessmentInfo;

// Builds a row whose id and assessmentId both equal `id` and whose seriesId is left unset, so the
// row stands for a single assessment.
AssessmentInfo single(qint64 id) {
    AssessmentInfo row;
    row.id = id;
    row.assessmentId = id;
    return row;
}
// Builds a row whose id and seriesId equal `id` and whose assessmentId is left unset. With
// single(), the list can hold a series and an assessment that share a row id, as 5 does in
// sampleList.
AssessmentInfo series(qint64 id) {
    AssessmentInfo row;
    row.id = id;
    row.seriesId = id;
    return row;
}

// Two sections: [5, 9, series 3, 11] and [series 5, 20, 21].
QList<AssessmentCategory> sampleList() {
    AssessmentCategory first;
    first.id = 1;
    first.items = {single(5), single(9), series(3), single(11)};
    AssessmentCategory second;
    second.id = 2;
    second.items = {series(5), single(20), single(21)};
    return {first, second};
}

// Each case starts from an assessment id in sampleList. From 5, the next row is single(9), so the
// answer is 9. From 9, the next row is series(3), so there is none. 11 and 21 end their section or
// the list. 3 exists only as a series id. 99 matches no row.
TEST(NextAssessmentId, FollowsTheRowsOfOneSection) {
    struct Case {
        qint64 from;
        std::optional<qint64> next;
        const char* why;
    };
    const std::vector<Case> cases = {
        {5, 9, "the next row is a single assessment"},
        {9, std::nullopt, "the next row is a series"},
        {11, std::nullopt, "the last row of its section"},
        {20, 21, "a series with the same id as an assessment does not match"},
        {21, std::nullopt, "the last row of the list"},
        {3, std::nullopt, "a series id is not an assessment id"},
        {99, std::nullopt, "no row has the id"},
    };
    // The list is built once, and every case reads it without changing it.
    const QList<AssessmentCategory> list = sampleList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(nextAssessmentId(list, c.from), c.next);
    }
    // An empty list gives none for any id.
    EXPECT_EQ(nextAssessmentId({}, 5), std::nullopt);
}

// The holder follows a list that a list page keeps, and never makes one itself.
class NextAssessmentHolder : public ::testing::Test {
protected:
    // Each test gets a new gate and outcome, held by shared_ptr and captured by the override. The
    // test can then open the gate or switch the outcome after the container has started a build of
    // the list.
    void SetUp() override {
        gate = std::make_shared<Gate>();
        outcome = std::make_shared<Outcome>(Outcome::data);
        container = std::make_unique<state::ProviderContainer>(
            nullptr,
            std::vector<state::Override>{assessments::assessmentsProvider.overrideWith(
                [gate = gate, outcome = outcome](state::Ref) -> QCoro::Task<QList<AssessmentCategory>> {
                    // Every build, the first one and each one after an invalidate, stops here
                    // until the test opens the gate. The tests call openGate once for each build
                    // they wait on, so the list stays loading or refreshing until then.
                    co_await gate->wait();
                    if (*outcome == Outcome::failure)
                        throw std::runtime_error("the list failed");
                    co_return sampleList();
                })});
    }
    // The subscriptions are closed before the container is destroyed. settle then runs the event
    // loop a little so that work still pending can finish.
    void TearDown() override {
        watches.clear();
        container.reset();
        testing::settle(20);
    }

    enum class Outcome { data, failure };
    void openGate() { gate->open(); }
    // Holds a listener on the list, standing for a list page that keeps it alive. Without this
    // call the list provider is never created.
    void keepList() {
        watches.push_back(container->listen(assessments::assessmentsProvider, [](const auto&) {}));
    }
    // Listens first so the provider stays alive, then reads its value at once. A call made before
    // the gate opens therefore sees the state while the list is still loading.
    std::optional<qint64> nextFrom(qint64 id) {
        watches.push_back(container->listen(nextAssessmentIdProvider(id), [](const auto&) {}));
        return container->read(nextAssessmentIdProvider(id));
    }

    std::shared_ptr<Gate> gate;
    std::shared_ptr<Outcome> outcome;
    std::unique_ptr<state::ProviderContainer> container;
    std::vector<state::Subscription> watches;
};

// Only the next-id provider is watched. The list provider still does not exist afterwards, so
// reading the next id does not create a list.
TEST_F(NextAssessmentHolder, WithoutAListThereIsNoneAndNoListIsMade) {
    EXPECT_EQ(nextFrom(5), std::nullopt);
    EXPECT_FALSE(container->exists(assessments::assessmentsProvider));
}

TEST_F(NextAssessmentHolder, NoneWhileTheListLoadsOrReloadsThenTheNextRow) {
    keepList();
    EXPECT_EQ(nextFrom(5), std::nullopt) << "loading";
    openGate();
    ASSERT_TRUE(testing::waitUntil([&] { return container->read(nextAssessmentIdProvider(5)) == 9; }));

    // After a submission the list is invalidated: it keeps its rows while it reloads, but the rule gives
    // none until the reload ends.
    container->invalidate(assessments::assessmentsProvider);
    // An invalidated list keeps its old rows while it rebuilds. The next id must still be none
    // until the rebuild ends.
    ASSERT_TRUE(container->read(assessments::assessmentsProvider).isRefreshing());
    EXPECT_EQ(container->read(nextAssessmentIdProvider(5)), std::nullopt);
    openGate();
    ASSERT_TRUE(testing::waitUntil([&] { return container->read(nextAssessmentIdProvider(5)) == 9; }));
}

TEST_F(NextAssessmentHolder, NoneWhenTheListFailed) {
    keepList();
    EXPECT_EQ(nextFrom(5), std::nullopt);
    openGate();
    ASSERT_TRUE(testing::waitUntil([&] { return container->read(nextAssessmentIdProvider(5)) == 9; }));
    // The failed reload keeps the earlier rows beside its error; the rule does not use them.
    *outcome = Outcome::failure;
    container->invalidate(assessments::assessmentsProvider);
    openGate();
    ASSERT_TRUE(testing::waitUntil([&] {
        const auto list = container->read(assessments::assessmentsProvider);
        return !list.isLoading() && list.hasError();
    }));
    // The list now holds both an error and the earlier value; the next id ignores that value and
    // gives none.
    ASSERT_TRUE(container->read(assessments::assessmentsProvider).hasValue());
    EXPECT_EQ(container->read(nextAssessmentIdProvider(5)), std::nullopt);
}

} // namespace
} // namespace plyx::assessment
