#pragma once

#include "plyx/timer/clock.h"

#include <QObject>

#include <memory>

namespace plyx::timer {

// A count-down stop-watch. It holds the remaining time, starting at the preset, and publishes the remaining
// whole seconds (remaining milliseconds / 1000, rounded down) as `seconds`.
//
// - secondChanged(s) is emitted each time `seconds` changes (never for the initial value). When the event
// loop
//   was held up for longer than a second, only the value reached is published, not the ones passed over.
// - When the remaining time reaches 0 the timer stops first, then emits secondChanged(0) (when the value
// changed)
//   and then ended(). It never goes below 0. start() at 0 ends again on the next wake-up, without
//   secondChanged.
// - Every signal is emitted from a clock wake-up or from the call that caused it (stop() settles the elapsed
//   time, reset() publishes the preset); handlers may stop, reset, release or delete the timer.
// - After release() the timer is stopped for good: every call is ignored and nothing is emitted any more.
class CountDownTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(int seconds READ seconds NOTIFY secondChanged)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)

public:
    // The module makes its count-downs on the clock holder's clock (makeCountDownTimer); a null clock means
    // the system clock.
    CountDownTimer(qint64 presetMs, std::shared_ptr<Clock> clock, QObject* parent = nullptr);
    ~CountDownTimer() override;

    [[nodiscard]] qint64 presetMs() const { return m_presetMs; }
    // The remaining time as of the last wake-up or call (it is not read from the clock here).
    [[nodiscard]] qint64 remainingMs() const { return m_remainingMs; }
    [[nodiscard]] int seconds() const { return m_seconds; }
    [[nodiscard]] bool isRunning() const { return m_running; }
    [[nodiscard]] bool isReleased() const { return m_released; }

    // Runs on from the remaining time; no effect while running.
    Q_INVOKABLE void start();
    // Stops and keeps the remaining time.
    Q_INVOKABLE void stop();
    // Back to the preset, stopped.
    Q_INVOKABLE void reset();
    // Stops for good.
    Q_INVOKABLE void release();

signals:
    void secondChanged(int seconds);
    void ended();
    void runningChanged(bool running);

private:
    void settle();
    void scheduleNextWakeup();
    void setRunning(bool running);

    std::shared_ptr<Clock> m_clock;
    std::unique_ptr<Wakeup> m_wakeup;
    qint64 m_presetMs;
    qint64 m_remainingMs;
    qint64 m_runStartedAt = 0; // clock time of the last start
    qint64 m_remainingAtRunStart = 0;
    int m_seconds;
    bool m_running = false;
    bool m_released = false;
};

} // namespace plyx::timer
