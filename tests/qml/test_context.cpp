/*
 * Backs the widget tests' context properties. A counting network factory hands the engine network
 * managers that log each request's address into one RequestLog. ModuleControl reaches into the
 * module's state container to let the module be left again, change its keys, or check which
 * libraries are mapped. The WidgetTestContext constructor installs the factory on the engine and
 * publishes the log, the control, the host probe and the screenshot directory on the root context.
 */
#include "test_context.h"

#include <services/exit_sdk.h>

#include <persistence/module_keys_manager.h>

#include <QFile>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QQmlContext>
#include <QQmlEngine>

namespace plyx::testing {

void RequestLog::record(const QString& url) {
    // The append is queued to the log's own thread, so calls from the image loader's thread never
    // touch m_urls directly. `url` is captured by value because it must outlive the caller, and
    // changed fires only after the append.
    QMetaObject::invokeMethod(
        this,
        [this, url] {
            m_urls << url;
            emit changed();
        },
        Qt::QueuedConnection);
}

// Clears at once on the caller's thread. A record queued just before the reset still lands after
// it.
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
    // The address is logged before the base class builds the reply, so requests that later fail
    // are counted too.
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override {
        m_log->record(request.url().toString());
        return QNetworkAccessManager::createRequest(op, request, data);
    }

private:
    RequestLog* m_log;
};
} // namespace

// The engine may call this from more than one thread. Every manager shares the one log, whose
// record is queued, and the manager belongs to `parent`.
QNetworkAccessManager* CountingNetworkFactory::create(QObject* parent) {
    return new CountingNetworkAccessManager(m_log, parent);
}

// Invalidating moduleLeftProvider drops the "left" state, so the next read of it starts afresh.
void ModuleControl::enterAgain() {
    m_context.container().invalidate(moduleLeftProvider);
}

// Checks the process's memory map as text. It is a plain substring match, and when the map cannot
// be opened the answer is false.
bool ModuleControl::libraryLoaded(const QString& name) const {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return QString::fromLocal8Bit(maps.readAll()).contains(name);
}

// Only non-empty texts are parsed. A malformed text throws from the JSON parser before any keys
// change.
void ModuleControl::configure(const QString& colors, const QString& textStyles) {
    ModuleKeysUpdate update;
    if (!colors.isEmpty())
        update.keys.colors = std::make_shared<const nlohmann::ordered_json>(
            nlohmann::ordered_json::parse(colors.toStdString()));
    if (!textStyles.isEmpty())
        update.keys.textStyles = std::make_shared<const nlohmann::ordered_json>(
            nlohmann::ordered_json::parse(textStyles.toStdString()));
    m_context.container().read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
}

WidgetTestContext::WidgetTestContext(QQmlEngine& engine)
    : ModuleContext(engine) {
    engine.setNetworkAccessManagerFactory(&m_networkFactory);
    QQmlContext* root = engine.rootContext();
    root->setContextProperty(QStringLiteral("hostProbe"), &host());
    root->setContextProperty(QStringLiteral("requestLog"), &m_requests);
    root->setContextProperty(QStringLiteral("moduleControl"), &m_control);
    root->setContextProperty(QStringLiteral("screenshotDir"), QStringLiteral(PLYX_SCREENSHOT_DIR));
}

WidgetTestContext::~WidgetTestContext() = default;

} // namespace plyx::testing
