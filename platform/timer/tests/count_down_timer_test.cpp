/*
 * Drives CountDownTimer on a ManualClock through Driven, which logs every signal as text. Each
 * test checks the exact sequence of seconds, running changes and ends against hand-traced wake-up
 * times. Wake-ups fall 1 ms past each whole-second boundary, so a 6000 ms preset started at t
 * publishes 5 at t+1 and 4 at t+1001, and ends at t+6000. The last test runs on the system clock.
 */
#include "plyx/timer/count_down_timer.h"
#include "plyx/timer/manual_clock.h"
#include "plyx/timer/timer_providers.h"

#include <plyx/testing/event_loop.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using plyx::timer::CountDownTimer;
using plyx::timer::ManualClock;

namespace {

// A timer on a hand-driven clock that logs what it publishes: "5" for a second change, "end", "run", "stop".
struct Driven {
    // clock is declared before timer, so it already exists when the timer is built from it, and it
    // is destroyed after the timer.
    explicit Driven(qint64 presetMs)
        : timer(std::make_unique<CountDownTimer>(presetMs, clock)) {
        QObject::connect(timer.get(), &CountDownTimer::secondChanged,
                         [this](int s) { log.push_back(std::to_string(s)); });
        QObject::connect(timer.get(), &CountDownTimer::ended, [this] { log.push_back("end"); });
        QObject::connect(timer.get(), &CountDownTimer::runningChanged,
                         [this](bool running) { log.push_back(running ? "run" : "stop"); });
    }
    std::vector<std::string> take() { return std::exchange(log, {}); }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<CountDownTimer> timer;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST(CountDownTimer, CountsWholeSecondsDownAndEndsOnceAtZero) {
    Driven d(6000);
    EXPECT_EQ(d.timer->seconds(), 6);
    EXPECT_FALSE(d.timer->isRunning());
    // No wake-up is pending yet, and start reads the clock only when it is called, so these 5000
    // ms never count.
    d.clock->advance(5000);
    EXPECT_EQ(d.take(), Log{}) << "nothing moves before start";

    d.timer->start();
    EXPECT_EQ(d.take(), Log{"run"});
    // start, at 5000, asked for a wake-up 6000 - 6*1000 + 1 = 1 ms later.
    d.clock->advance(1); // 5999 ms left: 5 whole seconds
    EXPECT_EQ(d.take(), Log{"5"});
    d.clock->advance(999); // 5000 ms left: still 5
    EXPECT_EQ(d.take(), Log{});
    d.clock->advance(1);
    EXPECT_EQ(d.take(), Log{"4"});
    d.clock->advance(3000); // 1999 ms left
    EXPECT_EQ(d.take(), (Log{"3", "2", "1"}));
    EXPECT_EQ(d.timer->remainingMs(), 1999);
    // The wake-up at 10001 leaves 999 ms. Below one second, the next wake-up is the end itself,
    // due at 11000.
    d.clock->advance(1000); // 999 ms left: 0 whole seconds, still running
    EXPECT_EQ(d.take(), Log{"0"});
    d.clock->advance(998);
    EXPECT_TRUE(d.timer->isRunning());
    EXPECT_EQ(d.take(), Log{});
    d.clock->advance(1);
    EXPECT_EQ(d.take(), (Log{"stop", "end"}));
    EXPECT_EQ(d.timer->remainingMs(), 0);

    d.clock->advance(10'000);
    EXPECT_EQ(d.take(), Log{}) << "never below 0, never ends twice by itself";
    EXPECT_EQ(d.timer->seconds(), 0);
    EXPECT_EQ(d.clock->pendingWakeups(), 0);
}

TEST(CountDownTimer, ALateWakeupPublishesOnlyTheValueReachedAndAtZeroStopsBeforeTheSecondChangeAndTheEnd) {
    Driven d(5000);
    std::vector<bool> runningSeen;
    QObject::connect(d.timer.get(), &CountDownTimer::secondChanged,
                     [&] { runningSeen.push_back(d.timer->isRunning()); });
    QObject::connect(d.timer.get(), &CountDownTimer::ended,
                     [&] { runningSeen.push_back(d.timer->isRunning()); });
    d.timer->start();
    // Nothing runs during the stall. The wake-up due at 1 then runs at 3500, leaves 1500 (1), and
    // asks again for 4001, which is past the time reached.
    d.clock->stall(3500);
    EXPECT_EQ(d.take(), (Log{"run", "1"}));
    d.clock->stall(5000);
    EXPECT_EQ(d.take(), (Log{"stop", "0", "end"}));
    // running is still true at the 1, but already false at the 0 and at the end.
    EXPECT_EQ(runningSeen, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(d.timer->remainingMs(), 0);
}

TEST(CountDownTimer, StopKeepsTheRemainingTimeAndStartContinuesFromIt) {
    Driven d(10'000);
    d.timer->start();
    d.clock->advance(2500);
    d.timer->stop();
    // Wake-ups at 1, 1001 and 2001 published 9, 8 and 7. Stopping at 2500 settles the last 499 ms
    // without a second change.
    EXPECT_EQ(d.timer->remainingMs(), 7500);
    EXPECT_EQ(d.take(), (Log{"run", "9", "8", "7", "stop"}));

    d.clock->advance(60'000);
    EXPECT_EQ(d.take(), Log{}) << "a stopped timer does not move";
    // stop destroyed the wake-up handle, which took it off the clock.
    EXPECT_EQ(d.clock->pendingWakeups(), 0);

    d.timer->start();
    // Restarted at 62500 with 7500 ms left, so the wake-up comes 7500 - 7000 + 1 = 501 ms later.
    d.clock->advance(500);
    EXPECT_EQ(d.take(), (Log{"run"})) << "7000 ms left is still 7";
    d.clock->advance(1);
    EXPECT_EQ(d.take(), Log{"6"});
    d.clock->advance(6999);
    EXPECT_EQ(d.take(), (Log{"5", "4", "3", "2", "1", "0", "stop", "end"}));
}

TEST(CountDownTimer, StopSettlesTheTimeThatPassedSinceTheLastWakeup) {
    Driven d(3000);
    d.timer->start();
    d.clock->advance(1);
    d.take();
    // The next wake-up is due at 1 s; stopping between publishes the elapsed part only when a second boundary
    // passed.
    d.clock->advance(998);
    d.timer->stop();
    // 3000 - 999 = 2001 ms, which is still 2 whole seconds, so only the stop is logged.
    EXPECT_EQ(d.timer->remainingMs(), 2001);
    EXPECT_EQ(d.take(), Log{"stop"});
}

TEST(CountDownTimer, ResetGoesBackToThePresetStoppedAndPublishesIt) {
    Driven d(4000);
    d.timer->start();
    d.clock->advance(1500);
    d.take();
    // The wake-up at 1001 left 2999 ms (2), so reset publishes the preset's 4 after the stop.
    d.timer->reset();
    EXPECT_EQ(d.take(), (Log{"stop", "4"}));
    EXPECT_EQ(d.timer->remainingMs(), 4000);
    EXPECT_FALSE(d.timer->isRunning());
    d.clock->advance(5000);
    EXPECT_EQ(d.take(), Log{});

    d.timer->reset();
    EXPECT_EQ(d.take(), Log{}) << "reset at the preset while stopped changes nothing";

    d.timer->start();
    d.clock->advance(4000);
    EXPECT_EQ(d.take(), (Log{"run", "3", "2", "1", "0", "stop", "end"}))
        << "after a reset it runs the full preset";
}

TEST(CountDownTimer, StartAtZeroStopsAndEndsAgainWithoutASecondChange) {
    // A preset of 0 and a finished count-down behave alike: start ends on the next wake-up.
    for (const qint64 preset : {qint64(0), qint64(1200)}) {
        SCOPED_TRACE(preset);
        Driven d(preset);
        d.timer->start();
        // With a preset of 0 the first wake-up is due at once. With 1200 the last one falls at
        // 1200. Either way, the first run has ended here.
        d.clock->advance(preset);
        d.take();
        d.timer->start();
        EXPECT_TRUE(d.timer->isRunning());
        // A remaining time of 0 gives a delay of 0, so advance(0) runs it. seconds is already 0,
        // so only the stop and the end follow.
        d.clock->advance(0);
        EXPECT_EQ(d.take(), (Log{"run", "stop", "end"}));
        EXPECT_EQ(d.timer->seconds(), 0);
    }
}

TEST(CountDownTimer, AfterReleaseNothingRunsOrIsPublished) {
    Driven d(5000);
    d.timer->start();
    d.clock->advance(1500);
    d.take();
    d.timer->release();
    // release clears running directly, without runningChanged, and drops the wake-up handle.
    EXPECT_FALSE(d.timer->isRunning());
    EXPECT_EQ(d.clock->pendingWakeups(), 0);
    d.timer->start();
    d.timer->reset();
    d.timer->stop();
    d.clock->advance(10'000);
    EXPECT_EQ(d.take(), Log{});
    EXPECT_FALSE(d.timer->isRunning());
}

TEST(CountDownTimer, HandlersMayReleaseOrDeleteTheTimer) {
    {
        // Released by the second-change handler at 0: no end any more.
        Driven d(1000);
        QObject::connect(d.timer.get(), &CountDownTimer::secondChanged, [&](int s) {
            if (s == 0) {
                d.timer->release();
            }
        });
        // With 1000 ms, the first wake-up, at 1, leaves 999 ms and publishes 0 while still
        // running. The release in the handler then stops the timer with no stop entry, and no end
        // follows.
        d.timer->start();
        d.clock->advance(1000);
        EXPECT_EQ(d.take(), (Log{"run", "0"}));
        EXPECT_FALSE(d.timer->isRunning());
        EXPECT_EQ(d.clock->pendingWakeups(), 0);
    }
    {
        // Deleted by its own second-change handler mid-run (a screen replaced on a cue).
        Driven d(3000);
        QObject::connect(d.timer.get(), &CountDownTimer::secondChanged, [&](int s) {
            if (s == 1) {
                // This destroys the timer's handle inside that handle's own callback. The clock
                // has already moved the callback out, and settle sees its QPointer go null, so
                // nothing is rescheduled.
                d.timer.reset();
            }
        });
        d.timer->start();
        d.clock->advance(5000);
        EXPECT_EQ(d.take(), (Log{"run", "2", "1"}));
        EXPECT_EQ(d.clock->pendingWakeups(), 0);
    }
    {
        // Reset from the end handler: back at the preset, and a new start runs the whole count-down again.
        Driven d(2000);
        QObject::connect(d.timer.get(), &CountDownTimer::ended, [&] { d.timer->reset(); });
        d.timer->start();
        d.clock->advance(2000);
        // At 2000 the end fires, and the reset in its handler publishes the preset's 2 after it.
        EXPECT_EQ(d.take(), (Log{"run", "1", "0", "stop", "end", "2"}));
        d.timer->start();
        d.clock->advance(2000);
        EXPECT_EQ(d.take(), (Log{"run", "1", "0", "stop", "end", "2"}));
    }
}

TEST(CountDownTimer, RunsOnTheRealClockOfTheModulesOwnClockHolder) {
    plyx::state::ProviderContainer container;
    const auto owned = plyx::timer::makeCountDownTimer(container, 1200);
    CountDownTimer& timer = *owned;
    std::vector<int> seconds;
    QElapsedTimer elapsed;
    qint64 endedAt = -1;
    QObject::connect(&timer, &CountDownTimer::secondChanged, [&](int s) { seconds.push_back(s); });
    QObject::connect(&timer, &CountDownTimer::ended, [&] { endedAt = elapsed.elapsed(); });
    const plyx::testing::SignalCounter ended(&timer, &CountDownTimer::ended);
    elapsed.start();
    timer.start();
    ASSERT_TRUE(ended.wait(0, 8000)) << "the count-down never ended";
    // The first wake-up, about 201 ms in, leaves under a second and publishes 0. The end then
    // comes with no further change.
    EXPECT_EQ(seconds, (std::vector<int>{0}));
    // elapsed starts before the timer, and ended comes only once the system clock shows 1200 ms
    // since start, so endedAt cannot read less.
    EXPECT_GE(endedAt, 1200);
    EXPECT_LT(endedAt, 5000);
    EXPECT_FALSE(timer.isRunning());
}

} // namespace
