#pragma once

#include <QCoreApplication>
#include <QCoroTask>
#include <QDeadlineTimer>
#include <QThread>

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

// Lets queued work (deferred disposals, deleteLater) run.
inline void settle(int ms = 50) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Runs a task to its end and gives its value or rethrows its exception.
template <typename T> T run(QCoro::Task<T> task) {
    std::exception_ptr error;
    std::optional<T> value;
    bool done = false;
    auto wrapper = [&]() -> QCoro::Task<> {
        try {
            value = co_await task;
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    auto running = wrapper();
    waitUntil([&] { return done; }, 20000);
    if (error)
        std::rethrow_exception(error);
    return std::move(*value);
}

} // namespace plyx::testing
