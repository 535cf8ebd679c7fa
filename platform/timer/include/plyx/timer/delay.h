#pragma once

#include "plyx/timer/clock.h"

#include <QCoroTask>

#include <chrono>
#include <memory>

namespace plyx::timer {

// A source of fixed waits ("show this for two seconds, then go on"). Awaiting `wait` suspends the caller
// for at least the given time; the caller checks that its owner still lives once it resumes.
class Delay {
public:
    virtual ~Delay() = default;
    [[nodiscard]] virtual QCoro::Task<> wait(std::chrono::milliseconds duration) = 0;
};

// Waits that end at wake-ups of `clock`: the system clock in the module, a ManualClock in tests, where
// advancing that clock is what ends them. A wait whose coroutine is destroyed first cancels its wake-up.
[[nodiscard]] std::shared_ptr<Delay> clockDelay(std::shared_ptr<Clock> clock);

} // namespace plyx::timer
