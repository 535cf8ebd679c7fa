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
    // work under way ends only when the user it was started under changes (ConfigurationGeneration).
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

    // The answer is read as a part of the request, so an answer that cannot be used is logged as every
    // unreadable answer is, once, with the request's method, path and time.
    std::optional<ModuleKeysUpdate> fetched;
    try {
        const std::optional<ModuleKeysUpdate> answer =
            co_await client->configurationResource().getConfiguration(
                [&request](const json::Json& result) { return readEndpointConfiguration(result, request); });
        // No configuration (404) is an empty one.
        fetched = answer ? *answer : readEndpointConfiguration(json::Json::object(), request);
    } catch (const std::exception& e) {
        if (!isLoggedFailure(e)) {
            // No error text here carries the response body or the key.
            qCWarning(lcComponents).noquote()
                << "the backend configuration could not be fetched:" << e.what();
        }
    } catch (...) {
        qCWarning(lcComponents) << "the backend configuration could not be fetched";
    }

    c = container();
    if (!c)
        co_return;
    ModuleKeysManager& keys = c->read(moduleKeysManagerProvider.notifier());
    // A fetched configuration, or the identity of a fetch that failed, is applied only while no newer message
    // has been accepted, so a slow answer never overwrites a newer configuration.
    if (keys.acceptedMessages() != mine) {
        qCInfo(lcComponents) << "dropping a fetched configuration: a newer one has arrived";
        co_return;
    }
    if (fetched) {
        try {
            keys.updateModuleKeys(*fetched);
            co_return;
        } catch (const std::exception& e) {
            // The reader refuses what the keys would; should they refuse more, the fetch counts as failed.
            qCWarning(lcComponents).noquote() << "the backend configuration could not be used:" << e.what();
        }
    }
    // Only the fetched settings are lost: the message's own base URL, key and user id apply, so a change of
    // user ends the previous user's work and the next request goes out for the message's user.
    qCInfo(lcComponents) << "the backend configuration could not be fetched; the message's base URL, key "
                            "and user id apply, every other key stays as it was";
    keys.updateRequestIdentity({request.apiBaseUrl, request.apiKey, request.userId});
}

} // namespace plyx
