#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace plyx::fixture {

// One request as the handlers see it.
struct Request {
    QString method; // "GET", "POST", ...
    QString path;   // decoded path, without the query
    QUrlQuery query;
    QByteArray body;
    QHash<QString, QString> params; // values of the ":name" segments of the matched pattern
    QByteArray range;               // the Range header ("" when absent)
};

// One answer.
struct Reply {
    int status = 200;
    QByteArray contentType = "application/json; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers; // further response headers

    static Reply json(const nlohmann::ordered_json& value, int status = 200);
    // The backend's envelope for successful answers: {"result": value}.
    static Reply result(const nlohmann::ordered_json& value);
    // `before` (an object's opening and its first members up to the key of the last, with its colon), then
    // `value`, then the closing brace; the same text as dumping the whole object.
    static Reply enveloped(const char* before, const nlohmann::ordered_json& value);
    // The backend's envelope for failures: {"success": false, "error_message": message}.
    static Reply error(int status, const std::string& message);
};

using Handler = std::function<Reply(const Request&)>;

// Maps method + path pattern to a handler. A pattern is a path whose segments are either
// literal or ":name"; a ":name" segment matches any one non-empty segment and is handed to
// the handler in Request::params.
class Router {
public:
    void add(const QString& method, const QString& pattern, Handler handler);

    // The handler for the request, or nullptr; fills request.params on a match.
    const Handler* match(Request& request) const;

private:
    struct Route {
        QString method;
        QStringList segments;
        Handler handler;
    };
    std::vector<Route> routes_;
};

} // namespace plyx::fixture
