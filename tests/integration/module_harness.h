#pragma once

#include <plyx/channel/host_platform.h>
#include <plyx/channel/method_channel.h>
#include <plyx/plyx_module.h>
#include <plyx/testing/event_loop.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace plyx::testing {

// Records what the module asks of the host platform.
class RecordingPlatform : public channel::HostPlatform {
public:
    void setPortraitOnly() override { requests << QStringLiteral("portrait"); }
    void setStatusBarColor(unsigned int argb) override {
        requests << QStringLiteral("status-bar %1").arg(argb, 8, 16, QLatin1Char('0'));
    }
    void closeModuleScreen() override {
        requests << QStringLiteral("close");
        if (onClose)
            onClose();
    }
    QStringList requests;
    std::function<void()> onClose;
};

// The host's answer to one "getResult".
struct HostReply {
    bool ok = false;
    QString code;
    QString message;
};

// The real module, started the way a host starts it, with a host side that records "receiveResult".
class ModuleHarness {
public:
    explicit ModuleHarness(bool hostHandlesResults = true);
    ~ModuleHarness();

    PlyxModule& module() { return *m_module; }
    state::ProviderContainer& container() { return m_module->container(); }
    RecordingPlatform& platform() { return m_platform; }
    channel::Messenger& messenger() { return m_messenger; }

    // Sends "getResult" with `configuration` and waits for the reply.
    HostReply sendConfiguration(const QString& configuration);
    HostReply call(const QString& method, const QVariant& argument);

    // Texts the host received with "receiveResult", in order.
    const QStringList& results() const { return m_results; }
    // Everything the host saw, in order: "result <text>" and "close".
    const QStringList& hostLog() const { return m_log; }

    QStringList stack() const { return m_module->navigationStack(); }
    // Pushes a plain page with `routeName` on the current navigation stack.
    void pushProbePage(const QString& routeName);

private:
    channel::Messenger m_messenger;
    RecordingPlatform m_platform;
    std::unique_ptr<PlyxModule> m_module;
    QStringList m_results;
    QStringList m_log;
};

} // namespace plyx::testing
