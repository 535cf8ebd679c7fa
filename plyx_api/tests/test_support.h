#pragma once

#include "api_http.h"

#include <plyx/testing/event_loop.h>

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>
#include <QtGlobal>

#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace plyx::api::testing {

using plyx::testing::run;

// A one-answer-per-connection HTTP server on 127.0.0.1 that records each raw request and writes a canned raw
// response after `delay`, then closes the connection. With an empty response it reads and never answers, or,
// with `closeUnanswered`, closes the connection once the request is read, without a byte of answer.
class LocalHttpServer : public QObject {
public:
    explicit LocalHttpServer(QByteArray response, std::chrono::milliseconds delay = {},
                             bool closeUnanswered = false);

    [[nodiscard]] QUrl url() const;
    [[nodiscard]] const QList<QByteArray>& requests() const { return m_requests; }

private:
    QTcpServer m_server;
    QByteArray m_response;
    std::chrono::milliseconds m_delay;
    bool m_closeUnanswered;
    QList<QByteArray> m_requests;
};

// A server on 127.0.0.1 that breaks every connection: it closes each one as soon as it is accepted, before
// any answer.
class BreakingServer : public QObject {
public:
    BreakingServer();
    [[nodiscard]] QUrl url() const;

private:
    QTcpServer m_server;
};

// Every message logged while it lives, in order; each is passed on to the handler that was in place.
class LogCapture {
public:
    struct Line {
        QtMsgType type;
        QString category;
        QString text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const QList<Line>& lines() const { return m_lines; }
    // The texts of the warnings (and worse) logged under `category`, or under any category when it is empty.
    [[nodiscard]] QStringList warnings(const QString& category = {}) const;
    // Every text logged, one line each.
    [[nodiscard]] QString all() const;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    QList<Line> m_lines;
    QtMessageHandler m_previous = nullptr;
    LogCapture* m_outer = nullptr;
};

// A raw HTTP/1.1 response with Content-Length and Connection: close.
QByteArray rawResponse(int status, const QByteArray& body, const QList<QByteArray>& headerLines = {});

// An answer that carries a key-bearing text where a backend that echoes what it was sent might put it: in a
// header's value, the status line, a value the reader refuses, a member's name, a body that is not JSON.
struct HostileAnswer {
    const char* name;
    QByteArray raw; // the whole HTTP/1.1 response
};

// Answers holding `text` in several letter cases (a charset name is read in lower case). No log line and no
// error text may show it, whatever operation reads the answer.
std::vector<HostileAnswer> hostileAnswers(const QByteArray& text);

// A JSON array of the given JSON texts, in order.
std::string jsonList(std::initializer_list<std::string> items);

// The first client's answer envelope around a JSON payload: {"result": <payload>}.
QByteArray resultBody(const std::string& payload);

// Response headers as the transport gives them.
Response response(int status, QByteArray body, std::optional<QByteArray> contentType = std::nullopt);

} // namespace plyx::api::testing
