#pragma once

#include <plyx/channel/host_platform.h>
#include <plyx/channel/method_channel.h>
#include <plyx/state/state.h>

#include <QObject>
#include <QQmlNetworkAccessManagerFactory>
#include <QStringList>

#include <memory>

class QQmlEngine;

namespace plyx::testing {

// What the host saw of the module: usage counters handed back and requests to close the module.
class HostProbe : public QObject, public channel::HostPlatform {
    Q_OBJECT
    Q_PROPERTY(int closeRequests READ closeRequests NOTIFY changed)
    Q_PROPERTY(QStringList results READ results NOTIFY changed)
public:
    void setPortraitOnly() override {}
    void setStatusBarColor(unsigned int) override {}
    void closeModuleScreen() override;

    [[nodiscard]] int closeRequests() const { return m_closeRequests; }
    [[nodiscard]] QStringList results() const { return m_results; }
    void addResult(const QString& text);
    Q_INVOKABLE void reset();

signals:
    void changed();

private:
    int m_closeRequests = 0;
    QStringList m_results;
};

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
    explicit ModuleControl(state::ProviderContainer& container)
        : m_container(container) {}
    // `colors` and `textStyles` are JSON object texts (or empty to keep the current ones).
    Q_INVOKABLE void configure(const QString& colors, const QString& textStyles = {});

private:
    state::ProviderContainer& m_container;
};

// The module's context for one test engine: container with the host stand-ins, navigation, probes.
class EngineContext {
public:
    explicit EngineContext(QQmlEngine& engine);
    ~EngineContext();

private:
    channel::Messenger m_messenger;
    HostProbe m_host;
    RequestLog m_requests;
    CountingNetworkFactory m_networkFactory{&m_requests};
    std::unique_ptr<state::ProviderContainer> m_container;
    std::unique_ptr<ModuleControl> m_control;
    std::unique_ptr<QObject> m_navigationOwner;
};

} // namespace plyx::testing
