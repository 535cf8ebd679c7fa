/*
 * Runs the fixture backend as a child process and talks HTTP to it. start() launches the binary on
 * port 0, reads the port it prints as its first line and only then makes the network manager.
 * send() and every steering helper go through that manager, so before a successful start, or after
 * stop(), a request comes back as a refused connection without touching the network. control()
 * turns a steering answer into parsed JSON or throws.
 */
#include "plyx/testing/fixture_backend.h"

#include "plyx/testing/event_loop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QTcpServer>
#include <QUrl>

#include <iostream>
#include <stdexcept>

namespace plyx::testing {

using nlohmann::ordered_json;

FixtureBackend::FixtureBackend() = default;

// Destroying the object stops the child, so a backend does not outlive the object that started it.
FixtureBackend::~FixtureBackend() {
    stop();
}

bool FixtureBackend::start(QString apiKey) {
    // Stopping first means a second start() leaves one process, not two.
    stop();
    // QProcess waits and the network manager need an application object; without one start()
    // reports it and fails.
    if (QCoreApplication::instance() == nullptr) {
        std::cerr << "FixtureBackend: a QCoreApplication must exist\n";
        return false;
    }
    process_ = std::make_unique<QProcess>();
    // The backend's stderr goes straight to this process's stderr, while its stdout stays readable
    // for the port line.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // --watch-stdin: the backend exits by itself when this process dies and its stdin closes.
    process_->start(QStringLiteral(PLYX_FIXTURE_BACKEND_BINARY),
                    {"--port", "0", "--api-key", apiKey, "--watch-stdin"});
    if (!process_->waitForStarted(10000)) {
        std::cerr << "FixtureBackend: cannot start " << PLYX_FIXTURE_BACKEND_BINARY << '\n';
        process_.reset();
        return false;
    }
    // Waits at most ten seconds in all for one full line, stopping early if the process exits;
    // each wait is bounded by the time left, but never below 1 ms.
    const QDeadlineTimer deadline(10000);
    while (!process_->canReadLine() && process_->state() == QProcess::Running && !deadline.hasExpired()) {
        process_->waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    }
    bool ok = false;
    // The first line must be a decimal port: "43127\n" trims to 43127. Anything unreadable, 0 or
    // above 65535 fails start() and stops the process.
    const uint port = process_->canReadLine() ? process_->readLine().trimmed().toUInt(&ok) : 0;
    if (!ok || port == 0 || port > 65535) {
        std::cerr << "FixtureBackend: the backend did not report its port\n";
        stop();
        return false;
    }
    port_ = static_cast<quint16>(port);
    network_ = std::make_unique<QNetworkAccessManager>();
    // No proxy, so requests to the loopback address never go through a proxy configured in the
    // environment.
    network_->setProxy(QNetworkProxy::NoProxy);
    return true;
}

// Dropping the network manager first makes later send() calls report a refused connection. A
// process that ignores terminate() is killed after three seconds. Safe to call when nothing runs.
void FixtureBackend::stop() {
    network_.reset();
    port_ = 0;
    if (!process_)
        return;
    if (process_->state() != QProcess::NotRunning) {
        process_->terminate();
        if (!process_->waitForFinished(3000)) {
            process_->kill();
            process_->waitForFinished(3000);
        }
    }
    process_.reset();
}

quint16 FixtureBackend::port() const {
    return port_;
}

QString FixtureBackend::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

HttpResult FixtureBackend::send(const QByteArray& method, const QString& pathAndQuery,
                                const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body,
                                int timeoutMs) {
    HttpResult result;
    // No started backend: the request is not sent.
    if (!network_) {
        result.error = QNetworkReply::ConnectionRefusedError;
        return result;
    }
    // pathAndQuery is appended to the base URL text, so it must begin with "/".
    QNetworkRequest request(QUrl(baseUrl() + pathAndQuery));
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply* reply = network_->sendCustomRequest(request, method, body);
    // Runs the event loop until the reply finishes or timeoutMs passes.
    waitUntil([reply] { return reply->isFinished(); }, timeoutMs);

    // On timeout the reply is aborted and status, content type and body stay unset; the error read
    // below is then the one the abort leaves.
    if (!reply->isFinished()) {
        result.timedOut = true;
        reply->abort();
    } else {
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.contentType = reply->rawHeader("Content-Type");
        result.body = reply->readAll();
    }
    result.error = reply->error();
    reply->deleteLater();
    return result;
}

ordered_json FixtureBackend::control(const QByteArray& method, const QString& path, const QByteArray& body) {
    const QList<QPair<QByteArray, QByteArray>> headers = {{"Content-Type", "application/json"}};
    // A steering request must not fail a test because the machine is loaded: it waits as long as it takes.
    const HttpResult result = send(method, path, headers, body, 30000);
    if (result.status != 200) {
        throw std::runtime_error("fixture backend control " + method.toStdString() + " " +
                                 path.toStdString() + " answered " + std::to_string(result.status) + ": " +
                                 result.body.toStdString());
    }
    // Parsing with exceptions off yields a discarded value on bad JSON, turned into the exception
    // below.
    ordered_json value = ordered_json::parse(result.body.toStdString(), nullptr, false);
    if (value.is_discarded())
        throw std::runtime_error("fixture backend control answered non-JSON");
    return value;
}

void FixtureBackend::setFault(const ordered_json& fault) {
    // The fault object is sent as its JSON text.
    control("POST", "/__control/fault", QByteArray::fromStdString(fault.dump()));
}

void FixtureBackend::clearFaults() {
    control("DELETE", "/__control/fault");
}

ordered_json FixtureBackend::postedEvents() {
    return control("GET", "/__control/events");
}

ordered_json FixtureBackend::requests() {
    return control("GET", "/__control/requests");
}

void FixtureBackend::setApiKey(const QString& apiKey) {
    control("POST", "/__control/api_key",
            QByteArray::fromStdString(ordered_json{{"api_key", apiKey.toStdString()}}.dump()));
}

void FixtureBackend::reset() {
    control("POST", "/__control/reset");
}

// Lets the system pick a free loopback port, reads it and closes the server again; 0 when nothing
// could listen.
quint16 FixtureBackend::deadPort() {
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

} // namespace plyx::testing
