#include "plyx/timer/count_down_timer.h"

#include <QPointer>

#include <algorithm>

namespace plyx::timer {

namespace {
int wholeSeconds(qint64 ms) {
    return static_cast<int>(ms / 1000);
}
} // namespace

CountDownTimer::CountDownTimer(qint64 presetMs, std::shared_ptr<Clock> clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock ? std::move(clock) : systemClock())
    , m_presetMs(std::max<qint64>(presetMs, 0))
    , m_remainingMs(m_presetMs)
    , m_seconds(wholeSeconds(m_presetMs)) {}

CountDownTimer::~CountDownTimer() = default;

void CountDownTimer::start() {
    if (m_released || m_running) {
        return;
    }
    m_runStartedAt = m_clock->nowMs();
    m_remainingAtRunStart = m_remainingMs;
    QPointer<CountDownTimer> self(this);
    setRunning(true);
    if (self && !m_released && m_running) {
        scheduleNextWakeup();
    }
}

void CountDownTimer::stop() {
    if (m_released || !m_running) {
        return;
    }
    QPointer<CountDownTimer> self(this);
    settle();
    if (!self || m_released || !m_running) {
        return;
    }
    m_wakeup.reset();
    setRunning(false);
}

void CountDownTimer::reset() {
    if (m_released) {
        return;
    }
    m_wakeup.reset();
    m_remainingMs = m_presetMs;
    QPointer<CountDownTimer> self(this);
    setRunning(false);
    if (!self || m_released) {
        return;
    }
    if (const int seconds = wholeSeconds(m_remainingMs); seconds != m_seconds) {
        m_seconds = seconds;
        emit secondChanged(seconds);
    }
}

void CountDownTimer::release() {
    m_released = true;
    m_running = false;
    m_wakeup.reset();
}

// Brings the remaining time up to the clock and publishes what changed; at 0 stops and ends.
void CountDownTimer::settle() {
    const qint64 elapsed = m_clock->nowMs() - m_runStartedAt;
    m_remainingMs = std::max<qint64>(0, m_remainingAtRunStart - elapsed);
    const bool reachedEnd = m_remainingMs == 0;
    QPointer<CountDownTimer> self(this);
    if (reachedEnd) {
        m_wakeup.reset();
        setRunning(false);
        if (!self || m_released) {
            return;
        }
    }
    if (const int seconds = wholeSeconds(m_remainingMs); seconds != m_seconds) {
        m_seconds = seconds;
        emit secondChanged(seconds);
        if (!self || m_released) {
            return;
        }
    }
    // A handler may have reset or restarted the count-down; then this end is no longer current.
    if (reachedEnd && !m_running && m_remainingMs == 0) {
        emit ended();
    }
}

void CountDownTimer::scheduleNextWakeup() {
    // Wake at the first millisecond of the next whole second, or at the end.
    const int seconds = wholeSeconds(m_remainingMs);
    const qint64 delay = seconds > 0 ? m_remainingMs - qint64(seconds) * 1000 + 1 : m_remainingMs;
    m_wakeup = m_clock->wakeAfter(delay, [this] {
        QPointer<CountDownTimer> self(this);
        settle();
        // A wake-up that came early leaves the value as it was and simply asks again.
        if (self && !m_released && m_running) {
            scheduleNextWakeup();
        }
    });
}

void CountDownTimer::setRunning(bool running) {
    if (m_running == running) {
        return;
    }
    m_running = running;
    emit runningChanged(running);
}

} // namespace plyx::timer
