#pragma once

// Driving the event loop from a test body. A check that something did NOT happen waits for the event that
// proves the work ended (a signal, a holder's data, the backend's request log), never for a fixed time.

#include <QCoreApplication>
#include <QCoroTask>
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace plyx::testing {

// Runs the event loop until `done` holds or `timeoutMs` passes; returns whether it held.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(2);
    }
    return true;
}

// Counts the emissions of one signal from the moment it is made; `wait` runs the event loop until the count
// passes a number. Use it where the signal is the completion of the work a test waits for.
class SignalCounter {
public:
    template <class Sender, class Signal>
    SignalCounter(const Sender* sender, Signal signal)
        : m_count(std::make_shared<int>(0)) {
        m_connection = QObject::connect(sender, signal, [count = m_count] { ++*count; });
    }
    ~SignalCounter() { QObject::disconnect(m_connection); }
    SignalCounter(const SignalCounter&) = delete;
    SignalCounter& operator=(const SignalCounter&) = delete;

    [[nodiscard]] int count() const { return *m_count; }
    // True once the signal has come more than `seen` times in all.
    bool wait(int seen = 0, int timeoutMs = 10000) const {
        return waitUntil([this, seen] { return *m_count > seen; }, timeoutMs);
    }

private:
    std::shared_ptr<int> m_count;
    QMetaObject::Connection m_connection;
};

// Runs the event loop until the work queued so far (zero timers, queued calls, posted events) has run: a
// marker queued behind it has come. For what the code under test does "on the next pass of the event loop",
// and for a check that a call queued nothing more. False after `timeoutMs`.
inline bool runQueuedWork(int timeoutMs = 10000) {
    auto done = std::make_shared<bool>(false);
    QTimer::singleShot(0, QCoreApplication::instance(), [done] { *done = true; });
    return waitUntil([&] { return *done; }, timeoutMs);
}

// Runs queued work (zero timers, deferred disposals, deleteLater) for `ms` milliseconds. Only for letting
// clean-up happen before an object goes; never as the wait before a check.
inline void settle(int ms = 50) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Runs a task to its end and gives its value or rethrows its exception. Throws std::runtime_error when the
// task has not finished after `timeoutMs`.
template <typename T> T run(QCoro::Task<T> task, int timeoutMs = 20000) {
    struct Outcome {
        std::exception_ptr error;
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
        bool done = false;
    };
    auto outcome = std::make_shared<Outcome>();
    [](QCoro::Task<T> task, std::shared_ptr<Outcome> out) -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                out->value = true;
            } else {
                out->value = co_await task;
            }
        } catch (...) {
            out->error = std::current_exception();
        }
        out->done = true;
    }(std::move(task), outcome);
    if (!waitUntil([&] { return outcome->done; }, timeoutMs))
        throw std::runtime_error("the task did not finish in time");
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome->value);
}

} // namespace plyx::testing
