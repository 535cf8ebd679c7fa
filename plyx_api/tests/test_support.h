#pragma once

#include "api_http.h"

#include <QCoroTask>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <chrono>
#include <exception>
#include <optional>

namespace plyx::api::testing {

// Runs a task to its end on a nested event loop and gives its value or rethrows its exception
// (QCoro::waitFor alone would wait forever on a task that throws).
template <typename T> T run(QCoro::Task<T> task) {
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    auto wrapper = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                value = true;
            } else {
                value = co_await task;
            }
        } catch (...) {
            error = std::current_exception();
        }
    };
    QCoro::waitFor(wrapper());
    if (error) {
        std::rethrow_exception(error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*value);
    }
}

// A one-answer-per-connection HTTP server on 127.0.0.1 that records each raw request and writes a canned raw
// response after `delay`. With an empty response it reads and never answers.
class LocalHttpServer : public QObject {
public:
    explicit LocalHttpServer(QByteArray response, std::chrono::milliseconds delay = {});

    [[nodiscard]] QUrl url() const;
    [[nodiscard]] const QList<QByteArray>& requests() const { return m_requests; }

private:
    QTcpServer m_server;
    QByteArray m_response;
    std::chrono::milliseconds m_delay;
    QList<QByteArray> m_requests;
};

// A raw HTTP/1.1 response with Content-Length and Connection: close.
QByteArray rawResponse(int status, const QByteArray& body, const QList<QByteArray>& headerLines = {});

// Response headers as the transport gives them.
Response response(int status, QByteArray body, std::optional<QByteArray> contentType = std::nullopt);

} // namespace plyx::api::testing
