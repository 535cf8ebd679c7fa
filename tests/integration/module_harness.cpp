#include "module_harness.h"

#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>

#include <stdexcept>

namespace plyx::testing {

ModuleHarness::ModuleHarness(bool hostHandlesResults)
    : m_host(hostHandlesResults) {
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
    settle(30); // let the frame follow the new keys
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

} // namespace plyx::testing
