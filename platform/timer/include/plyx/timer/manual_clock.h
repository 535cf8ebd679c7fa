#pragma once

#include "plyx/timer/clock.h"

#include <list>

namespace plyx::timer {

// A clock that moves only when told to. advance() runs every wake-up that falls due on the way, in time
// order, with nowMs() set to each one's due time, so a count-down sees exactly the instants it asked for. The
// clock must outlive the wake-ups it hands out (hold it by the shared_ptr the timers also hold).
class ManualClock final : public Clock {
public:
    [[nodiscard]] qint64 nowMs() const override { return m_now; }
    [[nodiscard]] std::unique_ptr<Wakeup> wakeAfter(qint64 delayMs, std::function<void()> wake) override;

    // Moves the time forward by `ms` (0 runs what is due now).
    void advance(qint64 ms);
    // Moves the time forward by `ms` as if the event loop had been blocked: wake-ups that fell due meanwhile
    // run afterwards, all at the later time.
    void stall(qint64 ms);
    [[nodiscard]] int pendingWakeups() const { return static_cast<int>(m_pending.size()); }

private:
    class Pending;
    qint64 m_now = 0;
    quint64 m_sequence = 0;
    std::list<Pending*> m_pending;
};

} // namespace plyx::timer
