#include "services/method_channel_service.h"

#include "services/exit_sdk.h"

#include "persistence/module_keys_manager.h"
#include "persistence/usage_data_manager.h"
#include "services/configuration_intake.h"
#include "utils/components_logging.h"

#include <plyx/json/reader.h>
#include <plyx_api.h>

namespace plyx {

namespace {

// A request that failed (in the transport, with a status it does not accept, or with an answer that cannot be
// read) has been logged where it failed; a second line would only say it again.
bool isLoggedFailure(const std::exception& error) {
    return dynamic_cast<const api::HttpClientError*>(&error) ||
           dynamic_cast<const api::ApiClientError*>(&error) ||
           dynamic_cast<const api::DecodingError*>(&error);
}

QCoro::Task<> sendReceiveResult(channel::MethodChannel channel, QString text) {
    try {
        co_await channel.invokeMethod(QStringLiteral("receiveResult"), text);
    } catch (...) {
        // The host may have no handler; leaving the module goes on regardless.
    }
}

} // namespace

MethodChannelService::MethodChannelService(state::ProviderContainer& container, channel::Endpoint& endpoint)
    : m_container(container.life())
    , m_channel(QString::fromLatin1(kHostChannelName), endpoint) {}

state::ProviderContainer* MethodChannelService::container() const {
    return m_container->container;
}

void MethodChannelService::initChannel() {
    try {
        auto self = shared_from_this();
        m_channel.setMethodCallHandler(
            [self](channel::MethodCall call) { return self->receiveFromHost(std::move(call)); });
    } catch (const std::exception& e) {
        qCWarning(lcComponents) << "could not install the channel handler:" << e.what();
    }
}

void MethodChannelService::sendData(const QString& text) {
    sendReceiveResult(m_channel, text);
}

QCoro::Task<QVariant> MethodChannelService::receiveFromHost(channel::MethodCall call) {
    if (call.method != QLatin1String("getResult"))
        co_return QVariant{};
    try {
        co_await applyConfiguration(std::move(call));
    } catch (const channel::MethodChannelException& e) {
        qCWarning(lcComponents) << "channel failure while taking the configuration:" << e.code();
    }
    co_return QVariant{};
}

QCoro::Task<> MethodChannelService::applyConfiguration(channel::MethodCall call) {
    state::ProviderContainer* c = container();
    if (!c)
        co_return;
    c->invalidate(usageDataManagerProvider);
    c->invalidate(moduleLeftProvider);

    // A refused message changes no key and ends nothing: not even a fetch in flight. An accepted one
    // takes its turn among the messages, so a slower fetch of an earlier message never overwrites it. The
    // work under way ends only when the keys it was started under change (ConfigurationGeneration): a fetch
    // that fails keeps them, and the work started under them goes on.
    if (call.argument.typeId() != QMetaType::QString)
        throw std::invalid_argument("the configuration must be a text");
    const ConfigurationMessage message = readConfigurationMessage(call.argument.toString());
    if (const auto* update = std::get_if<ModuleKeysUpdate>(&message)) {
        ModuleKeysManager& keys = c->read(moduleKeysManagerProvider.notifier());
        keys.updateModuleKeys(*update); // throws, changing nothing, for a bad dashboard item
        keys.acceptMessage();
        co_return;
    }

    const EndpointRequest request = std::get<EndpointRequest>(message);
    // A client of its own for this one request; an address that cannot be parsed is the host's error.
    auto client = std::make_shared<api::PlyxApi>(request.apiKey, request.apiBaseUrl);
    const quint64 mine = c->read(moduleKeysManagerProvider.notifier()).acceptMessage();

    try {
        const std::optional<json::Json> answer = co_await client->configurationResource().getConfiguration();
        c = container();
        if (!c)
            co_return;
        // A fetched configuration is applied only while no newer message has been accepted, so a slow
        // answer never overwrites a newer configuration.
        if (c->read(moduleKeysManagerProvider.notifier()).acceptedMessages() != mine) {
            qCInfo(lcComponents) << "dropping a fetched configuration: a newer one has arrived";
            co_return;
        }
        const ModuleKeysUpdate update =
            readEndpointConfiguration(answer.value_or(json::Json::object()), request);
        c->read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
    } catch (const std::exception& e) {
        if (isLoggedFailure(e)) {
            qCWarning(lcComponents)
                << "the backend configuration could not be used; the keys stay as they were";
        } else {
            // No error text here carries the response body or the key.
            qCWarning(lcComponents).noquote()
                << "the backend configuration could not be used; the keys stay as they were:" << e.what();
        }
    } catch (...) {
        qCWarning(lcComponents) << "the backend configuration could not be used; the keys stay as they were";
    }
}

} // namespace plyx
