/*
 * Wires a backend client to the module's configuration. One wrapper refuses each request once the
 * configuration generation it was made under has ended. Another reads the base URL and key from
 * the live module keys at each request. apiClientProvider applies both to every client it makes,
 * so a kept client follows key changes for the same user but sends nothing for a previous one.
 */
#include "persistence/api_client_provider.h"

#include "utils/components_logging.h"

namespace plyx {

namespace {

// Logs only the method and the URL path, then throws, so the wrapped send function never reaches
// api::sendGet or api::sendPost.
void requireCurrent(const ConfigurationGeneration& configuration, const char* method, const QUrl& url) {
    if (configuration.isCurrent())
        return;
    qCInfo(lcComponents).noquote() << method << url.path()
                                   << "not sent: it belongs to a configuration that has ended";
    throw api::HttpClientError("not sent: the configuration it belongs to has ended");
}

} // namespace

QString clientBaseUrl(const ModuleKeys& keys) {
    // Parses in strict mode: a URL that fails to parse gives an empty string rather than a partly
    // parsed address.
    return QUrl(keys.apiBaseUrl, QUrl::StrictMode).isValid() ? keys.apiBaseUrl : QString();
}

void sendOnlyWhileCurrent(api::PlyxApi& client, const ConfigurationGeneration& configuration) {
    // Each lambda holds its own copy of the generation, and the copy is checked on every request
    // rather than once, when the client is made.
    client.setGetFunction([configuration](QUrl url, api::Headers headers) {
        requireCurrent(configuration, "GET", url);
        return api::sendGet(std::move(url), std::move(headers));
    });
    client.setPostFunction([configuration](QUrl url, api::Headers headers, QString body) {
        requireCurrent(configuration, "POST", url);
        return api::sendPost(std::move(url), std::move(headers), body.toUtf8());
    });
}

void addressWithCurrentKeys(api::PlyxApi& client, state::ProviderContainer& container) {
    // Holds only a weak pointer to the container's life, so the client does not keep the container
    // alive. A gone container yields an empty Addressing.
    client.setAddressing([life = std::weak_ptr<state::ContainerLife>(container.life())]() -> api::Addressing {
        const std::shared_ptr<state::ContainerLife> alive = life.lock();
        // The module has gone: there is nothing to send under, and nothing is sent (sendOnlyWhileCurrent).
        if (!alive || !alive->container)
            return {};
        // Reads the keys at call time instead of watching them, so nothing rebuilds, yet each
        // request uses the base URL and key in force.
        const ModuleKeys keys = alive->container->read(moduleKeysManagerProvider);
        return {QUrl(clientBaseUrl(keys), QUrl::StrictMode), keys.apiKey};
    });
}

} // namespace plyx
