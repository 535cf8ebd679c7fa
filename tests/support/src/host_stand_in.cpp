#include "plyx/testing/host_stand_in.h"

#include "plyx/testing/event_loop.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <stdexcept>

namespace plyx::testing {

namespace {
// The channel as the host knows it.
const QString kChannel = QStringLiteral("com.plyx.test_plyx_module/result");
} // namespace

void RecordingPlatform::setPortraitOnly() {
    requests << QStringLiteral("portrait");
}

void RecordingPlatform::setStatusBarColor(unsigned int argb) {
    // The colour is written as eight lower-case hex digits, zero-padded: 0x0000FF00 gives
    // "status-bar 0000ff00".
    requests << QStringLiteral("status-bar %1").arg(argb, 8, 16, QLatin1Char('0'));
}

void RecordingPlatform::closeModuleScreen() {
    requests << QStringLiteral("close");
    if (onClose)
        onClose();
}

HostStandIn::HostStandIn(bool handlesResults, HostApi api, QObject* parent)
    : QObject(parent)
    , m_api(api) {
    if (handlesResults && api == HostApi::Coroutines) {
        m_messenger.hostSide().setHandler(kChannel,
                                          [this](channel::MethodCall call) -> QCoro::Task<QVariant> {
                                              recordResult(call);
                                              co_return QVariant{};
                                          });
    } else if (handlesResults) {
        m_messenger.hostSide().setPlainHandler(kChannel, [this](const channel::MethodCall& call) {
            recordResult(call);
            return QVariant{};
        });
    }
    // A close is logged and announced before the test's close action runs, so that action already
    // sees the entry.
    m_platform.onClose = [this] {
        m_log << QStringLiteral("close");
        emit changed();
        if (m_closeAction)
            m_closeAction();
    };
}

void HostStandIn::recordResult(const channel::MethodCall& call) {
    // Only "receiveResult" is recorded; every call is still answered with an empty value.
    if (call.method != QLatin1String("receiveResult"))
        return;
    m_results << call.argument.toString();
    m_log << QStringLiteral("result ") + call.argument.toString();
    emit changed();
    if (m_resultAction)
        m_resultAction();
}

HostStandIn::~HostStandIn() {
    m_platform.onClose = nullptr;
}

HostReply HostStandIn::call(const QString& method, const QVariant& argument, int timeoutMs) {
    if (m_api == HostApi::Callbacks) {
        // The reply slot is shared with both callbacks, so an answer arriving after the wait has
        // given up writes to live storage rather than to this finished frame.
        auto reply = std::make_shared<std::optional<HostReply>>();
        m_messenger.hostSide().send(
            kChannel, {method, argument}, this,
            [reply](const QVariant&) {
                *reply = HostReply{true, {}, {}};
            },
            [reply](const QString& code, const QString& message) {
                *reply = HostReply{false, code, message};
            });
        // An unanswered call throws rather than returning a made-up reply.
        if (!waitUntil([&] { return reply->has_value(); }, timeoutMs))
            throw std::runtime_error("the module did not answer in time");
        return **reply;
    }
    // A channel error thrown by the module's side becomes ok false with its code and message; any
    // other outcome is ok true.
    auto send = [](channel::Endpoint& host, QString method, QVariant argument) -> QCoro::Task<HostReply> {
        HostReply reply;
        try {
            co_await host.send(kChannel, {method, argument});
            reply.ok = true;
        } catch (const channel::MethodChannelException& e) {
            reply.code = e.code();
            reply.message = e.message();
        }
        co_return reply;
    };
    return run(send(m_messenger.hostSide(), method, argument), timeoutMs);
}

// Handlers and the test's actions are kept; only what was seen is forgotten.
void HostStandIn::reset() {
    m_results.clear();
    m_log.clear();
    m_platform.requests.clear();
    emit changed();
}

} // namespace plyx::testing
