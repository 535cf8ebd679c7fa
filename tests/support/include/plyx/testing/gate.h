#pragma once

// A door that coroutines wait at until the test opens it: `co_await gate.wait()` suspends, `open()` resumes
// every waiting coroutine at once, in the order they came, on the caller's stack.

#include <coroutine>
#include <utility>
#include <vector>

namespace plyx::testing {

class Gate {
public:
    auto wait() {
        struct Awaiter {
            Gate* gate;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> waiting) { gate->m_waiting.push_back(waiting); }
            void await_resume() const noexcept {}
        };
        return Awaiter{this};
    }

    void open() {
        const auto waiting = std::exchange(m_waiting, {});
        for (std::coroutine_handle<> handle : waiting)
            handle.resume();
    }

private:
    std::vector<std::coroutine_handle<>> m_waiting;
};

} // namespace plyx::testing
