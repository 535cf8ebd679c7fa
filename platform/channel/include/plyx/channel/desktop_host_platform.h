#pragma once

#include <plyx/channel/host_platform.h>

#include <QObject>

namespace plyx::channel {

// The host platform of a desktop window: there is no orientation lock and no status bar, so every request is
// only announced as a signal; the application decides what to do with it (trace it, close the window).
class DesktopHostPlatform : public QObject, public HostPlatform {
    Q_OBJECT
public:
    explicit DesktopHostPlatform(QObject* parent = nullptr);

    void setPortraitOnly() override;
    void setStatusBarColor(unsigned int argb) override;
    void closeModuleScreen() override;

signals:
    void portraitRequested();
    void statusBarColorRequested(uint argb);
    void closeRequested();
};

} // namespace plyx::channel
