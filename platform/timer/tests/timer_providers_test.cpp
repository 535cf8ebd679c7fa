/*
 * Checks that the container's providers can be overridden. A ManualClock given as clockProvider
 * drives the count-downs that makeCountDownTimer makes. clockDelay over a ManualClock, given as
 * delayProvider, ends waits only when that clock reaches their due time. The last test uses the
 * module's own delay on the real clock.
 */
#include "plyx/timer/manual_clock.h"
#include "plyx/timer/timer_providers.h"

#include <plyx/testing/event_loop.h>

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace plyx::timer;
using namespace std::chrono_literals;
using plyx::state::ProviderContainer;

namespace {

// Counts the waits that have ended; each wait is a detached coroutine on the container's delay source.
struct Waiter {
    // Reads the delay source from the container on each call. The increment runs only after the
    // wake-up resumes this coroutine.
    QCoro::Task<> waitOnce(ProviderContainer& container, std::chrono::milliseconds duration) {
        const std::shared_ptr<Delay> delay = container.read(delayProvider);
        co_await delay->wait(duration);
        ++ended;
    }
    int ended = 0;
};

} // namespace

TEST(ClockHolder, CountDownsMadeOnTheContainerRunOnItsClock) {
    auto clock = std::make_shared<ManualClock>();
    ProviderContainer container(nullptr, {clockProvider.overrideWithValue(clock)});
    const auto timer = makeCountDownTimer(container, 3000);
    std::vector<int> published;
    QObject::connect(timer.get(), &CountDownTimer::secondChanged, [&](int s) { published.push_back(s); });
    bool ended = false;
    QObject::connect(timer.get(), &CountDownTimer::ended, [&] { ended = true; });

    timer->start();
    EXPECT_EQ(clock->pendingWakeups(), 1) << "the timer asked the overriding clock for its wake-up";
    // The first wake-up, at 1, leaves 2999 ms and publishes 2. The next one is due at 1001, past
    // 1000.
    clock->advance(1000);
    EXPECT_EQ(published, std::vector<int>{2});
    clock->advance(2000);
    EXPECT_EQ(published, (std::vector<int>{2, 1, 0}));
    EXPECT_TRUE(ended);
}

TEST(DelayHolder, AWaitEndsWhenItsClockPassesTheDurationAndNotBefore) {
    auto clock = std::make_shared<ManualClock>();
    ProviderContainer container(nullptr, {delayProvider.overrideWithValue(clockDelay(clock))});
    Waiter waiter;
    waiter.waitOnce(container, 2000ms);
    // Both waits are now pending at once, due at 2000 and 500.
    waiter.waitOnce(container, 500ms);
    EXPECT_EQ(clock->pendingWakeups(), 2);
    clock->advance(499);
    EXPECT_EQ(waiter.ended, 0);
    clock->advance(1);
    EXPECT_EQ(waiter.ended, 1);
    // The time is now 1999, one short of the 2000 ms wait.
    clock->advance(1499);
    EXPECT_EQ(waiter.ended, 1);
    clock->advance(1);
    EXPECT_EQ(waiter.ended, 2);
    EXPECT_EQ(clock->pendingWakeups(), 0);
}

TEST(DelayHolder, TheModulesOwnDelayWaitsOnTheEventLoop) {
    ProviderContainer container;
    Waiter waiter;
    QElapsedTimer elapsed;
    elapsed.start();
    waiter.waitOnce(container, 120ms);
    EXPECT_EQ(waiter.ended, 0) << "the wait returned before the event loop ran";
    ASSERT_TRUE(plyx::testing::waitUntil([&] { return waiter.ended == 1; }, 5000));
    EXPECT_GE(elapsed.elapsed(), 115);
}
