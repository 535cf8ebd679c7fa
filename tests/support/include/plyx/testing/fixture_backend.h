#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QProcess>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>

class QNetworkAccessManager;

namespace plyx::testing {

// Result of a synchronous request made by FixtureBackend::send.
struct HttpResult {
    QNetworkReply::NetworkError error =
        QNetworkReply::NoError; // transport error; HTTP statuses are not errors here
    bool timedOut = false;
    int status = 0; // 0 when no answer arrived
    QByteArray contentType;
    QByteArray body;
};

// Runs the fixture backend (plyx_fixture_backend) as a child process on 127.0.0.1 and drives
// its test controls. Everything here is synchronous and waits in a local event loop, so a
// QCoreApplication (or QGuiApplication) must exist. Control calls throw std::runtime_error
// when the backend does not answer as expected; call them from test bodies, not from slots.
class FixtureBackend {
public:
    FixtureBackend();
    ~FixtureBackend(); // stops the backend
    FixtureBackend(const FixtureBackend&) = delete;
    FixtureBackend& operator=(const FixtureBackend&) = delete;

    // Starts the backend with this API key; waits up to 10 s for its port. False on failure.
    bool start(QString apiKey = "test-key");
    void stop();

    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:PORT"

    // Injects a fault: {"method", "path", optional "status", "body", "content_type", "delay_ms",
    // "close_connection"}. With "status" or "body" the endpoint's own answer is replaced (the endpoint
    // does not run; status defaults to 200, body to empty), so this also fakes endpoints the backend
    // lacks. With "close_connection" true nothing is answered: the connection is closed.
    void setFault(const nlohmann::ordered_json& fault);
    void clearFaults();
    // Bodies posted to /api/v1/events, in order (JSON, or the raw text when not JSON).
    nlohmann::ordered_json postedEvents();
    // Requests received outside /__control/, in order: [{"method", "path", "query",
    // "authorization_ok", "content_type", "body"}].
    nlohmann::ordered_json requests();
    // From now on only requests with `apiKey` are authorised, as by a backend that has replaced its key; a
    // request already received keeps the verdict it had.
    void setApiKey(const QString& apiKey);
    // Forgets events, requests and faults, and takes the key it was started with again.
    void reset();

    // One request to the running backend; pathAndQuery starts with '/'.
    HttpResult send(const QByteArray& method, const QString& pathAndQuery,
                    const QList<QPair<QByteArray, QByteArray>>& headers = {}, const QByteArray& body = {},
                    int timeoutMs = 5000);

    // A port on 127.0.0.1 that was free a moment ago and has nothing listening on it.
    static quint16 deadPort();

private:
    nlohmann::ordered_json control(const QByteArray& method, const QString& path,
                                   const QByteArray& body = {});

    std::unique_ptr<QProcess> process_;
    std::unique_ptr<QNetworkAccessManager> network_;
    quint16 port_ = 0;
};

} // namespace plyx::testing
