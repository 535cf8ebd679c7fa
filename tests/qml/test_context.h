#pragma once

#include <plyx/testing/module_context.h>

#include <QObject>
#include <QQmlNetworkAccessManagerFactory>
#include <QStringList>

class QQmlEngine;

namespace plyx::testing {

// Every network request the engine makes, by address.
class RequestLog : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList urls READ urls NOTIFY changed)
public:
    [[nodiscard]] QStringList urls() const { return m_urls; }
    // Thread-safe: requests are made on the image loader's thread too.
    void record(const QString& url);
    Q_INVOKABLE void reset();

signals:
    void changed();

private:
    QStringList m_urls;
};

class CountingNetworkFactory : public QQmlNetworkAccessManagerFactory {
public:
    explicit CountingNetworkFactory(RequestLog* log)
        : m_log(log) {}
    QNetworkAccessManager* create(QObject* parent) override;

private:
    RequestLog* m_log;
};

// Changes the module keys the way a configuration message does.
class ModuleControl : public QObject {
    Q_OBJECT
public:
    explicit ModuleControl(ModuleContext& context)
        : m_context(context) {}
    // `colors` and `textStyles` are JSON object texts (or empty to keep the current ones).
    Q_INVOKABLE void configure(const QString& colors, const QString& textStyles = {});
    // Lets the module be left again, as the host's next configuration message does.
    Q_INVOKABLE void enterAgain();
    // Whether a shared library whose file name contains `name` is mapped into this process.
    Q_INVOKABLE bool libraryLoaded(const QString& name) const;

private:
    ModuleContext& m_context;
};

// The module's context for one test engine, with what the widget tests read as context properties:
// `hostProbe` (the host stand-in), `requestLog`, `moduleControl` and `screenshotDir`.
class WidgetTestContext : public ModuleContext {
public:
    explicit WidgetTestContext(QQmlEngine& engine);
    ~WidgetTestContext() override;

private:
    RequestLog m_requests;
    CountingNetworkFactory m_networkFactory{&m_requests};
    ModuleControl m_control{*this};
};

} // namespace plyx::testing
