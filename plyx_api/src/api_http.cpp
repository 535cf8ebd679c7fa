#include "api_http.h"

#include "api_logging.h"

#include <QCoroNetworkReply>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>

#include <coroutine>
#include <cstring>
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

bool isHttpAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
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
    // The name stays out of the text: it is the backend's, and error texts go into logs.
    throw DecodingError("Unsupported charset in the response's content type");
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

QString unreadableAnswer(const std::exception& error) {
    constexpr qsizetype kLimit = 120;
    QString reason = QString::fromUtf8(error.what());
    if (reason.size() > kLimit)
        reason =
            reason.left(reason.at(kLimit - 1).isHighSurrogate() ? kLimit - 1 : kLimit) + QStringLiteral("…");
    return QStringLiteral("unreadable answer: ") + reason;
}

namespace {

// The network layer's own text with the address taken out: some of its texts quote the address whole (it
// stands as the endpoint's path), and its user information and query may hold secrets.
QString scrubbed(QString text, const QUrl& url, const QString& path) {
    for (const QString& whole :
         {url.toString(QUrl::FullyEncoded), url.toString(QUrl::PrettyDecoded), url.toDisplayString()}) {
        if (!whole.isEmpty())
            text.replace(whole, path);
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

// The body of one request, also of a GET (empty there), so that the network layer cannot send the request a
// second time. Qt sends a request again on its own when its connection closes before the whole answer came
// (up to three times), and to do so it first rewinds the body: on the UI thread, through this device, before
// a byte of the new copy is written. The rewind is refused, so the request fails instead
// (QNetworkReply::ContentReSendError) and the caller sees one request, one failure. Qt also rewinds the body
// of a 307 or 308 answer, for a redirect that is never followed here: once an answer's status has arrived,
// the rewind sends nothing and is allowed.
class OneShotBody : public QIODevice {
public:
    OneShotBody(QByteArray data, QObject* parent)
        : QIODevice(parent)
        , m_data(std::move(data)) {
        open(QIODevice::ReadOnly);
    }

    void setReply(QNetworkReply* reply) { m_reply = reply; }
    // Whether the network layer tried to send the request again.
    [[nodiscard]] bool refusedResend() const { return m_refusedResend; }

    [[nodiscard]] bool isSequential() const override { return false; }
    [[nodiscard]] qint64 size() const override { return m_data.size(); }
    bool reset() override {
        if (m_reply && m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            return QIODevice::reset();
        m_refusedResend = true;
        return false;
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 count = qMin(maxSize, m_data.size() - pos());
        if (count <= 0)
            return count < 0 ? -1 : 0;
        std::memcpy(data, m_data.constData() + pos(), size_t(count));
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    QPointer<QNetworkReply> m_reply;
    bool m_refusedResend = false;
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
                           std::chrono::milliseconds timeout, QString shownPath) {
    const InFlight counted;
    // Logs and error texts show the endpoint's path alone: the host, the query and the user information stay
    // out, and so does anything else of the base address.
    const QString path = shownPath.isNull() ? url.path() : shownPath;
    QElapsedTimer clock;
    clock.start();
    const auto failure = [&](const QString& reason) {
        logFailedRequest(verb, path, elapsedOf(clock), reason);
        return HttpClientError(
            QStringLiteral("%1 %2 failed: %3").arg(QString::fromLatin1(verb), path, reason).toStdString());
    };

    if (!isHttpAddress(url)) {
        throw failure(QStringLiteral("the address has no HTTP host"));
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [name, value] : headers) {
        request.setRawHeader(name, value);
    }
    qCDebug(lcApi).noquote() << verb << path;

    // A manager of its own per request, so every request gets a connection of its own; the reply and the body
    // are its children. The reply finishes inside its own signal, sometimes inside the network layer's
    // time-out handler, where none of them may be destroyed: all go on a later pass of the event loop.
    const std::unique_ptr<QNetworkAccessManager, DeleteLater> manager(new QNetworkAccessManager);
    auto* const upload = new OneShotBody(body.value_or(QByteArray()), manager.get());
    QNetworkReply* const reply =
        body ? manager->post(request, upload) : manager->sendCustomRequest(request, verb, upload);
    upload->setReply(reply);
    // The time-out is the transport's own rather than the network layer's, whose timer is coarse and may fire
    // early (by up to half a second at 30 s): this one starts after `clock`, never fires early, and starts
    // again whenever data moves, so a request given up has waited at least `timeout` in all.
    auto* const limit = new QTimer(manager.get());
    limit->setTimerType(Qt::PreciseTimer);
    limit->setSingleShot(true);
    limit->setInterval(timeout);
    const auto timedOut = std::make_shared<bool>(false);
    QObject::connect(limit, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    const auto progressed = [limit] { limit->start(); };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, limit, progressed);
    QObject::connect(reply, &QNetworkReply::downloadProgress, limit, progressed);
    QObject::connect(reply, &QNetworkReply::uploadProgress, limit, progressed);
    limit->start();
    co_await reply;
    limit->stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto error = reply->error();
    // Errors below 200 are network and proxy failures (a refused or closed connection, a time-out); the ones
    // above describe an HTTP status, which is an answer like any other here.
    const bool transportFailed =
        error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
    std::optional<QString> reason;
    if (upload->refusedResend()) {
        reason = QStringLiteral("Connection closed before the answer");
    } else if (!status.isValid() || transportFailed) {
        reason = *timedOut ? QStringLiteral("transfer time-out (%1 ms)").arg(timeout.count())
                           : scrubbed(reply->errorString(), url, path);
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

QCoro::Task<Response> sendGet(QUrl url, Headers headers, std::chrono::milliseconds timeout,
                              QString shownPath) {
    return send("GET", std::move(url), std::move(headers), std::nullopt, timeout, std::move(shownPath));
}

QCoro::Task<Response> sendPost(QUrl url, Headers headers, QByteArray body, std::chrono::milliseconds timeout,
                               QString shownPath) {
    return send("POST", std::move(url), std::move(headers), std::move(body), timeout, std::move(shownPath));
}

} // namespace plyx::api
