#include "plyx/timer/delay.h"

#include <coroutine>

namespace plyx::timer {

namespace {

// Suspends until the clock's wake-up. The wake-up handle lives in the awaiter, that is in the suspended
// coroutine's frame, so destroying the frame cancels the wake-up.
class WakeupAwaiter {
public:
    WakeupAwaiter(Clock& clock, qint64 delayMs)
        : m_clock(clock)
        , m_delayMs(delayMs) {}

    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
        m_wakeup = m_clock.wakeAfter(m_delayMs, [waiting] { waiting.resume(); });
    }
    void await_resume() noexcept {}

private:
    Clock& m_clock;
    qint64 m_delayMs;
    std::unique_ptr<Wakeup> m_wakeup;
};

class ClockDelay final : public Delay {
public:
    explicit ClockDelay(std::shared_ptr<Clock> clock)
        : m_clock(std::move(clock)) {}

    QCoro::Task<> wait(std::chrono::milliseconds duration) override {
        // The clock is held by this frame, so it outlives the wake-up even if the source is replaced.
        const std::shared_ptr<Clock> clock = m_clock;
        co_await WakeupAwaiter(*clock, duration.count());
    }

private:
    std::shared_ptr<Clock> m_clock;
};

} // namespace

std::shared_ptr<Delay> clockDelay(std::shared_ptr<Clock> clock) {
    return std::make_shared<ClockDelay>(clock ? std::move(clock) : systemClock());
}

} // namespace plyx::timer
