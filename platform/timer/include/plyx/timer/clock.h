#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

namespace plyx::timer {

// A pending wake-up; destroying it cancels it.
class Wakeup {
public:
    virtual ~Wakeup() = default;
};

// The time source of a count-down: a monotonic millisecond clock that can wake its user once after a delay.
// Wake-ups run on the event loop of the thread that asked for them (tests drive ManualClock by hand instead).
class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual qint64 nowMs() const = 0;
    // Calls `wake` once, no earlier than `delayMs` from now. The callback is dropped when the handle is
    // destroyed first.
    [[nodiscard]] virtual std::unique_ptr<Wakeup> wakeAfter(qint64 delayMs, std::function<void()> wake) = 0;
};

// The real clock: QElapsedTimer for the time, a precise single-shot QTimer for each wake-up.
std::shared_ptr<Clock> systemClock();

} // namespace plyx::timer
