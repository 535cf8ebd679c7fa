#include "persistence/api_client_provider.h"

#include "utils/components_logging.h"

namespace plyx {

namespace {

void requireCurrent(const ConfigurationGeneration& configuration, const char* method, const QUrl& url) {
    if (configuration.isCurrent())
        return;
    qCInfo(lcComponents).noquote() << method << url.path()
                                   << "not sent: it belongs to a configuration that has ended";
    throw api::HttpClientError("not sent: the configuration it belongs to has ended");
}

} // namespace

void sendOnlyWhileCurrent(api::PlyxApi& client, const ConfigurationGeneration& configuration) {
    client.setGetFunction([configuration](QUrl url, api::Headers headers) {
        requireCurrent(configuration, "GET", url);
        return api::sendGet(std::move(url), std::move(headers));
    });
    client.setPostFunction([configuration](QUrl url, api::Headers headers, QString body) {
        requireCurrent(configuration, "POST", url);
        return api::sendPost(std::move(url), std::move(headers), body.toUtf8());
    });
}

} // namespace plyx
