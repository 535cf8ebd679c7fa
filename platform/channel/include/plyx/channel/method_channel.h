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

class Messenger;

// One side of the in-process link between host and module. Calls sent from one side are delivered to the
// other side's handler on a later turn of the event loop; replies come back the same way.
class Endpoint : public QObject {
    Q_OBJECT
public:
    void setHandler(const QString& channel, MethodCallHandler handler);
    void removeHandler(const QString& channel);
    [[nodiscard]] bool hasHandler(const QString& channel) const;

    // Sends a call to the other side and completes with its reply value; throws MethodChannelException.
    QCoro::Task<QVariant> send(QString channel, MethodCall call);

private:
    friend class Messenger;
    explicit Endpoint(Messenger* owner);
    QCoro::Task<QVariant> receive(QString channel, MethodCall call);

    Messenger* m_owner;
    std::map<QString, MethodCallHandler> m_handlers;
};

// The link between the host application and the module: two endpoints, one for each side.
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
