#pragma once

// Shared pieces of the fuzz targets: taking an input apart, the rule "succeed or throw one of the expected
// error kinds", and driving a coroutine that must finish at once (the fake transports answer immediately).

#include <api_http.h>
#include <plyx/json/reader.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QCoroTask>
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace plyx::fuzz {

// Reads an input front to back: selector bytes first, the rest as the payload.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size) {}

    // The next byte, or 0 when the input is used up.
    std::uint8_t byte() { return m_position < m_size ? m_data[m_position++] : 0; }

    // The bytes up to the next '\n' (which is consumed), or all the rest when there is none.
    QByteArray line() {
        std::size_t end = m_position;
        while (end < m_size && m_data[end] != '\n') {
            ++end;
        }
        QByteArray text(reinterpret_cast<const char*>(m_data + m_position), qsizetype(end - m_position));
        m_position = end < m_size ? end + 1 : end;
        return text;
    }

    QByteArray rest() {
        QByteArray text(reinterpret_cast<const char*>(m_data + m_position), qsizetype(m_size - m_position));
        m_position = m_size;
        return text;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

// Stops the run with a message; the fuzzer keeps the input that led here.
[[noreturn]] inline void finding(const std::string& what) {
    std::fprintf(stderr, "FINDING: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

// What the code under test logged since the last takeLog(), one message a line.
inline QString& logBuffer() {
    static QString buffer;
    return buffer;
}

inline void keepLog(QtMsgType, const QMessageLogContext&, const QString& message) {
    logBuffer() += message + QLatin1Char('\n');
}

// The messages logged since the last call; they go nowhere else, so a long run stays quiet.
inline QString takeLog() {
    QString log;
    log.swap(logBuffer());
    return log;
}

// Some readers and holders post events; one application object for the whole run, never destroyed. The
// messages logged from here on are kept for takeLog().
inline void ensureApplication() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "plyx_fuzz";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
        qInstallMessageHandler(&keepLog);
    }
}

namespace detail {

template <class First, class... Others> bool isOneOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const First&) {
        return true;
    } catch (...) {
    }
    if constexpr (sizeof...(Others) > 0) {
        return isOneOf<Others...>(error);
    } else {
        return false;
    }
}

inline std::string describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return std::string(typeid(e).name()) + ": " + e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

} // namespace detail

// Runs `step`; it may succeed or throw one of `Expected`. Any other exception is a finding. True when the
// step succeeded.
template <class... Expected, class Step> bool succeedsOrThrows(const char* what, Step&& step) {
    try {
        step();
        return true;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        bool expected = false;
        if constexpr (sizeof...(Expected) > 0) {
            expected = detail::isOneOf<Expected...>(error);
        }
        if (!expected) {
            finding(std::string(what) + " threw an unexpected error: " + detail::describe(error));
        }
        return false;
    }
}

// Runs `step`, which must not throw at all.
template <class Step> void mustSucceed(const char* what, Step&& step) {
    succeedsOrThrows<>(what, std::forward<Step>(step));
}

// The outcome of a task that must already have finished when it returns: its value or its error.
template <class T> struct Finished {
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;
};

template <class T> Finished<T> finishNow(QCoro::Task<T> task, const char* what) {
    Finished<T> outcome;
    bool ended = false;
    auto drive = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                outcome.value = true;
            } else {
                outcome.value = co_await task;
            }
        } catch (...) {
            outcome.error = std::current_exception();
        }
        ended = true;
    };
    QCoro::Task<> driver = drive();
    if (!ended) {
        finding(std::string(what) + " did not finish although its transport answered at once");
    }
    return outcome;
}

// Rethrows the task's error, if any, so that succeedsOrThrows can judge it.
template <class T> void rethrowIfFailed(const Finished<T>& outcome) {
    if (outcome.error) {
        std::rethrow_exception(outcome.error);
    }
}

// A JSON value as compact text, for messages.
inline std::string shown(const json::Json& value) {
    return json::dump(value).toStdString();
}

// An HTTP answer built from the input: a status from `statuses`, a content type from `contentTypes` (a
// null entry sends no header; the last entry takes the header text from the input) and the rest of the
// input as the body.
template <std::size_t S, std::size_t C>
api::Response responseFrom(Input& input, const std::array<int, S>& statuses,
                           const std::array<QByteArray, C>& contentTypes) {
    api::Response response;
    response.status = statuses[input.byte() % statuses.size()];
    const std::size_t typeChoice = input.byte() % contentTypes.size();
    if (typeChoice == contentTypes.size() - 1)
        response.headers.append({"Content-Type", input.line()});
    else if (!contentTypes[typeChoice].isNull())
        response.headers.append({"Content-Type", contentTypes[typeChoice]});
    response.body = input.rest();
    return response;
}

} // namespace plyx::fuzz

// The entry point libFuzzer (or the corpus replayer of builds without it) calls for every input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
