/*
 * Test helpers for the API client: two loopback TCP servers that speak just enough HTTP to record
 * requests and return canned or broken answers, a hook on Qt's message handler that records log
 * lines, and builders for raw responses, hostile answers and JSON bodies. LocalHttpServer passes
 * each socket's bytes through isComplete before it records a request and schedules a reply.
 * LogCapture points a global at the current capture and, when destroyed, restores the previous
 * handler and pointer.
 */
#include "test_support.h"

#include <QTcpSocket>
#include <QTimer>

namespace plyx::api::testing {

namespace {

// True once the buffer holds the header block and as many body bytes as Content-Length says.
bool isComplete(const QByteArray& buffer) {
    // Without the blank line that ends the head, nothing is complete; the body is counted from
    // just past it.
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        return false;
    }
    qsizetype length = 0;
    // Header lines keep their trailing carriage return after the split on newlines, and trimmed()
    // drops it. The last Content-Length line wins, and a missing or unparsable one counts as zero,
    // so a request without a body is complete at the blank line.
    for (const QByteArray& line : buffer.left(end).split('\n')) {
        if (line.toLower().startsWith("content-length:")) {
            // 15 is the length of "content-length:", so "Content-Length: 14\r" yields 14.
            length = line.mid(15).trimmed().toLongLong();
        }
    }
    // Example: a head whose blank line starts at offset 40, with a length of 14, is complete once
    // the buffer holds 58 bytes.
    return buffer.size() >= end + 4 + length;
}

} // namespace

LocalHttpServer::LocalHttpServer(QByteArray response, std::chrono::milliseconds delay, bool closeUnanswered)
    : m_response(std::move(response))
    , m_delay(delay)
    , m_closeUnanswered(closeUnanswered) {
    // Each accepted socket gets its own heap buffer, freed when the socket is destroyed;
    // deleteLater schedules that destruction once the peer disconnects.
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            auto* buffer = new QByteArray;
            connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                *buffer += socket->readAll();
                if (!isComplete(*buffer)) {
                    return;
                }
                // The buffer is cleared after recording, so a further request on the same socket
                // is collected and recorded on its own.
                m_requests.append(*buffer);
                buffer->clear();
                // With an empty response and no closeUnanswered, the connection stays open and
                // silent, so clients run into their own time-outs.
                if (m_response.isEmpty() && !m_closeUnanswered) {
                    return;
                }
                // The socket is the timer's context, so if the socket is gone before the delay
                // ends, no reply is sent. With closeUnanswered and an empty response, nothing is
                // written before the close.
                QTimer::singleShot(m_delay, socket, [this, socket] {
                    socket->write(m_response);
                    socket->disconnectFromHost();
                });
            });
        }
    });
    // listen() without a port picks a free one, and url() reads it back, so several servers in one
    // test get different ports.
    if (!m_server.listen(QHostAddress::LocalHost)) {
        qFatal("cannot listen on 127.0.0.1");
    }
}

QUrl LocalHttpServer::url() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

BreakingServer::BreakingServer() {
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // abort() resets the connection at once and discards pending data, so the client sees
            // the connection break before any answer.
            socket->abort();
            socket->deleteLater();
        }
    });
    if (!m_server.listen(QHostAddress::LocalHost)) {
        qFatal("cannot listen on 127.0.0.1");
    }
}

QUrl BreakingServer::url() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

namespace {

// The capture currently installed; each LogCapture sets itself here and puts back the one before
// it on destruction.
LogCapture* g_capture = nullptr;

} // namespace

LogCapture::LogCapture()
    : m_outer(g_capture) {
    g_capture = this;
    // The handler that was installed before is kept so that messages still reach it.
    m_previous = qInstallMessageHandler(&LogCapture::handle);
}

LogCapture::~LogCapture() {
    // This reverses the constructor's two steps, putting back the handler and pointer that were
    // current before this capture.
    qInstallMessageHandler(m_previous);
    g_capture = m_outer;
}

void LogCapture::handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!g_capture)
        return;
    // A message without a category is stored with an empty category.
    g_capture->m_lines.append({type, QString::fromLatin1(context.category ? context.category : ""), text});
    if (g_capture->m_previous)
        g_capture->m_previous(type, context, text);
}

QStringList LogCapture::warnings(const QString& category) const {
    QStringList texts;
    for (const Line& line : m_lines) {
        // Critical and fatal messages count as warnings too; an empty category matches every line.
        if ((line.type == QtWarningMsg || line.type == QtCriticalMsg || line.type == QtFatalMsg) &&
            (category.isEmpty() || line.category == category))
            texts.append(line.text);
    }
    return texts;
}

QString LogCapture::all() const {
    QStringList texts;
    for (const Line& line : m_lines)
        texts.append(line.category + QStringLiteral(": ") + line.text);
    // Each entry reads "category: text"; entries are joined by newlines, with none after the last.
    return texts.join(QLatin1Char('\n'));
}

QByteArray rawResponse(int status, const QByteArray& body, const QList<QByteArray>& headerLines) {
    // The reason phrase is always "Status", whatever the code. Example: rawResponse(404, "ab")
    // gives "HTTP/1.1 404 Status\r\n" followed by "Content-Length: 2\r\nConnection:
    // close\r\n\r\nab".
    QByteArray raw = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\n";
    for (const QByteArray& line : headerLines) {
        raw += line + "\r\n";
    }
    // Content-Length and Connection come after the caller's header lines, so a caller that passes
    // its own Content-Length sends it twice.
    raw += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    return raw;
}

std::vector<HostileAnswer> hostileAnswers(const QByteArray& text) {
    const QByteArray lower = text.toLower();
    const QByteArray upper = text.toUpper();
    const QByteArray json = "application/json";
    // The start of an assessment object, left open after a trailing comma; the unknown-type case
    // closes it with its assessment_type member.
    const QByteArray anAssessment =
        R"({"id": 1, "partner_id": 1, "label": "a", "cues": [], "description": "d", )"
        R"("available_assessment_values": [], "is_bilateral": true, )";
    // Unlike rawResponse, head adds no Content-Length, so each case writes its own or none. The
    // lengths given match their bodies: 14 for {"result": []} and 2 for {}.
    const auto head = [](const QByteArray& statusLine, const QList<QByteArray>& lines,
                         const QByteArray& body) {
        QByteArray raw = statusLine + "\r\n";
        for (const QByteArray& line : lines)
            raw += line + "\r\n";
        return raw + "Connection: close\r\n\r\n" + body;
    };
    return {
        // The fuzzers' input: quotes inside the charset, so that no quoted part could be cut out alone.
        {"a charset with quotes around the text",
         rawResponse(200, R"({"result": []})",
                     {"Content-Type: " + json + R"(; charset=x",g"assessment_video")" + text + "\"x"})},
        {"a charset named as the text",
         rawResponse(200, R"({"result": []})", {"Content-Type: text/json;charset=" + text})},
        {"a quoted charset",
         rawResponse(200, R"({"result": []})", {"Content-Type: " + json + "; charset=\"" + upper + "\""})},
        {"an unknown assessment type",
         rawResponse(200, R"({"result": [)" + anAssessment + R"("assessment_type": ")" + text + "\"}]}",
                     {"Content-Type: " + json})},
        {"an unknown page type",
         rawResponse(200, R"({"result": {"node_id": 5, "page": {"type": ")" + lower + R"(", "id": 2}}})")},
        {"a member named as the text",
         rawResponse(200, R"({"result": [{")" + text + R"(": 1}], "success": true})")},
        {"a body that is not JSON", rawResponse(200, R"({"result": )" + text + "}")},
        {"the text in bytes that are not UTF-8", rawResponse(200, R"({"result": ")" + text + "\xff\xfe\"}")},
        {"success as the text", rawResponse(200, R"({"success": ")" + text + R"(", "result": []})")},
        {"the text echoed as the backend's message",
         rawResponse(200, R"({"success": false, "error_message": {"detail": "Apikey )" + text + R"("}})")},
        {"a refused status with the text as its body", rawResponse(500, text, {"Content-Type: text/plain"})},
        {"a reason phrase", head("HTTP/1.1 500 " + text, {"Content-Length: 0"}, {})},
        {"a status line without a status", head("HTTP/1.1 " + text, {"Content-Length: 0"}, {})},
        {"a header line without a colon", head("HTTP/1.1 200 OK", {text, "Content-Length: 2"}, "{}")},
        {"a content encoding named as the text",
         head("HTTP/1.1 200 OK", {"Content-Encoding: " + text, "Content-Length: 14"}, R"({"result": []})")},
        {"a transfer encoding named as the text",
         head("HTTP/1.1 200 OK", {"Transfer-Encoding: " + text}, R"({"result": []})")},
        {"a content length that is not a number", head("HTTP/1.1 200 OK", {"Content-Length: " + text}, "{}")},
        {"a redirect to the text", rawResponse(302, {}, {"Location: http://" + lower + "/" + text})},
    };
}

std::string jsonList(std::initializer_list<std::string> items) {
    std::string out = "[";
    for (const std::string& item : items)
        out += (out.size() > 1 ? ", " : "") + item;
    return out + "]";
}

QByteArray resultBody(const std::string& payload) {
    // Example: the payload "[]" gives {"result": []}.
    return QByteArray::fromStdString("{\"result\": " + payload + "}");
}

Response response(int status, QByteArray body, std::optional<QByteArray> contentType) {
    Response response;
    response.status = status;
    // Without a content type, the response carries no headers at all.
    if (contentType) {
        response.headers.append({"Content-Type", *contentType});
    }
    response.body = std::move(body);
    return response;
}

} // namespace plyx::api::testing
