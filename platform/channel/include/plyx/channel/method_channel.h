#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <stdexcept>
#include <utility>

namespace plyx::channel {

// One call on a method channel: a method name and one argument (a text, or null).
// It has a constructor on purpose: g++ 12 destroys the members of an aggregate temporary twice when the
// aggregate is built in the same full-expression as a co_await (e.g. `co_await send(c, MethodCall{...})`).
struct MethodCall {
    MethodCall(QString method = {}, QVariant argument = {})
        : method(std::move(method))
        , argument(std::move(argument)) {}
    QString method;
    QVariant argument;
};

// Raised on the calling side when the other side answered with an error reply, or has no handler
// for the channel at all (code "missing-handler").
class MethodChannelException : public std::runtime_error {
public:
    MethodChannelException(QString code, QString message);
    [[nodiscard]] const QString& code() const { return m_code; }
    [[nodiscard]] const QString& message() const { return m_message; }

private:
    QString m_code;
    QString m_message;
};

// A handler answers with a value (an invalid QVariant for "no value"). Any exception it throws becomes an
// error reply: a MethodChannelException keeps its code and message, any other std::exception gets the
// code "error" and its what() text.
using MethodCallHandler = std::function<QCoro::Task<QVariant>(MethodCall)>;

// The same without coroutines: a handler that answers at once with a value (an invalid QVariant for "no
// value"), or throws for an error reply, as a MethodCallHandler does.
using PlainMethodCallHandler = std::function<QVariant(const MethodCall& call)>;
// What a call sent without coroutines ends with: the reply's value, or the error's code and message (those
// of MethodChannelException).
using ReplyCallback = std::function<void(const QVariant& value)>;
using ErrorCallback = std::function<void(const QString& code, const QString& message)>;

class Messenger;

// One side of the in-process link between host and module. A call to the host reaches the host's handler at
// once, inside `send` (the handler runs up to its first suspension before `send` returns), so whatever the
// module does next, such as asking the host platform to close its screen, comes after it. A call to the
// module reaches the module's handler on a later turn of the event loop, so a host never runs the module's
// intake in the middle of the module's own work. Replies always come back on a later turn.
class Endpoint : public QObject {
    Q_OBJECT
public:
    // When a call sent to this endpoint reaches its handler.
    enum class Delivery {
        AtOnce,   // inside the sender's `send`
        NextTurn, // on a later turn of the event loop
    };

    void setHandler(const QString& channel, MethodCallHandler handler);
    // Installs a handler that needs no coroutines; it replaces any handler of the channel, of either form,
    // and is reached by the same rules.
    void setPlainHandler(const QString& channel, PlainMethodCallHandler handler);
    void removeHandler(const QString& channel);
    [[nodiscard]] bool hasHandler(const QString& channel) const;

    // Sends a call to the other side and completes with its reply value; throws MethodChannelException.
    QCoro::Task<QVariant> send(QString channel, MethodCall call);
    // The same call without coroutines: on a later turn, when the reply has come back, calls `onReply` with
    // its value or `onError` with the error's code and message (either may be empty). The call travels and
    // is answered exactly as above. Neither callback runs once `context` is destroyed (nor ever when it is
    // null), so a callback may use its context freely. A callback that throws is logged and ignored.
    void send(QString channel, MethodCall call, QObject* context, ReplyCallback onReply,
              ErrorCallback onError = {});

private:
    friend class Messenger;
    Endpoint(Messenger* owner, Delivery delivery);
    QCoro::Task<QVariant> receive(QString channel, MethodCall call);

    Messenger* m_owner;
    Delivery m_delivery;
    std::map<QString, MethodCallHandler> m_handlers;
};

// The link between the host application and the module: two endpoints, one for each side. Calls to the host
// side are delivered at once, calls to the module side on a later turn (see Endpoint).
class Messenger : public QObject {
    Q_OBJECT
public:
    explicit Messenger(QObject* parent = nullptr);
    [[nodiscard]] Endpoint& hostSide() { return *m_host; }
    [[nodiscard]] Endpoint& moduleSide() { return *m_module; }
    [[nodiscard]] Endpoint& peerOf(const Endpoint& side);

private:
    Endpoint* m_host;
    Endpoint* m_module;
};

// A named channel on one endpoint, as the features use it.
class MethodChannel {
public:
    MethodChannel(QString name, Endpoint& endpoint);
    [[nodiscard]] const QString& name() const { return m_name; }
    void setMethodCallHandler(MethodCallHandler handler);
    QCoro::Task<QVariant> invokeMethod(QString method, QVariant argument = {});

private:
    QString m_name;
    QPointer<Endpoint> m_endpoint;
};

} // namespace plyx::channel
