#pragma once

#include "endpoints.h"
#include "router.h"

#include <QHttpServer>
#include <QHttpServerResponder>
#include <QObject>

#include <map>
#include <optional>
#include <utility>

namespace plyx::fixture {

// The fake backend: API key check (the key can be replaced, as a backend replaces a key it has
// retired), the REST endpoints, injected faults, a memory of the requests it received, and the test
// controls under /__control/.
class FixtureServer : public QObject {
    Q_OBJECT

public:
    // mediaDir: the generated media, served under /media/ ahead of <dataDir>/media (empty: none).
    FixtureServer(QString apiKey, const QString& dataDir, const QString& mediaDir = {},
                  QObject* parent = nullptr);

    // Listens on 127.0.0.1; returns the port in use, 0 on failure.
    quint16 listen(quint16 port);

private:
    // An injected answer for one method + path. A fault with a status or a body replaces the
    // endpoint's answer (the endpoint does not run); content_type and delay_ms alter whichever
    // answer is given. One that closes the connection answers nothing (the endpoint does not run):
    // the connection is closed after delay_ms.
    struct Fault {
        std::optional<int> status;
        std::optional<QByteArray> body;
        std::optional<QByteArray> contentType;
        int delayMs = 0;
        bool closeConnection = false;
    };

    // What becomes of one request: an answer, or a connection closed without one, after a delay.
    struct Outcome {
        Reply reply;
        int delayMs = 0;
        bool closeConnection = false;
    };

    void handle(const QHttpServerRequest& httpRequest, QHttpServerResponder&& responder);
    Reply answerControl(Request& request);
    Outcome answerBackend(Request& request, bool authorized);
    void deliver(const Outcome& outcome, QHttpServerResponder&& responder);
    bool isAuthorized(const QHttpServerRequest& httpRequest) const;
    void addControlEndpoints();

    QHttpServer server_;
    // The header of the key given at start, and of the key in force (POST /__control/api_key changes it).
    QByteArray startAuthorization_;
    QByteArray expectedAuthorization_;
    BackendState state_;
    Router api_;
    Router media_;
    Router control_;
    std::map<std::pair<QString, QString>, Fault> faults_; // by (method, path)
    nlohmann::ordered_json requests_ = nlohmann::ordered_json::array();
};

} // namespace plyx::fixture
