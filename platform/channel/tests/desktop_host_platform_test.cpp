/*
 * Drives the desktop platform through its HostPlatform interface and checks that each request
 * fires only its own signal, with the colour value unchanged.
 */
#include <plyx/channel/desktop_host_platform.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

using plyx::channel::DesktopHostPlatform;
using plyx::channel::HostPlatform;

TEST(DesktopHostPlatform, EachRequestEmitsItsOwnSignal) {
    DesktopHostPlatform desktop;
    HostPlatform& platform = desktop;
    QSignalSpy portrait(&desktop, &DesktopHostPlatform::portraitRequested);
    QSignalSpy colour(&desktop, &DesktopHostPlatform::statusBarColorRequested);
    QSignalSpy close(&desktop, &DesktopHostPlatform::closeRequested);

    platform.setPortraitOnly();
    platform.setStatusBarColor(0x11223344u);

    EXPECT_EQ(portrait.count(), 1);
    ASSERT_EQ(colour.count(), 1);
    EXPECT_EQ(colour.at(0).at(0).toUInt(), 0x11223344u);
    // Closing has not been requested yet, so its spy must still be empty at this point.
    EXPECT_EQ(close.count(), 0);

    platform.closeModuleScreen();
    EXPECT_EQ(close.count(), 1);
}
