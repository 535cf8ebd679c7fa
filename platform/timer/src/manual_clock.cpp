/*
 * A hand-driven Clock. Each wake-up handle joins a list when it is made and leaves it when it is
 * destroyed, so dropping a handle cancels it. advance rescans the list after every callback,
 * because callbacks add and remove entries, and picks the earliest unfired entry due by the
 * target. stall moves the time first and then runs what fell due.
 */
#include "plyx/timer/manual_clock.h"

#include <algorithm>

namespace plyx::timer {

class ManualClock::Pending final : public Wakeup {
public:
    Pending(ManualClock& clock, qint64 due, quint64 sequence, std::function<void()> wake)
        : clock(clock)
        , due(due)
        , sequence(sequence)
        , wake(std::move(wake)) {
        clock.m_pending.push_back(this);
    }
    ~Pending() override { clock.m_pending.remove(this); }

    ManualClock& clock;
    qint64 due;
    quint64 sequence;
    std::function<void()> wake;
};

std::unique_ptr<Wakeup> ManualClock::wakeAfter(qint64 delayMs, std::function<void()> wake) {
    // Negative delays count as 0. The sequence number orders wake-ups that have equal due times by
    // the order they were asked for.
    return std::make_unique<Pending>(*this, m_now + std::max<qint64>(delayMs, 0), m_sequence++,
                                     std::move(wake));
}

void ManualClock::advance(qint64 ms) {
    const qint64 target = m_now + std::max<qint64>(ms, 0);
    for (;;) {
        Pending* next = nullptr;
        for (Pending* pending : m_pending) {
            if (pending->wake && pending->due <= target &&
                (!next || pending->due < next->due ||
                 (pending->due == next->due && pending->sequence < next->sequence))) {
                next = pending;
            }
        }
        if (!next) {
            break;
        }
        // This keeps the time from going back. After stall(3500), a wake-up due at 1 runs with
        // nowMs() at 3500.
        m_now = std::max(m_now, next->due);
        // Taken out first: the callback may destroy the handle (and usually does, by scheduling the next
        // one).
        auto wake = std::move(next->wake);
        next->wake = nullptr;
        wake();
    }
    m_now = target;
}

void ManualClock::stall(qint64 ms) {
    m_now += std::max<qint64>(ms, 0);
    advance(0);
}

} // namespace plyx::timer
