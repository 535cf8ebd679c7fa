#include "services/method_channel_service.h"

#include "persistence/module_keys_manager.h"
#include "persistence/usage_data_manager.h"

#include <plyx/json/reader.h>
#include <plyx_api.h>

#include <QLoggingCategory>

namespace plyx {

namespace {

Q_LOGGING_CATEGORY(lcBridge, "plyx.bridge")

using json::Json;
using json::ObjectReader;

// Each "getResult" takes a number; a configuration fetched from the backend is applied only while no newer
// message has arrived, so a slow answer never overwrites a newer configuration.
inline const state::Provider<std::shared_ptr<quint64>> intakeSequenceProvider(
    [](state::Ref&) { return std::make_shared<quint64>(0); }, "intakeSequenceProvider");

SharedJson shared(Json value) { return std::make_shared<const Json>(std::move(value)); }

// The theme rule: no "theme" sets colours and text styles back to their defaults; inside a present "theme"
// a missing "colors" or "text_styles" keeps the previous one.
void readTheme(const ObjectReader& source, ModuleKeys::Changes& keys) {
    const auto theme = source.optObjectReader("theme");
    if (!theme) {
        keys.colors = shared(Json::object());
        keys.textStyles = shared(Json::object());
        return;
    }
    if (auto styles = theme->optObject("text_styles"))
        keys.textStyles = shared(std::move(*styles));
    if (auto colors = theme->optObject("colors"))
        keys.colors = shared(std::move(*colors));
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

state::ProviderContainer* MethodChannelService::container() const { return m_container->container; }

void MethodChannelService::initChannel() {
    try {
        auto self = shared_from_this();
        m_channel.setMethodCallHandler([self](channel::MethodCall call) { return self->receiveFromHost(std::move(call)); });
    } catch (const std::exception& e) {
        qCWarning(lcBridge) << "could not install the channel handler:" << e.what();
    }
}

void MethodChannelService::sendData(const QString& text) { sendReceiveResult(m_channel, text); }

QCoro::Task<QVariant> MethodChannelService::receiveFromHost(channel::MethodCall call) {
    if (call.method != QLatin1String("getResult"))
        co_return QVariant{};
    try {
        co_await applyConfiguration(std::move(call));
    } catch (const channel::MethodChannelException& e) {
        qCWarning(lcBridge) << "channel failure while taking the configuration:" << e.code();
    }
    co_return QVariant{};
}

QCoro::Task<> MethodChannelService::applyConfiguration(channel::MethodCall call) {
    state::ProviderContainer* c = container();
    if (!c)
        co_return;
    c->invalidate(usageDataManagerProvider);
    const auto sequence = c->read(intakeSequenceProvider);
    const quint64 mine = ++*sequence;

    if (call.argument.typeId() != QMetaType::QString)
        throw std::invalid_argument("getResult: the configuration must be a text");
    const Json message = json::parse(call.argument.toString().toUtf8());
    const ObjectReader reader(message);

    if (!reader.optBool("fetchConfiguration").value_or(false)) {
        ModuleKeysUpdate update;
        ModuleKeys::Changes& keys = update.keys;
        readTheme(reader, keys);
        keys.apiKey = reader.optText("apiKey").value_or(QString());
        keys.userId = reader.optText("userId").value_or(QString());
        keys.assessmentId = reader.optInt("assessmentId");
        keys.primaryColor = reader.optText("primaryColor");
        keys.isAppBarTransparent = reader.optBool("isAppBarTransparent");
        keys.fontFamily = reader.optText("fontFamily");
        keys.startingPage = reader.optText("startingPage");
        keys.apiBaseUrl = reader.optText("apiBaseUrl");
        keys.workoutCategories = shared(reader.optArray("workout_categories").value_or(Json::array()));
        keys.reliefId = reader.optInt("reliefId");
        update.dashboardItems = reader.optArray("dashboard_items");
        update.workoutId = reader.optInt("workoutId");
        c->read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
        co_return;
    }

    const QString apiBaseUrl = reader.text("apiBaseUrl");
    const QString apiKey = reader.text("apiKey");
    const QString userId = reader.optText("userId").value_or(QString());
    // A client of its own for this one request; an address that cannot be parsed is the host's error.
    auto client = std::make_shared<api::PlyxApi>(apiKey, apiBaseUrl);

    try {
        const std::optional<Json> answer = co_await client->configurationResource().getConfiguration();
        c = container();
        if (!c)
            co_return;
        if (*sequence != mine) {
            qCInfo(lcBridge) << "dropping a fetched configuration: a newer one has arrived";
            co_return;
        }
        const Json configuration = answer.value_or(Json::object());
        const ObjectReader settings(configuration);
        ModuleKeysUpdate update;
        ModuleKeys::Changes& keys = update.keys;
        readTheme(settings, keys);
        keys.apiBaseUrl = apiBaseUrl;
        keys.apiKey = apiKey;
        keys.userId = userId;
        keys.assessmentId = settings.optInt("assessmentId");
        keys.primaryColor = settings.optText("primaryColor");
        keys.fontFamily = settings.optText("fontFamily");
        keys.startingPage = settings.optText("startingPage");
        keys.workoutCategories = shared(settings.optArray("workout_categories").value_or(Json::array()));
        keys.reliefId = settings.optInt("reliefId");
        update.dashboardItems = settings.optArray("dashboard_items").value_or(Json::array());
        update.workoutId = settings.optInt("workoutId");
        c->read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
    } catch (const std::exception& e) {
        qCWarning(lcBridge) << "the backend configuration could not be used; the keys stay as they were:" << e.what();
    } catch (...) {
        qCWarning(lcBridge) << "the backend configuration could not be used; the keys stay as they were";
    }
}

} // namespace plyx
