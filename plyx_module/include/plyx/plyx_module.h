#pragma once

#include <plyx/channel/host_platform.h>
#include <plyx/channel/method_channel.h>

#include <QObject>
#include <QStringList>

#include <memory>

class QQmlApplicationEngine;

namespace plyx::state {
class ProviderContainer;
}
class QQuickWindow;

namespace plyx {

// The module as a host embeds it. `start` runs the module's start-up inside an existing QGuiApplication:
// it asks the platform for portrait and a transparent status bar, makes the state container, installs the
// host bridge on the module side of `messenger` and opens the module's window (390 x 844 logical pixels).
class PlyxModule : public QObject {
    Q_OBJECT
public:
    ~PlyxModule() override;

    static std::unique_ptr<PlyxModule> start(channel::Messenger& messenger, channel::HostPlatform& platform);

    // The window the module draws into, or nullptr when the QML failed to load.
    [[nodiscard]] QQuickWindow* window() const;
    [[nodiscard]] QQmlApplicationEngine& engine() const;
    // The module's one state container (for the host stand-in and tests).
    [[nodiscard]] state::ProviderContainer& container() const;
    // Route names of the current navigation stack, bottom to top.
    [[nodiscard]] QStringList navigationStack() const;

signals:
    // Emitted on every change of the navigation stack, with the route names from bottom to top.
    void navigationStackChanged(const QStringList& routes);
    // Emitted when a dialog or a sheet opens or closes, with the name it reports.
    void dialogChanged(const QString& name, bool opened);

private:
    struct Impl;
    explicit PlyxModule(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

} // namespace plyx
