/*
 * The real Clock. One shared QElapsedTimer-based instance gives the time. Each wake-up is a
 * precise Qt single-shot timer bound to a QObject that the handle owns, so the handle's lifetime
 * bounds the callback.
 */
#include "plyx/timer/clock.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

#include <limits>

namespace plyx::timer {

namespace {

class SystemWakeup final : public Wakeup {
public:
    SystemWakeup(qint64 delayMs, std::function<void()> wake)
        : m_wake(std::move(wake)) {
        // Qt drops the single shot when its context object goes, so destroying this handle cancels it.
        const auto delay = static_cast<int>(std::clamp<qint64>(delayMs, 0, std::numeric_limits<int>::max()));
        QTimer::singleShot(delay, Qt::PreciseTimer, &m_context, [this] {
            auto wake = std::move(m_wake);
            if (wake) {
                wake();
            }
        });
    }

private:
    QObject m_context;
    std::function<void()> m_wake;
};

class SystemClock final : public Clock {
public:
    SystemClock() { m_elapsed.start(); }
    [[nodiscard]] qint64 nowMs() const override { return m_elapsed.elapsed(); }
    [[nodiscard]] std::unique_ptr<Wakeup> wakeAfter(qint64 delayMs, std::function<void()> wake) override {
        return std::make_unique<SystemWakeup>(delayMs, std::move(wake));
    }

private:
    QElapsedTimer m_elapsed;
};

} // namespace

std::shared_ptr<Clock> systemClock() {
    // It is made once, on the first call, and every caller shares it, so all times count from the
    // same start.
    static const auto clock = std::make_shared<SystemClock>();
    return clock;
}

} // namespace plyx::timer
