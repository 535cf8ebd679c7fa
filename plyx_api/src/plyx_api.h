#pragma once

#include "api_client_error.h"
#include "api_http.h"
#include "resources/assessments_resource.h"
#include "resources/configuration_resource.h"
#include "resources/events_resource.h"
#include "resources/prescriptions_resource.h"
#include "resources/relief_resource.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace plyx::api {

// Where a request goes and the key it carries.
struct Addressing {
    QUrl baseUrl;
    QString apiKey;
};

// The first backend client: plain GET and POST on the base URL with the API key header, and the resources
// that read the answers. Usually held by std::shared_ptr; a request that has started needs nothing of the
// client, so the client may be destroyed while requests run.
class PlyxApi {
public:
    using GetFunction = std::function<QCoro::Task<Response>(QUrl url, Headers headers)>;
    using PostFunction = std::function<QCoro::Task<Response>(QUrl url, Headers headers, QString body)>;
    using AddressingFunction = std::function<Addressing()>;

    // Throws std::invalid_argument for a base URL that does not parse, or an API key holding a line break.
    // Neither error text includes the key.
    PlyxApi(QString apiKey, QString baseUrl);
    ~PlyxApi();
    PlyxApi(const PlyxApi&) = delete;
    PlyxApi& operator=(const PlyxApi&) = delete;

    // The base URL the client was made with.
    [[nodiscard]] const QUrl& baseUrl() const { return m_baseUrl; }

    // Asked for the base URL and the key each time a request is made, before it is sent; a request made
    // then keeps what it was given, whatever the function answers later. Without one, every request goes to
    // the base URL and carries the key the client was made with. A key holding a line break fails the
    // request unsent (std::invalid_argument, without the key in its text).
    void setAddressing(AddressingFunction addressing) { m_addressing = std::move(addressing); }

    // GET <endpoint path on the base URL>; parameters, when given, replace the base URL's query.
    [[nodiscard]] QCoro::Task<Response> get(QString path,
                                            std::optional<QueryParameters> query = std::nullopt);
    // POST <endpoint path> with a JSON body.
    [[nodiscard]] QCoro::Task<Response> post(QString path, QString body);

    // The transport; by default sendGet and sendPost. Tests replace them.
    void setGetFunction(GetFunction get) { m_get = std::move(get); }
    void setPostFunction(PostFunction post) { m_post = std::move(post); }
    // The default transport (sendGet and sendPost) with another transfer time-out than kTransferTimeout.
    void setTransferTimeout(std::chrono::milliseconds timeout);

    // Made on first use and kept for the client's life.
    [[nodiscard]] AssessmentsResource& assessmentsResource();
    [[nodiscard]] PrescriptionsResource& prescriptionsResource();
    [[nodiscard]] ReliefResource& reliefResource();
    [[nodiscard]] ConfigurationResource& configurationResource();
    [[nodiscard]] EventsResource& eventsResource();

private:
    [[nodiscard]] Addressing addressing() const;

    QUrl m_baseUrl;
    QString m_apiKey;
    GetFunction m_get;
    PostFunction m_post;
    AddressingFunction m_addressing;
    std::unique_ptr<AssessmentsResource> m_assessmentsResource;
    std::unique_ptr<PrescriptionsResource> m_prescriptionsResource;
    std::unique_ptr<ReliefResource> m_reliefResource;
    std::unique_ptr<ConfigurationResource> m_configurationResource;
    std::unique_ptr<EventsResource> m_eventsResource;
};

} // namespace plyx::api
