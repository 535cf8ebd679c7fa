/*
 * Implements the desktop host platform by turning each host request into its own Qt signal,
 * passing the colour through unchanged.
 */
#include <plyx/channel/desktop_host_platform.h>

namespace plyx::channel {

DesktopHostPlatform::DesktopHostPlatform(QObject* parent)
    : QObject(parent) {}

void DesktopHostPlatform::setPortraitOnly() {
    emit portraitRequested();
}

void DesktopHostPlatform::setStatusBarColor(unsigned int argb) {
    emit statusBarColorRequested(argb);
}

void DesktopHostPlatform::closeModuleScreen() {
    emit closeRequested();
}

} // namespace plyx::channel
