// The main of every GoogleTest program that needs no GUI: tests run inside a QCoreApplication.
#include <QCoreApplication>

#include <plyx/testing/crash_report.h>
#include <plyx/testing/private_cache.h>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    plyx::testing::installCrashReport();
    plyx::testing::usePrivateCacheDirectory();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
