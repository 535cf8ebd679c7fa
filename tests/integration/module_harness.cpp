#include "module_harness.h"

#include <QLoggingCategory>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>

#include <mutex>
#include <stdexcept>

namespace plyx::testing {

ModuleHarness::ModuleHarness(bool hostHandlesResults, HostApi api)
    : m_host(hostHandlesResults, api) {
    m_module = PlyxModule::start(m_host.messenger(), m_host.platform());
    if (!m_module->window())
        throw std::runtime_error("the module's frame did not load");
    waitUntil([this] { return !stack().isEmpty(); });
}

ModuleHarness::~ModuleHarness() {
    m_module.reset();
    settle(10);
}

HostReply ModuleHarness::sendConfiguration(const QString& configuration) {
    HostReply reply = m_host.sendConfiguration(configuration);
    runQueuedWork(); // the frame follows the new keys on the next pass of the event loop
    return reply;
}

void ModuleHarness::pushRoute(const QString& routeName) {
    auto* navigator = m_module->window()->findChild<QQuickItem*>(QStringLiteral("navigator"));
    if (!navigator)
        throw std::runtime_error("no navigator");
    QQmlExpression push(qmlContext(navigator), navigator,
                        QStringLiteral("ModuleNavigation.push('%1', {})").arg(routeName));
    push.evaluate();
    if (push.hasError())
        throw std::runtime_error(push.error().toString().toStdString());
    waitUntil([&] { return stack().endsWith(routeName); });
}

namespace {

std::mutex g_logMutex;
QStringList* g_logLines = nullptr;

} // namespace

LogRecorder::LogRecorder(bool everyModuleLine)
    : m_everyModuleLine(everyModuleLine) {
    std::lock_guard lock(g_logMutex);
    g_logLines = &m_lines;
    m_previous = qInstallMessageHandler(&LogRecorder::record);
    if (m_everyModuleLine)
        QLoggingCategory::setFilterRules(QStringLiteral("plyx.*=true"));
}

LogRecorder::~LogRecorder() {
    if (m_everyModuleLine)
        QLoggingCategory::setFilterRules(QString());
    std::lock_guard lock(g_logMutex);
    qInstallMessageHandler(m_previous);
    g_logLines = nullptr;
}

QStringList LogRecorder::lines() const {
    std::lock_guard lock(g_logMutex);
    return m_lines;
}

void LogRecorder::record(QtMsgType, const QMessageLogContext& context, const QString& text) {
    std::lock_guard lock(g_logMutex);
    if (g_logLines)
        g_logLines->append(QString::fromLatin1(context.category ? context.category : "") +
                           QStringLiteral(": ") + text);
}

} // namespace plyx::testing
