#include "second_client.h"

#include "persistence/module_keys_manager.h"
#include "utils/components_logging.h"

#include <QElapsedTimer>
#include <QStringList>

#include <stdexcept>

namespace plyx {

GeneralError::GeneralError(QString message)
    : m_message(std::move(message))
    , m_text(toString().toStdString()) {}

HttpStatusError::HttpStatusError(const QString& path, int status)
    : std::runtime_error(
          QStringLiteral("GET %1 answered with HTTP status %2").arg(path).arg(status).toStdString())
    , m_status(status) {}

DioClient::DioClient(QString baseUrl, api::Headers headers)
    : m_baseUrl(std::move(baseUrl))
    , m_headers(std::move(headers)) {}

QString DioClient::apiKey() const {
    static const QByteArray scheme = QByteArrayLiteral("Apikey ");
    for (const auto& [name, value] : m_headers) {
        if (name.compare("authorization", Qt::CaseInsensitive) == 0 && value.startsWith(scheme))
            return QString::fromUtf8(value.mid(scheme.size()));
    }
    return {};
}

QString DioClient::requestAddress(const QString& baseUrl, const QString& path,
                                  const api::QueryParameters& query) {
    QString address = baseUrl + path;
    const QStringList parts = address.split(QStringLiteral(":/"));
    if (parts.size() == 2) {
        address = parts[0] + QStringLiteral(":/") +
                  QString(parts[1]).replace(QStringLiteral("//"), QStringLiteral("/"));
    }
    if (!query.empty()) {
        address += address.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
        address += QString::fromLatin1(api::encodeQuery(query));
    }
    return address;
}

namespace {

QCoro::Task<api::Response> sendChecked(DioClient::GetFunction get, QUrl url, QString path,
                                       api::Headers headers, std::chrono::milliseconds timeout) {
    QElapsedTimer clock;
    clock.start();
    api::Response response;
    if (get) {
        response = co_await get(url, headers);
    } else {
        response = co_await api::sendGet(url, headers, timeout, path);
    }
    response.method = "GET";
    response.path = path;
    response.elapsed = std::chrono::milliseconds(clock.elapsed());
    if (response.status < 200 || response.status > 299) {
        // The one line of a refused answer; a transport failure has been logged by the transport.
        qCWarning(lcComponents).noquote() << api::failedRequestText(
            "GET", path, response.elapsed, QStringLiteral("status %1").arg(response.status));
        throw HttpStatusError(path, response.status);
    }
    co_return response;
}

} // namespace

QCoro::Task<api::Response> DioClient::get(const QString& path, const api::QueryParameters& query) const {
    // The base address is read as the first client reads its own: a base address that is not http or https
    // with a host gives no address at all, which the transport refuses unsent, as it refuses the first
    // client's. Logs and errors name the endpoint's path alone, whatever the base address holds.
    QUrl url;
    if (api::isHttpAddress(QUrl(m_baseUrl, QUrl::StrictMode)))
        url = QUrl(requestAddress(m_baseUrl, path, query));
    return sendChecked(m_get, std::move(url), path, m_headers, m_timeout);
}

DioClient ApiClient::init() {
    const ModuleKeys keys = m_ref.read(moduleKeysManagerProvider);
    const QString apiKey = keys.apiKey;
    const QString apiBaseUrl = keys.apiBaseUrl;
    if (apiKey.contains(QLatin1Char('\n')) || apiKey.contains(QLatin1Char('\r'))) {
        throw std::invalid_argument("The API key contains a line break");
    }
    api::Headers headers;
    headers.append({QByteArrayLiteral("authorization"), QByteArrayLiteral("Apikey ") + apiKey.toUtf8()});
    return DioClient(apiBaseUrl, std::move(headers));
}

namespace second_client {

namespace {

// A JSON value in the text form the backend's messages are shown in: texts as they are, lists as
// "[a, b]", objects as "{key: value}".
QString plainText(const json::Json& value) {
    switch (value.type()) {
    case json::Json::value_t::string:
        return json::toQString(value.get_ref<const std::string&>());
    case json::Json::value_t::array: {
        QStringList parts;
        for (const auto& element : value) {
            parts.append(plainText(element));
        }
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case json::Json::value_t::object: {
        QStringList parts;
        for (const auto& [key, element] : value.items()) {
            parts.append(json::toQString(key) + QStringLiteral(": ") + plainText(element));
        }
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    default:
        return QString::fromUtf8(json::dump(value));
    }
}

} // namespace

json::Json envelopeResult(const api::Response& response, const QString& defaultErrorText,
                          const QString& apiKey) {
    json::Json answer = json::parse(api::decodeBodyText(response).toUtf8());
    const json::ObjectReader envelope(answer, QStringLiteral("answer"));
    if (envelope.boolean("success")) {
        // Moved out rather than copied: a result can be a large document.
        const auto result = answer.find("result");
        return result == answer.end() ? json::Json(nullptr) : std::move(*result);
    }
    const json::Json* message = envelope.find("error_message");
    if (!message)
        throw GeneralError(defaultErrorText);
    QString text = plainText(*message);
    if (!apiKey.isEmpty())
        text.replace(apiKey, QStringLiteral("…"), Qt::CaseInsensitive);
    throw GeneralError(text);
}

QString errorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const GeneralError& general) {
        return general.toString();
    } catch (const std::exception& other) {
        return QString::fromUtf8(other.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void logUnreadableAnswer(const api::Response& response, const std::exception& error) {
    qCWarning(lcComponents).noquote() << api::failedRequestText(
        response.method, response.path, response.elapsed, api::unreadableAnswer(error));
}

DioClient currentClient(state::Ref& ref) {
    // The holder is auto-dispose and only read, so it may still hold a client made earlier in this turn of
    // the event loop; start it again so that the request uses the keys of this moment.
    ref.invalidate(dioProvider);
    return ref.read(dioProvider);
}

} // namespace second_client

} // namespace plyx
