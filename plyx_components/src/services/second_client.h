#pragma once

// The second, lighter HTTP client used by the workout and health-score repositories: a base address and
// one default header taken from the module keys, GET requests, and the answer envelope
// {"success": bool, "result": payload, "error_message": text}.

#include <api_http.h>
#include <plyx/json/reader.h>
#include <plyx/state/state.h>

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace plyx {

// The one error kind of the second client's operations. It carries a message; its text form (and what())
// is "Exception: " followed by the message.
class GeneralError : public std::exception {
public:
    explicit GeneralError(QString message);

    [[nodiscard]] const QString& message() const { return m_message; }
    [[nodiscard]] QString toString() const { return QStringLiteral("Exception: ") + m_message; }
    [[nodiscard]] const char* what() const noexcept override { return m_text.c_str(); }

private:
    QString m_message;
    std::string m_text;
};

// An answer whose status is outside 200 to 299. Its text names the method, the endpoint's path (nothing of
// the base address, never the query) and the status, never the body.
class HttpStatusError : public std::runtime_error {
public:
    HttpStatusError(const QString& path, int status);
    [[nodiscard]] int status() const { return m_status; }

private:
    int m_status;
};

// The configured HTTP client: the value of dioProvider. A small value; copies share nothing mutable.
class DioClient {
public:
    using GetFunction = std::function<QCoro::Task<api::Response>(QUrl url, api::Headers headers)>;

    DioClient(QString baseUrl, api::Headers headers);

    [[nodiscard]] const QString& baseUrl() const { return m_baseUrl; }
    [[nodiscard]] const api::Headers& headers() const { return m_headers; }
    // The key of the "authorization: Apikey <key>" header; empty when there is none.
    [[nodiscard]] QString apiKey() const;

    // The base address text followed by the path; when the joined text holds ":/" exactly once, every "//"
    // after it becomes "/". Parameters, when there are any, follow after "?" (or "&" when the text already
    // has a "?"), form-encoded, in the given order.
    [[nodiscard]] static QString requestAddress(const QString& baseUrl, const QString& path,
                                                const api::QueryParameters& query);

    // GET with the default headers. A status outside 200 to 299 throws HttpStatusError and leaves one
    // warning (method, path, status, time taken) under "plyx.components"; a transport failure or time-out
    // throws api::HttpClientError, which the transport logs. A base address that is not http or https with a
    // host fails every request that way, unsent (the transport is handed an empty address). Logs and errors
    // name the endpoint's path, never anything of the base address. Redirects are not followed. The request
    // holds copies of everything it needs, so the client may go away while it runs.
    [[nodiscard]] QCoro::Task<api::Response> get(const QString& path,
                                                 const api::QueryParameters& query = {}) const;

    // The transport; by default api::sendGet with the transfer time-out below. Tests replace it.
    void setGetFunction(GetFunction get) { m_get = std::move(get); }
    // The default transport's transfer time-out (api::kTransferTimeout unless set).
    void setTransferTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

private:
    QString m_baseUrl;
    api::Headers m_headers;
    GetFunction m_get;
    std::chrono::milliseconds m_timeout = api::kTransferTimeout;
};

// Makes the configured client from the module keys of this moment, read once without watching them.
class ApiClient {
public:
    explicit ApiClient(state::Ref ref)
        : m_ref(std::move(ref)) {}

    // Base address "apiBaseUrl"; one default header "authorization: Apikey <apiKey>". Throws
    // std::invalid_argument (without the key in its text) for a key holding a line break.
    [[nodiscard]] DioClient init();

private:
    state::Ref m_ref;
};

inline const state::Provider<DioClient> dioProvider = state::Provider<DioClient>::autoDisposing(
    [](state::Ref& ref) { return ApiClient(ref).init(); }, "dioProvider");

namespace second_client {

// The payload of an answer: checks the status was accepted already, decodes the body as a JSON object
// and reads "success". A "success" of false throws GeneralError with "error_message" in its text form, or
// `defaultErrorText` when that is absent or null. A backend may echo the key it was sent: every occurrence
// of `apiKey` in "error_message", in any letter case, is replaced by "…".
[[nodiscard]] json::Json envelopeResult(const api::Response& response, const QString& defaultErrorText,
                                        const QString& apiKey = {});

// The text form of any caught error.
[[nodiscard]] QString errorText(const std::exception_ptr& error);

// The one warning of an answer in the 200s that cannot be read (method, path, time taken and the reader's
// reason, never the body), under "plyx.components" like the second client's refused statuses.
void logUnreadableAnswer(const api::Response& response, const std::exception& error);

// The client from dioProvider, made from the module keys as they are now.
[[nodiscard]] DioClient currentClient(state::Ref& ref);

// One repository operation: obtain the client, GET, unwrap the envelope and read the payload, all under
// one catch-all that turns any error into a GeneralError carrying that error's text. An answer that cannot be
// read is logged once; one whose "success" is false is the backend's own answer and is not. The coroutine
// keeps only its arguments; nothing of the repository that started it is touched after it is called.
template <class T>
QCoro::Task<T> request(state::Ref ref, QString path, api::QueryParameters query, QString defaultErrorText,
                       std::function<T(const json::Json& result)> readResult) {
    std::exception_ptr failure;
    try {
        const DioClient client = currentClient(ref);
        const api::Response response = co_await client.get(path, query);
        try {
            const json::Json result = envelopeResult(response, defaultErrorText, client.apiKey());
            co_return readResult(result);
        } catch (const GeneralError&) {
            throw;
        } catch (const std::exception& unreadable) {
            logUnreadableAnswer(response, unreadable);
            throw;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    throw GeneralError(errorText(failure));
}

} // namespace second_client

} // namespace plyx
