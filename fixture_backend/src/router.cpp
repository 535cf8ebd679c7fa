/*
 * Builds replies in the backend's JSON shapes and matches requests to handlers. Reply bodies are
 * compact single-line dumps in which invalid UTF-8 is replaced instead of throwing. Routes are
 * tried in the order they were added, and the first whose method, segment count and literal
 * segments match wins and fills the request's params.
 */
#include "router.h"

namespace plyx::fixture {

namespace {

QByteArray compact(const nlohmann::ordered_json& value) {
    return QByteArray::fromStdString(
        value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

} // namespace

Reply Reply::json(const nlohmann::ordered_json& value, int status) {
    Reply reply;
    reply.status = status;
    reply.body = compact(value);
    return reply;
}

// before must end just after a key's colon: with before {"result": and value 5 the body is
// {"result":5}.
Reply Reply::enveloped(const char* before, const nlohmann::ordered_json& value) {
    // Written around the value rather than copying it into an envelope: a value can be a large document.
    Reply reply;
    reply.body = QByteArray(before) + compact(value) + '}';
    return reply;
}

Reply Reply::result(const nlohmann::ordered_json& value) {
    return enveloped(R"({"result":)", value);
}

Reply Reply::error(int status, const std::string& message) {
    return json(nlohmann::ordered_json{{"success", false}, {"error_message", message}}, status);
}

void Router::add(const QString& method, const QString& pattern, Handler handler) {
    // Patterns drop empty segments, so "/a/b" and "a/b/" register the same route; request paths
    // keep theirs.
    routes_.push_back({method, pattern.split(u'/', Qt::SkipEmptyParts), std::move(handler)});
}

const Handler* Router::match(Request& request) const {
    // A trailing or doubled slash is a different path on the backend; keep empty segments.
    QStringList segments = request.path.split(u'/');
    // Only the empty segment before the leading slash is dropped: "/a/b/" gives ["a","b",""],
    // three segments, so it does not match "/a/b".
    if (!segments.isEmpty() && segments.front().isEmpty())
        segments.removeFirst();
    for (const Route& route : routes_) {
        if (route.method != request.method || route.segments.size() != segments.size())
            continue;
        QHash<QString, QString> params;
        bool matches = true;
        for (qsizetype i = 0; i < segments.size() && matches; ++i) {
            const QString& wanted = route.segments[i];
            if (wanted.startsWith(u':')) {
                // A ":name" segment never matches an empty one, so "/t//x" fails against
                // "/t/:id/x".
                matches = !segments[i].isEmpty();
                params.insert(wanted.mid(1), segments[i]);
            } else {
                matches = wanted == segments[i];
            }
        }
        if (matches) {
            // params is written only on a match, so routes that fail leave the request untouched.
            request.params = std::move(params);
            return &route.handler;
        }
    }
    return nullptr;
}

} // namespace plyx::fixture
