// The main of every GoogleTest program that needs fonts, QML or windows: tests run inside a QGuiApplication.
// Under xvfb-run they draw on the virtual display; without any display (test discovery, a plain shell) they
// run off screen. A test entry that must stay off screen sets QT_QPA_PLATFORM itself.
#include <QGuiApplication>

#include <plyx/testing/crash_report.h>
#include <plyx/testing/private_cache.h>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    plyx::testing::installCrashReport();
    plyx::testing::usePrivateCacheDirectory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
