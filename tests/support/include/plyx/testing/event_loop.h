#pragma once

// Driving the event loop from a test body.

#include <QCoreApplication>
#include <QCoroTask>

#include <QDeadlineTimer>
#include <QThread>
#include <memory>
#include <stdexcept>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace plyx::testing {

// Runs the event loop until `done` holds or `timeoutMs` passes; returns whether it held.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// Lets queued work (deferred disposals, deleteLater) run for a while.
inline void settle(int ms = 50) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Runs a task to its end and gives its value or rethrows its exception.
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
