#include "test_context.h"

#include <persistence/module_keys_manager.h>
#include <services/host_environment.h>
#include <services/method_channel_service.h>
#include <services/module_navigation.h>
#include <view_model.h>

#include <QCoroTask>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QQmlContext>
#include <QQmlEngine>

namespace plyx::testing {

void HostProbe::closeModuleScreen() {
    ++m_closeRequests;
    emit changed();
}

void HostProbe::addResult(const QString& text) {
    m_results << text;
    emit changed();
}

void HostProbe::reset() {
    m_closeRequests = 0;
    m_results.clear();
    emit changed();
}

void RequestLog::record(const QString& url) {
    QMetaObject::invokeMethod(
        this,
        [this, url] {
            m_urls << url;
            emit changed();
        },
        Qt::QueuedConnection);
}

void RequestLog::reset() {
    m_urls.clear();
    emit changed();
}

namespace {
class CountingNetworkAccessManager : public QNetworkAccessManager {
public:
    CountingNetworkAccessManager(RequestLog* log, QObject* parent)
        : QNetworkAccessManager(parent)
        , m_log(log) {}

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override {
        m_log->record(request.url().toString());
        return QNetworkAccessManager::createRequest(op, request, data);
    }

private:
    RequestLog* m_log;
};
} // namespace

QNetworkAccessManager* CountingNetworkFactory::create(QObject* parent) {
    return new CountingNetworkAccessManager(m_log, parent);
}

void ModuleControl::configure(const QString& colors, const QString& textStyles) {
    ModuleKeysUpdate update;
    if (!colors.isEmpty())
        update.keys.colors = std::make_shared<const nlohmann::ordered_json>(
            nlohmann::ordered_json::parse(colors.toStdString()));
    if (!textStyles.isEmpty())
        update.keys.textStyles = std::make_shared<const nlohmann::ordered_json>(
            nlohmann::ordered_json::parse(textStyles.toStdString()));
    m_container.read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
}

EngineContext::EngineContext(QQmlEngine& engine) {
    m_messenger.hostSide().setHandler(QString::fromLatin1(kHostChannelName),
                                      [host = &m_host](channel::MethodCall call) -> QCoro::Task<QVariant> {
                                          if (call.method == QLatin1String("receiveResult"))
                                              host->addResult(call.argument.toString());
                                          co_return QVariant{};
                                      });
    m_container = std::make_unique<state::ProviderContainer>(
        nullptr,
        std::vector<state::Override>{hostEndpointProvider.overrideWithValue(&m_messenger.moduleSide()),
                                     hostPlatformProvider.overrideWithValue(&m_host)});
    m_container->read(invokeMethodChannelProvider);
    m_control = std::make_unique<ModuleControl>(*m_container);

    engine.setNetworkAccessManagerFactory(&m_networkFactory);
    state::attachContainer(engine, *m_container);
    m_navigationOwner = std::make_unique<QObject>();
    ModuleNavigation::install(engine, new ModuleNavigation(m_navigationOwner.get()));

    QQmlContext* root = engine.rootContext();
    root->setContextProperty(QStringLiteral("hostProbe"), &m_host);
    root->setContextProperty(QStringLiteral("requestLog"), &m_requests);
    root->setContextProperty(QStringLiteral("moduleControl"), m_control.get());
    root->setContextProperty(QStringLiteral("screenshotDir"), QStringLiteral(PLYX_SCREENSHOT_DIR));
}

// Kept until every engine is gone (see main.cpp), so nothing on screen outlives the container.
EngineContext::~EngineContext() = default;

} // namespace plyx::testing
