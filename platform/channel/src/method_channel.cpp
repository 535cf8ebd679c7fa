#include <plyx/channel/method_channel.h>

#include <QCoroTimer>
#include <QLoggingCategory>

#include <chrono>
#include <optional>

namespace plyx::channel {

namespace {

Q_LOGGING_CATEGORY(lcChannel, "plyx.channel", QtWarningMsg)

// Lets the event loop take one turn before the coroutine goes on.
QCoro::Task<> nextTurn() {
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

MethodChannelException missingHandler(const QString& channel, const QString& method) {
    return MethodChannelException(
        QStringLiteral("missing-handler"),
        QStringLiteral("No implementation found for method %1 on channel %2").arg(method, channel));
}

QCoro::Task<QVariant> failWith(MethodChannelException error) {
    throw error;
    co_return QVariant{};
}

// A plain handler as the channel runs every handler. It answers before its task is first awaited, so the call
// reaches it exactly when it would reach a coroutine handler.
QCoro::Task<QVariant> answerAtOnce(PlainMethodCallHandler handler, MethodCall call) {
    co_return handler(call);
}

// Waits for the reply of a call sent without coroutines and hands it to whichever callback applies, as long
// as the callbacks' context lives.
QCoro::Task<> deliverReply(QString channel, QCoro::Task<QVariant> reply, QPointer<QObject> context,
                           ReplyCallback onReply, ErrorCallback onError) {
    std::optional<QVariant> value;
    std::optional<MethodChannelException> error;
    try {
        value = co_await std::move(reply);
    } catch (const MethodChannelException& e) {
        error = e;
    } catch (...) {
        error = MethodChannelException(QStringLiteral("error"), QStringLiteral("unknown error"));
    }
    if (!context)
        co_return;
    try {
        if (value) {
            if (onReply)
                onReply(*value);
        } else if (onError) {
            onError(error->code(), error->message());
        }
    } catch (...) {
        qCWarning(lcChannel).noquote() << "a reply callback on the channel" << channel << "threw; ignored";
    }
}

} // namespace

MethodChannelException::MethodChannelException(QString code, QString message)
    : std::runtime_error(message.toStdString())
    , m_code(std::move(code))
    , m_message(std::move(message)) {}

Endpoint::Endpoint(Messenger* owner, Delivery delivery)
    : QObject(owner)
    , m_owner(owner)
    , m_delivery(delivery) {}

void Endpoint::setHandler(const QString& channel, MethodCallHandler handler) {
    if (!handler) {
        removeHandler(channel);
        return;
    }
    m_handlers[channel] = std::move(handler);
}

void Endpoint::setPlainHandler(const QString& channel, PlainMethodCallHandler handler) {
    if (!handler) {
        removeHandler(channel);
        return;
    }
    setHandler(channel, [handler = std::move(handler)](MethodCall call) {
        return answerAtOnce(handler, std::move(call));
    });
}

void Endpoint::removeHandler(const QString& channel) {
    m_handlers.erase(channel);
}

bool Endpoint::hasHandler(const QString& channel) const {
    return m_handlers.contains(channel);
}

// Nothing in here touches `this` after the first suspension: the sending side may be gone by then.
QCoro::Task<QVariant> Endpoint::send(QString channel, MethodCall call) {
    QPointer<Endpoint> peer = &m_owner->peerOf(*this);
    if (peer->m_delivery == Delivery::NextTurn)
        co_await nextTurn();

    if (!peer || !peer->hasHandler(channel))
        throw missingHandler(channel, call.method);

    std::optional<MethodChannelException> error;
    QVariant value;
    try {
        value = co_await peer->receive(channel, std::move(call));
    } catch (const MethodChannelException& e) {
        error = e;
    }

    // The reply travels back on a later turn as well.
    co_await nextTurn();
    if (error)
        throw *error;
    co_return value;
}

void Endpoint::send(QString channel, MethodCall call, QObject* context, ReplyCallback onReply,
                    ErrorCallback onError) {
    // Watched from before the call leaves: a call to the host runs its handler inside `send` below, and the
    // handler may destroy the context.
    QPointer<QObject> guard(context);
    QCoro::Task<QVariant> reply = send(channel, std::move(call));
    deliverReply(std::move(channel), std::move(reply), std::move(guard), std::move(onReply),
                 std::move(onError));
}

// Runs the handler and turns whatever it throws into a MethodChannelException.
QCoro::Task<QVariant> Endpoint::receive(QString channel, MethodCall call) {
    // A copy, so that replacing the handler while this call runs keeps the running one (and its captures)
    // alive.
    const MethodCallHandler handler = m_handlers.at(channel);
    try {
        co_return co_await handler(std::move(call));
    } catch (const MethodChannelException&) {
        throw;
    } catch (const std::exception& e) {
        throw MethodChannelException(QStringLiteral("error"), QString::fromUtf8(e.what()));
    } catch (...) {
        throw MethodChannelException(QStringLiteral("error"), QStringLiteral("unknown error"));
    }
}

Messenger::Messenger(QObject* parent)
    : QObject(parent)
    , m_host(new Endpoint(this, Endpoint::Delivery::AtOnce))
    , m_module(new Endpoint(this, Endpoint::Delivery::NextTurn)) {}

Endpoint& Messenger::peerOf(const Endpoint& side) {
    return &side == m_host ? *m_module : *m_host;
}

MethodChannel::MethodChannel(QString name, Endpoint& endpoint)
    : m_name(std::move(name))
    , m_endpoint(&endpoint) {}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler) {
    if (m_endpoint)
        m_endpoint->setHandler(m_name, std::move(handler));
}

QCoro::Task<QVariant> MethodChannel::invokeMethod(QString method, QVariant argument) {
    if (!m_endpoint)
        return failWith(missingHandler(m_name, method));
    return m_endpoint->send(m_name, MethodCall{std::move(method), std::move(argument)});
}

} // namespace plyx::channel
