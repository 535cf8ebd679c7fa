#pragma once

#include <plyx/channel/method_channel.h>
#include <plyx/plyx_module.h>
#include <plyx/testing/event_loop.h>
#include <plyx/testing/host_stand_in.h>

#include <QStringList>

#include <functional>
#include <memory>

namespace plyx::testing {

// The real module, started the way a host starts it, with the host stand-in on the other side.
class ModuleHarness {
public:
    explicit ModuleHarness(bool hostHandlesResults = true, HostApi api = HostApi::Coroutines);
    ~ModuleHarness();

    PlyxModule& module() { return *m_module; }
    state::ProviderContainer& container() { return m_module->container(); }
    RecordingPlatform& platform() { return m_host.platform(); }
    channel::Messenger& messenger() { return m_host.messenger(); }

    // Sends "getResult" with `configuration` and waits for the reply.
    HostReply sendConfiguration(const QString& configuration);
    HostReply call(const QString& method, const QVariant& argument) { return m_host.call(method, argument); }

    // Texts the host received with "receiveResult", in order.
    const QStringList& results() const { return m_host.results(); }
    // Everything the host saw, in order: "result <text>" and "close".
    const QStringList& hostLog() const { return m_host.log(); }

    // See HostStandIn::setCloseAction and setResultAction.
    void setCloseAction(std::function<void()> action) { m_host.setCloseAction(std::move(action)); }
    void setResultAction(std::function<void()> action) { m_host.setResultAction(std::move(action)); }
    // Tears the module down, as a host does once it is done with it; only what the host saw is left.
    void destroyModule() { m_module.reset(); }

    QStringList stack() const { return m_module->navigationStack(); }
    // Pushes the page of `routeName` (a route without parameters) through the navigator.
    void pushRoute(const QString& routeName);

private:
    HostStandIn m_host;
    std::unique_ptr<PlyxModule> m_module;
};

// Every message logged while it lives, whatever its type, each as "category: text", in order. With
// `everyModuleLine`, the module's own debug and info lines are turned on meanwhile, so that every line the
// module can write is read.
class LogRecorder {
public:
    explicit LogRecorder(bool everyModuleLine = false);
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    [[nodiscard]] QStringList lines() const;

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text);

    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
    bool m_everyModuleLine;
};

} // namespace plyx::testing
