/*
 * Runs a local Qt HTTP server whose single catch-all rule hands every request to handle. Requests
 * under /__control/ go to the control router, and only from loopback peers. Every other request is
 * logged in requests_, together with whether its Authorization header matched. answerBackend then
 * checks the key for /api/ paths, applies any fault registered for that method and path, or else
 * tries the api_ router, then the media_ router, then answers 404. deliver writes the answer at
 * once, or later through a timer, or closes the connection. The control endpoints share faults_,
 * requests_, expectedAuthorization_ and state_ with that path, so a test can inject faults, read
 * the log and events, swap the key or reset everything.
 */
#include "fixture_server.h"

#include <plyx/json/reader.h>

#include <QHttpServerRequest>
#include <QHttpServerRouterRule>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <exception>
#include <memory>

namespace plyx::fixture {

using nlohmann::ordered_json;

namespace {

// Hands every request to one handler; the fixture does its own routing.
class AnyRequestRule : public QHttpServerRouterRule {
public:
    // The "/" pattern is only nominal: matches below accepts every method and path, so this one
    // rule receives all requests.
    explicit AnyRequestRule(RouterHandler handler)
        : QHttpServerRouterRule(QStringLiteral("/"), std::move(handler)) {}

protected:
    bool matches(const QHttpServerRequest&, QRegularExpressionMatch*) const override { return true; }
};

// The upper-case names agree with the method keys of faults_, which the fault control upper-cases
// too; any method not listed becomes "UNKNOWN".
QString methodName(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Connect:
        return "CONNECT";
    case QHttpServerRequest::Method::Trace:
        return "TRACE";
    default:
        return "UNKNOWN";
    }
}

// Returns the first header whose name matches case-insensitively, or an empty array; an absent
// header and an empty one look alike here, which is why isAuthorized also calls hasHeader.
QByteArray headerValue(const QHttpServerRequest& request, QByteArrayView name) {
    for (const auto& [key, value] : request.headers()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// Tells a present-but-empty header from an absent one, so even an empty expected key requires an
// Authorization header to be sent.
bool hasHeader(const QHttpServerRequest& request, QByteArrayView name) {
    for (const auto& header : request.headers()) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// HTTP drops surrounding blanks of header values, so "Apikey " with an empty key arrives as "Apikey";
// compare trimmed values.
QByteArray authorizationFor(const QString& apiKey) {
    // With key "abc" the expected header is "Apikey abc"; with an empty key it is "Apikey".
    return QByteArray("Apikey " + apiKey.toUtf8()).trimmed();
}

// The numeric status is cast to Qt's enum as is; the reply's extra headers are added after the
// content type.
QHttpServerResponse toResponse(const Reply& reply) {
    QHttpServerResponse response(reply.contentType, reply.body,
                                 static_cast<QHttpServerResponse::StatusCode>(reply.status));
    response.addHeaders(reply.headers);
    return response;
}

} // namespace

// The start key's header is kept apart so that /__control/reset can restore it after
// /__control/api_key has replaced expectedAuthorization_.
FixtureServer::FixtureServer(QString apiKey, const QString& dataDir, const QString& mediaDir, QObject* parent)
    : QObject(parent)
    , startAuthorization_(authorizationFor(apiKey))
    , expectedAuthorization_(startAuthorization_) {
    state_.dataDir = QDir(dataDir);
    addApiEndpoints(api_, state_);
    addMediaEndpoints(media_, state_, mediaDir);
    addControlEndpoints();
    server_.route<AnyRequestRule>(
        [this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
            handle(request, std::move(responder));
        });
}

quint16 FixtureServer::listen(quint16 port) {
    // Port 0 lets the system choose one; the port actually bound goes into mediaBase, so media
    // URLs point back at this server.
    const quint16 actualPort = server_.listen(QHostAddress::LocalHost, port);
    state_.mediaBase = QStringLiteral("http://127.0.0.1:%1/media").arg(actualPort);
    return actualPort;
}

bool FixtureServer::isAuthorized(const QHttpServerRequest& httpRequest) const {
    return hasHeader(httpRequest, "Authorization") &&
           headerValue(httpRequest, "Authorization").trimmed() == expectedAuthorization_;
}

void FixtureServer::handle(const QHttpServerRequest& httpRequest, QHttpServerResponder&& responder) {
    // The Range value is copied as is and is empty when absent; params stays empty until a router
    // match fills it.
    Request request{methodName(httpRequest.method()),
                    httpRequest.url().path(QUrl::FullyDecoded),
                    httpRequest.query(),
                    httpRequest.body(),
                    {},
                    headerValue(httpRequest, "Range")};
    Outcome outcome;
    try {
        // Control requests skip the key check, the faults and the request log; a non-loopback peer
        // gets 403.
        if (request.path.startsWith("/__control/")) {
            outcome.reply = httpRequest.remoteAddress().isLoopback() ? answerControl(request)
                                                                     : Reply::error(403, "forbidden");
        } else {
            const bool authorized = isAuthorized(httpRequest);
            const QByteArray contentType = headerValue(httpRequest, "Content-Type");
            // Each non-control request is logged before it is answered, including unauthorized,
            // faulted and 404 ones; "content_type" is null when the header is missing or empty.
            requests_.push_back(
                {{"method", request.method.toStdString()},
                 {"path", request.path.toStdString()},
                 {"query", request.query.toString(QUrl::FullyEncoded).toStdString()},
                 {"authorization_ok", authorized},
                 {"content_type",
                  contentType.isEmpty() ? ordered_json(nullptr) : ordered_json(contentType.toStdString())},
                 {"body", bodyAsJson(request.body)}});
            outcome = answerBackend(request, authorized);
        }
    } catch (const std::exception& error) {
        outcome = {Reply::error(500, error.what())};
    }
    deliver(outcome, std::move(responder));
}

FixtureServer::Outcome FixtureServer::answerBackend(Request& request, bool authorized) {
    // Only paths under /api/ need the key; media and other paths are served without it.
    if (request.path.startsWith("/api/") && !authorized)
        return {Reply::error(401, "unauthorized")};

    // Faults are keyed by the decoded path without the query, so a fault on ("GET", "/api/v1/x")
    // also hits "/api/v1/x?a=1".
    const auto fault = faults_.find({request.method, request.path});
    Outcome outcome;
    if (fault != faults_.end()) {
        outcome.delayMs = fault->second.delayMs;
        outcome.closeConnection = fault->second.closeConnection;
    }
    // A closing fault outranks status, body and content type, and the endpoint never runs.
    if (outcome.closeConnection)
        return outcome;

    Reply& reply = outcome.reply;
    // A status alone gives an empty body, and a body alone gives status 200; the default JSON
    // content type stays unless content_type is also set.
    if (fault != faults_.end() && (fault->second.status || fault->second.body)) {
        reply.status = fault->second.status.value_or(200);
        reply.body = fault->second.body.value_or(QByteArray());
    } else if (const Handler* handler = api_.match(request)) {
        reply = (*handler)(request);
    } else if (const Handler* mediaHandler = media_.match(request)) {
        reply = (*mediaHandler)(request);
    } else {
        reply = Reply::error(404, "not found");
    }
    // content_type overrides handler replies and 404 answers alike.
    if (fault != faults_.end() && fault->second.contentType)
        reply.contentType = *fault->second.contentType;
    return outcome;
}

Reply FixtureServer::answerControl(Request& request) {
    const Handler* handler = control_.match(request);
    return handler ? (*handler)(request) : Reply::error(404, "not found");
}

void FixtureServer::addControlEndpoints() {
    control_.add("POST", "/__control/fault", [this](const Request& request) {
        // Parsing runs only when json::nestingWithin accepts the body, and it never throws, so a
        // refused or malformed body fails the object check below with 400.
        const ordered_json given = json::nestingWithin(request.body)
                                       ? ordered_json::parse(request.body.toStdString(), nullptr, false)
                                       : ordered_json(nullptr);
        if (!given.is_object() || !given.contains("method") || !given["method"].is_string() ||
            !given.contains("path") || !given["path"].is_string()) {
            return Reply::error(400, "a fault needs \"method\" and \"path\" texts");
        }
        Fault fault;
        if (auto it = given.find("status"); it != given.end() && !it->is_null()) {
            // The status must be a JSON integer from 100 to 599: 503 is accepted, while 600, 99 or
            // "503" get 400.
            if (!it->is_number_integer() || *it < 100 || *it > 599)
                return Reply::error(400, "bad \"status\"");
            fault.status = it->get<int>();
        }
        if (auto it = given.find("body"); it != given.end() && !it->is_null()) {
            if (!it->is_string())
                return Reply::error(400, "\"body\" must be a text");
            fault.body = QByteArray::fromStdString(it->get<std::string>());
        }
        if (auto it = given.find("content_type"); it != given.end() && !it->is_null()) {
            if (!it->is_string())
                return Reply::error(400, "\"content_type\" must be a text");
            fault.contentType = QByteArray::fromStdString(it->get<std::string>());
        }
        if (auto it = given.find("delay_ms"); it != given.end() && !it->is_null()) {
            if (!it->is_number_integer() || *it < 0)
                return Reply::error(400, "bad \"delay_ms\"");
            fault.delayMs = it->get<int>();
        }
        if (auto it = given.find("close_connection"); it != given.end() && !it->is_null()) {
            if (!it->is_boolean())
                return Reply::error(400, "\"close_connection\" must be true or false");
            fault.closeConnection = it->get<bool>();
        }
        // A second fault for the same method and path replaces the first whole, so fields left out
        // return to their defaults.
        faults_[{QString::fromStdString(given["method"].get<std::string>()).toUpper(),
                 QString::fromStdString(given["path"].get<std::string>())}] = fault;
        // Answers with the body {"result":null}.
        return Reply::result(nullptr);
    });

    control_.add("DELETE", "/__control/fault", [this](const Request&) {
        faults_.clear();
        return Reply::result(nullptr);
    });

    control_.add("GET", "/__control/events",
                 [this](const Request&) { return Reply::json(ordered_json(state_.events)); });

    // The log lists requests in the order they arrived.
    control_.add("GET", "/__control/requests", [this](const Request&) { return Reply::json(requests_); });

    control_.add("POST", "/__control/api_key", [this](const Request& request) {
        const ordered_json given = json::nestingWithin(request.body)
                                       ? ordered_json::parse(request.body.toStdString(), nullptr, false)
                                       : ordered_json(nullptr);
        if (!given.is_object() || !given.contains("api_key") || !given["api_key"].is_string())
            return Reply::error(400, "a key needs an \"api_key\" text");
        // The new key applies from the next request on; requests already waiting in deliver were
        // checked against the old one.
        expectedAuthorization_ =
            authorizationFor(QString::fromStdString(given["api_key"].get<std::string>()));
        return Reply::result(nullptr);
    });

    control_.add("POST", "/__control/reset", [this](const Request&) {
        // Restores the start key and empties the faults, events, assessment values and log;
        // dataDir and mediaBase stay as they are.
        expectedAuthorization_ = startAuthorization_;
        faults_.clear();
        state_.events.clear();
        state_.assessmentValues.clear();
        requests_ = ordered_json::array();
        return Reply::result(nullptr);
    });
}

void FixtureServer::deliver(const Outcome& outcome, QHttpServerResponder&& responder) {
    // A late answer keeps the responder and writes when the timer fires, unless the client has
    // gone by then. (The responder only writes to its socket; it keeps nothing else alive.) A
    // connection to close without an answer is closed the same way, also without a delay: on a
    // later pass of the event loop, out of the server's own handler.
    auto pending = std::make_shared<QHttpServerResponder>(std::move(responder));
    // The QPointer turns null once the socket object is destroyed, so act can tell that the client
    // has gone.
    QPointer<QTcpSocket> socket = pending->socket();
    // The outcome is captured by value because act may run after this call has returned.
    const auto act = [pending, socket, outcome] {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            return;
        if (outcome.closeConnection)
            socket->disconnectFromHost();
        else
            toResponse(outcome.reply).write(std::move(*pending));
    };
    // Only an undelayed answer is written synchronously. A close, even with zero delay, goes
    // through singleShot with this as context, so it is dropped if the server is destroyed first.
    if (outcome.delayMs <= 0 && !outcome.closeConnection)
        act();
    else
        QTimer::singleShot(outcome.delayMs, this, act);
}

} // namespace plyx::fixture
