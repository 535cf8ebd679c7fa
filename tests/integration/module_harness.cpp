#include "module_harness.h"

#include <QCoroTask>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>

#include <stdexcept>

namespace plyx::testing {

namespace {
constexpr auto kChannel = "com.plyx.test_plyx_module/result";
}

ModuleHarness::ModuleHarness(bool hostHandlesResults) {
    if (hostHandlesResults) {
        m_messenger.hostSide().setHandler(
            QString::fromLatin1(kChannel), [this](channel::MethodCall call) -> QCoro::Task<QVariant> {
                if (call.method == QLatin1String("receiveResult")) {
                    m_results << call.argument.toString();
                    m_log << QStringLiteral("result ") + call.argument.toString();
                }
                co_return QVariant{};
            });
    }
    m_platform.onClose = [this] { m_log << QStringLiteral("close"); };
    m_module = PlyxModule::start(m_messenger, m_platform);
    if (!m_module->window())
        throw std::runtime_error("the module's frame did not load");
    waitUntil([this] { return !stack().isEmpty(); });
}

ModuleHarness::~ModuleHarness() {
    m_module.reset();
    settle(10);
}

HostReply ModuleHarness::call(const QString& method, const QVariant& argument) {
    struct Outcome {
        HostReply reply;
        bool done = false;
    };
    auto outcome = std::make_shared<Outcome>();
    [](channel::Endpoint& host, QString method, QVariant argument,
       std::shared_ptr<Outcome> out) -> QCoro::Task<> {
        try {
            co_await host.send(QString::fromLatin1(kChannel), {method, argument});
            out->reply.ok = true;
        } catch (const channel::MethodChannelException& e) {
            out->reply.code = e.code();
            out->reply.message = e.message();
        }
        out->done = true;
    }(m_messenger.hostSide(), method, argument, outcome);
    if (!waitUntil([&] { return outcome->done; }, 15000))
        throw std::runtime_error("no reply to the host's call");
    return outcome->reply;
}

HostReply ModuleHarness::sendConfiguration(const QString& configuration) {
    HostReply reply = call(QStringLiteral("getResult"), configuration);
    settle(30); // let the frame follow the new keys
    return reply;
}

void ModuleHarness::pushProbePage(const QString& routeName) {
    auto* navigator = m_module->window()->findChild<QQuickItem*>(QStringLiteral("navigator"));
    if (!navigator)
        throw std::runtime_error("no navigator");
    QQmlExpression push(
        qmlContext(navigator), navigator,
        QStringLiteral("push('qrc:/qt/qml/Plyx/Components/src/common_widgets/PlaceholderPage.qml', "
                       "{routeName: '%1', pageName: 'probe'}, StackView.Immediate)")
            .arg(routeName));
    push.evaluate();
    if (push.hasError())
        throw std::runtime_error(push.error().toString().toStdString());
    waitUntil([&] { return stack().endsWith(routeName); });
}

} // namespace plyx::testing
