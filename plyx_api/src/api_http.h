#pragma once

// The HTTP layer under PlyxApi: the response shape the resources read, request addresses, body decoding and
// the default one-shot transport.

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace plyx::api {

using Headers = QList<QPair<QByteArray, QByteArray>>;
// Query parameters in the order they are sent.
using QueryParameters = std::vector<std::pair<QString, QString>>;

struct Response {
    int status = 0;
    Headers headers;
    QByteArray body;

    // The request this answers, for the warning when the answer is refused: filled in by the client that
    // sent it. The path never holds a query.
    QByteArray method{};
    QString path{};
    std::chrono::milliseconds elapsed{0};

    // The first header of that name, compared without regard to case.
    [[nodiscard]] std::optional<QByteArray> header(QByteArrayView name) const;
};

// A failure of the HTTP transport itself: no connection, no host, a time-out, a connection closed before
// the whole answer came. Not raised for HTTP error statuses. Its text names the method and the path only:
// never the host, the query or the user information of the address.
class HttpClientError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The response body cannot be turned into text: an unknown charset, or bytes invalid in the charset.
class DecodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// application/x-www-form-urlencoded: unreserved characters stay, a space becomes "+", every other byte of the
// UTF-8 text is percent-encoded.
[[nodiscard]] QByteArray encodeQuery(const QueryParameters& parameters);

// Whether a request may go to this address: a valid http or https address with a host. Both clients send only
// to such an address; a request to any other fails unsent ("the address has no HTTP host").
[[nodiscard]] bool isHttpAddress(const QUrl& url);

// The base address with its path replaced by `path`. Given parameters replace the base query; without them
// the base query stays. Scheme, user information, host, port and fragment always stay.
[[nodiscard]] QUrl requestUrl(const QUrl& base, const QString& path,
                              const std::optional<QueryParameters>& query);

// The body as text, decoded by the charset of the content type: UTF-8 (also when no charset is named, the
// encoding of JSON), ISO-8859-1 or US-ASCII. Throws DecodingError otherwise.
[[nodiscard]] QString decodeBodyText(const Response& response);

inline constexpr std::chrono::milliseconds kTransferTimeout{30'000};

// The one line that a failed backend request leaves in the log, for both clients:
// "<method> <path> failed after <n> ms: <what>". The path must be given without its query.
[[nodiscard]] QString failedRequestText(QByteArrayView method, const QString& path,
                                        std::chrono::milliseconds elapsed, const QString& what);

// Logs a failed request once, as a warning under "plyx.api", with failedRequestText.
void logFailedRequest(QByteArrayView method, const QString& path, std::chrono::milliseconds elapsed,
                      const QString& what);

// What failedRequestText says of an answer with an accepted status that cannot be read: "unreadable answer: "
// and the reader's reason, cut to its first 120 characters. A reason names the kind of failure and where in
// the answer it is (a key's path, a byte position), never a text of the answer: not its body, not a header's
// value (a charset name), not a value it refused (an unknown type).
[[nodiscard]] QString unreadableAnswer(const std::exception& error);

// One request on a connection of its own, sent once: the network layer never sends it again, and a connection
// that closes before the whole answer came fails the request. Redirects are not followed (a 3xx is returned
// as it is). Every HTTP status is returned as a Response; transport failures and time-outs throw
// HttpClientError and are logged (logFailedRequest). An address that is not http or https with a host fails
// without being sent. `timeout` is the longest wait for any data before the request is given up. The log and
// the error name the request by its method and `shownPath`, the endpoint's own path (the address's path when
// null).
//
// The request resumes its caller on a later pass of the event loop than the one in which the network layer
// finished it, and its network objects are deleted later still, so whatever the caller does next (drop the
// request, fail a page) runs outside the network layer's own signals.
[[nodiscard]] QCoro::Task<Response> sendGet(QUrl url, Headers headers,
                                            std::chrono::milliseconds timeout = kTransferTimeout,
                                            QString shownPath = {});
[[nodiscard]] QCoro::Task<Response> sendPost(QUrl url, Headers headers, QByteArray body,
                                             std::chrono::milliseconds timeout = kTransferTimeout,
                                             QString shownPath = {});

// How many requests of either client are under way (sent and not yet handed back to their caller). All
// requests run on the UI thread.
[[nodiscard]] int requestsInFlight();

} // namespace plyx::api
