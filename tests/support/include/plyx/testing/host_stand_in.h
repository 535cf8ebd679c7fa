#pragma once

#include <plyx/channel/host_platform.h>
#include <plyx/channel/method_channel.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace plyx::testing {

// What the module asked of the host platform, in order: "portrait", "status-bar AARRGGBB", "close".
class RecordingPlatform : public channel::HostPlatform {
public:
    void setPortraitOnly() override;
    void setStatusBarColor(unsigned int argb) override;
    void closeModuleScreen() override;

    QStringList requests;
    // Called after a close request has been recorded.
    std::function<void()> onClose;
};

// The host's answer to one call of the module's channel.
struct HostReply {
    bool ok = false;
    QString code; // the channel error's code when not ok
    QString message;
};

// The two ways a host can use its side of the channel: with coroutines (`co_await send`, a handler returning
// a task), or with callbacks and a plain handler.
enum class HostApi { Coroutines, Callbacks };

// The host's side of the module: the message channel (whose host end records "receiveResult" unless told
// not to handle it), the host platform, and everything the host saw, in order. Give `messenger()` and
// `platform()` to the module (PlyxModule::start, or ModuleContext). `api` is the form in which it handles
// "receiveResult" and sends its calls.
class HostStandIn : public QObject {
    Q_OBJECT
    // Texts received with "receiveResult", in order.
    Q_PROPERTY(QStringList results READ results NOTIFY changed)
    // Requests to close the module's screen.
    Q_PROPERTY(int closeRequests READ closeRequests NOTIFY changed)
    // "result <text>" and "close", in the order they came.
    Q_PROPERTY(QStringList log READ log NOTIFY changed)
    // Everything asked of the platform (see RecordingPlatform).
    Q_PROPERTY(QStringList platformRequests READ platformRequests NOTIFY changed)
public:
    explicit HostStandIn(bool handlesResults = true, HostApi api = HostApi::Coroutines,
                         QObject* parent = nullptr);
    ~HostStandIn() override;

    [[nodiscard]] channel::Messenger& messenger() { return m_messenger; }
    [[nodiscard]] RecordingPlatform& platform() { return m_platform; }

    [[nodiscard]] const QStringList& results() const { return m_results; }
    [[nodiscard]] const QStringList& log() const { return m_log; }
    [[nodiscard]] int closeRequests() const { return static_cast<int>(m_platform.requests.count("close")); }
    [[nodiscard]] const QStringList& platformRequests() const { return m_platform.requests; }

    // Calls `method` on the module's side and waits for the answer (a channel error is a reply that is not
    // ok). Throws std::runtime_error when no answer comes within `timeoutMs`.
    HostReply call(const QString& method, const QVariant& argument, int timeoutMs = 15000);
    // Sends a "getResult" configuration.
    HostReply sendConfiguration(const QString& configuration) {
        return call(QStringLiteral("getResult"), configuration);
    }

    // Run `action` inside the host's handler of each request to close, or of each "receiveResult", once it is
    // recorded: a test can end its event loop or tear the module down there, as a host that lets the module
    // go at once does.
    void setCloseAction(std::function<void()> action) { m_closeAction = std::move(action); }
    void setResultAction(std::function<void()> action) { m_resultAction = std::move(action); }

    // Forgets what the host saw.
    Q_INVOKABLE void reset();

signals:
    void changed();

private:
    void recordResult(const channel::MethodCall& call);

    HostApi m_api;
    channel::Messenger m_messenger;
    RecordingPlatform m_platform;
    QStringList m_results;
    QStringList m_log;
    std::function<void()> m_closeAction;
    std::function<void()> m_resultAction;
};

} // namespace plyx::testing
