/*
 * Checks the next and previous exercise in a flattened prescription list, first as plain functions
 * and then as holders that follow the list provider. In the holder tests the list provider is
 * replaced by a coroutine that waits on a shared Gate and throws when a shared flag is set, so
 * each test decides when a load ends and whether it fails. The holders answer an empty
 * AdjacentPrescription while the list is absent, loading, refreshing or failed, and never create
 * the list themselves. The fixture listens to every holder it reads, so each stays alive for the
 * whole test.
 */
#include "features/prescription/provider/adjacent_prescription_provider.h"
#include "features/prescriptions/provider/prescriptions_providers.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/gate.h>

#include <gtest/gtest.h>

#include <coroutine>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace plyx::prescription {
namespace {

using plyx::testing::Gate;

api::PrescribedExercise exercise(qint64 id) {
    api::PrescribedExercise e;
    e.id = id;
    e.name = QStringLiteral("exercise %1").arg(id);
    return e;
}

api::BodySegmentExercise segment(std::initializer_list<qint64> ids) {
    api::BodySegmentExercise s;
    for (qint64 id : ids)
        s.prescribedExercises.append(exercise(id));
    return s;
}

// Two segments of 2 and 3 exercises: flattened ids 10, 11, 20, 21, 22.
QList<api::BodySegmentExercise> sampleSegments() {
    return {segment({10, 11}), segment({20, 21, 22})};
}

// An expected answer: the position in the flattened list and the exercise there.
AdjacentPrescription some(int index, qint64 id) {
    return {index, exercise(id)};
}

// In the five-item list, index 2 (exercise 20) gives next 3 (exercise 21) and previous 1 (exercise
// 11); next from index 4 wraps to 0, while previous from 0 gives nothing. A missing, negative or
// too-large index and an empty list give nothing either way.
TEST(AdjacentPrescription, NextWrapsAroundAndPreviousStopsAtTheStart) {
    const auto five = flattenPrescriptions(sampleSegments());
    const auto one = flattenPrescriptions({segment({7})});
    struct Case {
        const char* why;
        QList<api::PrescribedExercise> list;
        std::optional<int> index;
        AdjacentPrescription next;
        AdjacentPrescription previous;
    };
    const Case cases[] = {
        {"first", five, 0, some(1, 11), {}},
        {"across the segments", five, 2, some(3, 21), some(1, 11)},
        {"last wraps to the first", five, 4, some(0, 10), some(3, 21)},
        {"one exercise offers itself again", one, 0, some(0, 7), {}},
        {"no index is not index 0", five, std::nullopt, {}, {}},
        {"past the end of a list that shrank", five, 5, {}, {}},
        {"negative", five, -1, {}, {}},
        {"empty list", {}, 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(nextPrescription(c.list, c.index), c.next);
        EXPECT_EQ(previousPrescription(c.list, c.index), c.previous);
    }
}

// The holders follow a list that the list page keeps, and never make one themselves.
class AdjacentPrescriptionHolder : public ::testing::Test {
protected:
    void SetUp() override {
        container = std::make_unique<state::ProviderContainer>(
            nullptr,
            std::vector<state::Override>{prescriptions::prescriptionsProvider.overrideWith(
                [gate = gate, fail = fail](state::Ref) -> QCoro::Task<QList<api::BodySegmentExercise>> {
                    co_await gate->wait();
                    if (*fail)
                        throw std::runtime_error("the list failed");
                    co_return sampleSegments();
                })});
    }
    // Subscriptions go before the container, and the short settle lets deferred disposals finish
    // before the next test.
    void TearDown() override {
        watches.clear();
        container.reset();
        testing::settle(20);
    }
    void keepList() {
        watches.push_back(container->listen(prescriptions::prescriptionsProvider, [](const auto&) {}));
    }
    // Listening before reading keeps the holder alive, so the read sees the same holder later
    // reads do; the subscription stays until TearDown.
    AdjacentPrescription next(PrescriptionKey key) {
        watches.push_back(container->listen(nextPrescriptionProvider(key), [](const auto&) {}));
        return container->read(nextPrescriptionProvider(key));
    }
    AdjacentPrescription previous(PrescriptionKey key) {
        watches.push_back(container->listen(previousPrescriptionProvider(key), [](const auto&) {}));
        return container->read(previousPrescriptionProvider(key));
    }

    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::shared_ptr<bool> fail = std::make_shared<bool>(false);
    std::unique_ptr<state::ProviderContainer> container;
    std::vector<state::Subscription> watches;
};

// Nothing keeps the list, so the holders find none, and the list provider must still not exist
// afterwards.
TEST_F(AdjacentPrescriptionHolder, WithoutAListThereIsNoneAndNoListIsMade) {
    EXPECT_EQ(next({20, 2}), AdjacentPrescription{});
    EXPECT_EQ(previous({20, 2}), AdjacentPrescription{});
    EXPECT_FALSE(container->exists(prescriptions::prescriptionsProvider));
}

TEST_F(AdjacentPrescriptionHolder, NoneWhileTheListLoadsReloadsOrFailed) {
    keepList();
    EXPECT_EQ(next({20, 2}), AdjacentPrescription{}) << "loading";
    EXPECT_EQ(previous({20, 2}), AdjacentPrescription{}) << "loading";
    // Ends the first load with the sample list; the holder updates once the list has a value.
    gate->open();
    ASSERT_TRUE(testing::waitUntil([&] {
        return container->read(nextPrescriptionProvider({20, 2})) == some(3, 21);
    }));
    EXPECT_EQ(container->read(previousPrescriptionProvider({20, 2})), some(1, 11));
    EXPECT_EQ(next({20, std::nullopt}), AdjacentPrescription{}) << "a key without an index is its own holder";
    // Exercise 10 at index 0 gives next 11 at index 1.
    EXPECT_EQ(next({10, 0}), some(1, 11));

    // Invalidating starts a reload that waits on the gate, so the list is refreshing and the
    // holders answer none even while the old rows are kept.
    container->invalidate(prescriptions::prescriptionsProvider);
    ASSERT_TRUE(container->read(prescriptions::prescriptionsProvider).isRefreshing());
    EXPECT_EQ(container->read(nextPrescriptionProvider({20, 2})), AdjacentPrescription{}) << "reloading";

    *fail = true;
    // The reload now throws; the list keeps its earlier rows alongside the error, yet the holders
    // still answer none.
    gate->open();
    ASSERT_TRUE(testing::waitUntil([&] {
        const auto list = container->read(prescriptions::prescriptionsProvider);
        return !list.isLoading() && list.hasError();
    }));
    ASSERT_TRUE(container->read(prescriptions::prescriptionsProvider).hasValue()) << "earlier rows kept";
    EXPECT_EQ(container->read(nextPrescriptionProvider({20, 2})), AdjacentPrescription{}) << "error";
    EXPECT_EQ(container->read(previousPrescriptionProvider({20, 2})), AdjacentPrescription{}) << "error";
}

} // namespace
} // namespace plyx::prescription
