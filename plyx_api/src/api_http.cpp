#include "api_http.h"

#include "api_logging.h"

#include <QCoroNetworkReply>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>

#include <coroutine>
#include <memory>

namespace plyx::api {

Q_LOGGING_CATEGORY(lcApi, "plyx.api", QtWarningMsg)

std::optional<QByteArray> Response::header(QByteArrayView name) const {
    for (const auto& [headerName, value] : headers) {
        if (headerName.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return std::nullopt;
}

QByteArray encodeQuery(const QueryParameters& parameters) {
    const auto encode = [](const QString& text) {
        // Unreserved characters stay; everything else, "+" "&" "=" "[" "]" included, is percent-encoded.
        return text.toUtf8().toPercentEncoding(" ").replace(' ', '+');
    };
    QByteArray query;
    for (const auto& [name, value] : parameters) {
        if (!query.isEmpty()) {
            query += '&';
        }
        query += encode(name) + '=' + encode(value);
    }
    return query;
}

QUrl requestUrl(const QUrl& base, const QString& path, const std::optional<QueryParameters>& query) {
    QUrl url = base;
    url.setPath(path);
    if (query) {
        const QByteArray encoded = encodeQuery(*query);
        if (encoded.isEmpty()) {
            url.setQuery(QString());
        } else {
            // Already fully encoded; strict mode keeps every percent escape as written.
            url.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
        }
    }
    return url;
}

namespace {

enum class Charset { Utf8, Latin1, Ascii };

// The charset parameter of a content type, lower case and unquoted.
std::optional<QByteArray> charsetParameter(const QByteArray& contentType) {
    const QList<QByteArray> parts = contentType.split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts[i].trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 || parameter.left(equals).trimmed().toLower() != "charset") {
            continue;
        }
        QByteArray value = parameter.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
            value = value.mid(1, value.size() - 2);
        }
        return value.toLower();
    }
    return std::nullopt;
}

Charset charsetByName(const QByteArray& name) {
    static const QList<QByteArray> utf8 = {"utf-8", "utf8", "csutf8"};
    static const QList<QByteArray> latin1 = {"iso-8859-1", "iso_8859-1", "iso8859-1",  "iso_8859-1:1987",
                                             "latin1",     "latin-1",    "l1",         "iso-ir-100",
                                             "cp819",      "ibm819",     "csisolatin1"};
    static const QList<QByteArray> ascii = {"us-ascii",       "ascii",           "us",
                                            "iso646-us",      "iso-ir-6",        "cp367",
                                            "ibm367",         "csascii",         "ansi_x3.4-1968",
                                            "ansi_x3.4-1986", "iso_646.irv:1991"};
    if (utf8.contains(name)) {
        return Charset::Utf8;
    }
    if (latin1.contains(name)) {
        return Charset::Latin1;
    }
    if (ascii.contains(name)) {
        return Charset::Ascii;
    }
    throw DecodingError("Unsupported charset \"" + name.toStdString() + "\" in the response's content type");
}

} // namespace

QString decodeBodyText(const Response& response) {
    std::optional<QByteArray> charset;
    if (const auto contentType = response.header("content-type")) {
        charset = charsetParameter(*contentType);
    }
    switch (charset ? charsetByName(*charset) : Charset::Utf8) {
    case Charset::Utf8: {
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        QString text = decoder(response.body);
        if (decoder.hasError()) {
            throw DecodingError("The response body is not valid UTF-8");
        }
        return text;
    }
    case Charset::Latin1:
        return QString::fromLatin1(response.body);
    case Charset::Ascii:
        for (const char byte : response.body) {
            if (static_cast<unsigned char>(byte) > 0x7f) {
                throw DecodingError("The response body is not valid US-ASCII");
            }
        }
        return QString::fromLatin1(response.body);
    }
    return {};
}

QString failedRequestText(QByteArrayView method, const QString& path, std::chrono::milliseconds elapsed,
                          const QString& what) {
    return QStringLiteral("%1 %2 failed after %3 ms: %4")
        .arg(QString::fromLatin1(method), path, QString::number(elapsed.count()), what);
}

void logFailedRequest(QByteArrayView method, const QString& path, std::chrono::milliseconds elapsed,
                      const QString& what) {
    qCWarning(lcApi).noquote() << failedRequestText(method, path, elapsed, what);
}

namespace {

// The network layer's own text with every part of the address but the path taken out: some of its texts
// quote the address whole, and its user information and query may hold secrets.
QString scrubbed(QString text, const QUrl& url) {
    for (const QString& whole :
         {url.toString(QUrl::FullyEncoded), url.toString(QUrl::PrettyDecoded), url.toDisplayString()}) {
        if (!whole.isEmpty())
            text.replace(whole, url.path());
    }
    for (const QString& secret :
         {url.userInfo(QUrl::FullyEncoded), url.userInfo(QUrl::PrettyDecoded),
          url.password(QUrl::FullyEncoded), url.password(QUrl::FullyDecoded), url.query(QUrl::FullyEncoded),
          url.query(QUrl::PrettyDecoded), url.query(QUrl::FullyDecoded)}) {
        if (!secret.isEmpty())
            text.replace(secret, QStringLiteral("…"));
    }
    return text;
}

// Deletes a network object on a later pass of the event loop: never inside a signal it is emitting.
struct DeleteLater {
    void operator()(QObject* object) const {
        if (object)
            object->deleteLater();
    }
};

// Resumes the awaiting coroutine on a later pass of the event loop.
struct NextPass {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting) const {
        QTimer::singleShot(0, [awaiting]() mutable { awaiting.resume(); });
    }
    void await_resume() const noexcept {}
};

std::chrono::milliseconds elapsedOf(const QElapsedTimer& clock) {
    return std::chrono::milliseconds(clock.elapsed());
}

int inFlight = 0;

// Counts one request from its start until its frame ends, however it ends.
struct InFlight {
    InFlight() { ++inFlight; }
    ~InFlight() { --inFlight; }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
};

QCoro::Task<Response> send(QByteArray verb, QUrl url, Headers headers, std::optional<QByteArray> body,
                           std::chrono::milliseconds timeout) {
    const InFlight counted;
    // Logs and error texts show the path alone: the host, the query and the user information stay out.
    const QString path = url.path();
    QElapsedTimer clock;
    clock.start();
    const auto failure = [&](const QString& reason) {
        logFailedRequest(verb, path, elapsedOf(clock), reason);
        return HttpClientError(
            QStringLiteral("%1 %2 failed: %3").arg(QString::fromLatin1(verb), path, reason).toStdString());
    };

    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        throw failure(QStringLiteral("the address has no HTTP host"));
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(int(timeout.count()));
    for (const auto& [name, value] : headers) {
        request.setRawHeader(name, value);
    }
    qCDebug(lcApi).noquote() << verb << path;

    // A manager of its own per request, so every request gets a connection of its own; the reply is its
    // child. The reply finishes inside its own signal, sometimes inside the network layer's time-out
    // handler, where neither object may be destroyed: both go on a later pass of the event loop.
    const std::unique_ptr<QNetworkAccessManager, DeleteLater> manager(new QNetworkAccessManager);
    QNetworkReply* const reply = body ? manager->post(request, *body) : manager->get(request);
    co_await reply;

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto error = reply->error();
    // Errors below 200 are network and proxy failures (a refused or closed connection, a time-out); the ones
    // above describe an HTTP status, which is an answer like any other here.
    const bool transportFailed =
        error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
    std::optional<QString> reason;
    if (!status.isValid() || transportFailed) {
        reason = error == QNetworkReply::OperationCanceledError
                     ? QStringLiteral("transfer time-out (%1 ms)").arg(timeout.count())
                     : scrubbed(reply->errorString(), url);
    }
    Response response;
    if (!reason) {
        response.status = status.toInt();
        response.headers = reply->rawHeaderPairs();
        response.body = reply->readAll();
    }

    // Out of the reply's signal before anything else happens: the caller may drop this request, fail a page
    // or start the next request.
    co_await NextPass{};
    if (reason) {
        throw failure(*reason);
    }
    response.method = verb;
    response.path = path;
    response.elapsed = elapsedOf(clock);
    co_return response;
}

} // namespace

int requestsInFlight() {
    return inFlight;
}

QCoro::Task<Response> sendGet(QUrl url, Headers headers, std::chrono::milliseconds timeout) {
    return send("GET", std::move(url), std::move(headers), std::nullopt, timeout);
}

QCoro::Task<Response> sendPost(QUrl url, Headers headers, QByteArray body,
                               std::chrono::milliseconds timeout) {
    return send("POST", std::move(url), std::move(headers), std::move(body), timeout);
}

} // namespace plyx::api
