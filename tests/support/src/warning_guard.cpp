#include "plyx/testing/warning_guard.h"

#include <QMutexLocker>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRecursiveMutex>
#include <QTest>

#include <memory>

namespace plyx::testing {

const QList<QRegularExpression>& allowedWarnings() {
    static const QList<QRegularExpression> patterns = {
        // No sound server runs beside the virtual display.
        QRegularExpression(QStringLiteral(R"(^PulseAudioService: pa_context_connect\(\) failed$)")),
        // GStreamer (through qt.multimedia.player) on an address that refuses the connection, which the tests
        // of unreachable videos ask for.
        QRegularExpression(QStringLiteral(R"(^Warning: "Failed to connect: Connection refused"$)")),
        // Qt Multimedia's video sink gives up waiting for the render loop when the machine is busy (many test
        // programs side by side); the next frame starts it again.
        QRegularExpression(QStringLiteral(R"(^Failed to start video surface due to main thread blocked\.$)")),
        // The virtual display's session has no runtime directory.
        QRegularExpression(QStringLiteral(R"(^QStandardPaths: XDG_RUNTIME_DIR not set)")),
    };
    return patterns;
}

namespace {

QtMessageHandler g_testLogHandler = nullptr;
QRecursiveMutex g_guardMutex;

bool isAllowed(const QString& message) {
    for (const QRegularExpression& pattern : allowedWarnings()) {
        if (pattern.match(message).hasMatch())
            return true;
    }
    return false;
}

// Sits in front of Qt Test's own handler. An unexpected warning becomes a fail-on-warning pattern for its
// exact text just before Qt Test sees it: Qt Test then swallows it when the test expects it, and otherwise
// fails the running test function with it.
void guard(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    QMutexLocker lock(&g_guardMutex);
    if (type == QtWarningMsg && !isAllowed(message))
        QTest::failOnWarning(
            QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(message) + QLatin1Char('$')));
    if (g_testLogHandler)
        g_testLogHandler(type, context, message);
}

} // namespace

void failOnUnexpectedWarnings(QQmlEngine& engine) {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Qt Quick Test puts its message handler in place when its log starts, which its first TestCase does when
    // it runs; a handler installed earlier hears of a warning only after Qt Test has dealt with it. Starting
    // the log now (a second start does nothing) lets the guard go in front from the first test on.
    QQmlComponent starter(&engine);
    starter.setData("import QtTest\nTestResult {}\n",
                    QUrl(QStringLiteral("file:///plyx_test_log_starter.qml")));
    const std::unique_ptr<QObject> result(starter.create());
    if (!result || !QMetaObject::invokeMethod(result.get(), "startLogging"))
        qFatal("the Qt Quick Test log could not be started: %s", qPrintable(starter.errorString()));
    g_testLogHandler = qInstallMessageHandler(&guard);
}

} // namespace plyx::testing
