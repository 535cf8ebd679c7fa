#include "plyx_api.h"

#include <QElapsedTimer>

#include <stdexcept>

namespace plyx::api {

namespace {

QUrl parseBaseUrl(const QString& text) {
    // An empty text (the keys before the first configuration) gives an empty address whose requests fail in
    // the transport; anything else must parse. The text is never quoted: it may hold a password, and
    // QUrl's own error text quotes its source.
    QUrl url(text, QUrl::StrictMode);
    if (!text.isEmpty() && !url.isValid()) {
        throw std::invalid_argument("Invalid base URL: it does not parse");
    }
    return url;
}

QString checkedKey(QString key) {
    // The key goes into a header line verbatim; a line break would end it.
    if (key.contains(QLatin1Char('\n')) || key.contains(QLatin1Char('\r'))) {
        throw std::invalid_argument("The API key must not contain a line break");
    }
    return key;
}

} // namespace

PlyxApi::PlyxApi(QString apiKey, QString baseUrl)
    : m_baseUrl(parseBaseUrl(baseUrl))
    , m_apiKey(checkedKey(std::move(apiKey))) {
    setTransferTimeout(kTransferTimeout);
}

PlyxApi::~PlyxApi() = default;

void PlyxApi::setTransferTimeout(std::chrono::milliseconds timeout) {
    m_get = [timeout](QUrl url, Headers headers) {
        return sendGet(std::move(url), std::move(headers), timeout);
    };
    m_post = [timeout](QUrl url, Headers headers, QString body) {
        return sendPost(std::move(url), std::move(headers), body.toUtf8(), timeout);
    };
}

Addressing PlyxApi::addressing() const {
    if (!m_addressing)
        return {m_baseUrl, m_apiKey};
    Addressing given = m_addressing();
    given.apiKey = checkedKey(std::move(given.apiKey));
    return given;
}

namespace {

Headers requestHeaders(const QString& apiKey) {
    return {{"Authorization", "Apikey " + apiKey.toUtf8()}};
}

// The answer with the request it answers, for the warning when the resource refuses it.
Response describedAnswer(Response response, QByteArray method, QString path, const QElapsedTimer& clock) {
    response.method = std::move(method);
    response.path = std::move(path);
    response.elapsed = std::chrono::milliseconds(clock.elapsed());
    return response;
}

} // namespace

// Both requests copy what they need (transport function, address, headers) into their own frame before the
// first suspension and never look at the client again.
QCoro::Task<Response> PlyxApi::get(QString path, std::optional<QueryParameters> query) {
    const GetFunction send = m_get;
    const Addressing to = addressing();
    QUrl url = requestUrl(to.baseUrl, path, query);
    Headers headers = requestHeaders(to.apiKey);
    QElapsedTimer clock;
    clock.start();
    Response response = co_await send(std::move(url), std::move(headers));
    co_return describedAnswer(std::move(response), "GET", std::move(path), clock);
}

QCoro::Task<Response> PlyxApi::post(QString path, QString body) {
    const PostFunction send = m_post;
    const Addressing to = addressing();
    QUrl url = requestUrl(to.baseUrl, path, std::nullopt);
    Headers headers = requestHeaders(to.apiKey);
    headers.append(qMakePair(QByteArray("content-type"), QByteArray("application/json")));
    QElapsedTimer clock;
    clock.start();
    Response response = co_await send(std::move(url), std::move(headers), std::move(body));
    co_return describedAnswer(std::move(response), "POST", std::move(path), clock);
}

AssessmentsResource& PlyxApi::assessmentsResource() {
    if (!m_assessmentsResource) {
        m_assessmentsResource = std::make_unique<AssessmentsResource>(*this);
    }
    return *m_assessmentsResource;
}

PrescriptionsResource& PlyxApi::prescriptionsResource() {
    if (!m_prescriptionsResource) {
        m_prescriptionsResource = std::make_unique<PrescriptionsResource>(*this);
    }
    return *m_prescriptionsResource;
}

ReliefResource& PlyxApi::reliefResource() {
    if (!m_reliefResource) {
        m_reliefResource = std::make_unique<ReliefResource>(*this);
    }
    return *m_reliefResource;
}

ConfigurationResource& PlyxApi::configurationResource() {
    if (!m_configurationResource) {
        m_configurationResource = std::make_unique<ConfigurationResource>(*this);
    }
    return *m_configurationResource;
}

EventsResource& PlyxApi::eventsResource() {
    if (!m_eventsResource) {
        m_eventsResource = std::make_unique<EventsResource>(*this);
    }
    return *m_eventsResource;
}

} // namespace plyx::api
