#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Under xvfb-run the tests draw on the virtual display; anywhere else (test discovery) off screen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
