#pragma once

// Waiting for the module's backend requests to end, for in-process tests that link the module.

#include <plyx/testing/event_loop.h>

#include <api_http.h>

#include <QDeadlineTimer>

namespace plyx::testing {

// Runs the event loop until every request of either backend client sent so far has been answered and handed
// back to its caller, and what the callers queued then has run without sending another. The wait before a
// check that a late answer, or a wait that ended late, did nothing: by then it has done all it would do.
inline bool requestsEnded(int timeoutMs = 10000) {
    const QDeadlineTimer deadline(timeoutMs);
    const auto left = [&] { return int(qMax<qint64>(deadline.remainingTime(), 0)); };
    for (;;) {
        if (!waitUntil([] { return api::requestsInFlight() == 0; }, left()) || !runQueuedWork(left()))
            return false;
        if (api::requestsInFlight() == 0)
            return true;
    }
}

} // namespace plyx::testing
