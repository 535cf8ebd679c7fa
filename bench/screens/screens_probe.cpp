// One host process for the screens bench. Two modes:
//
//   --list BASE_URL API_KEY   opens the module, waits for its first frame, then sends the configuration that
//                             starts it on the assessments list, and writes "rows-ms: <ms>" the moment the
//                             first frame showing rows of the list is swapped (measured from just before the
//                             configuration was sent); then "rows: <lines of the list>" and, once the page
//                             has settled, "rss-kb: <resident set size>".
//   --baseline                opens the minimal Material window of the start-up bench and writes
//                             "rss-kb: <resident set size>" once it has settled.
//
// Both modes are the same executable, so both pay for the same binary and shared libraries.

#include "bench_stats.h"

#include <plyx/channel/desktop_host_platform.h>
#include <plyx/channel/method_channel.h>
#include <plyx/plyx_module.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>

using plyx::bench::printError;
using plyx::bench::printLine;

namespace {

const QString kChannel = QStringLiteral("com.plyx.test_plyx_module/result");
constexpr int kNoRowsTimeoutMs = 30000;
// How long the page may settle (pictures, shadows, caches) before its memory is read.
constexpr int kSettleMs = 1500;

// Resident set size of this process in kB, from /proc.
qint64 residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Whether a row of the assessments list is on screen, and how many lines the list has.
struct ListState {
    bool rowShown = false;
    int lines = 0;
};

void inspect(QQuickItem* item, ListState& state) {
    if (!item || !item->isVisible())
        return;
    if (item->objectName() == QLatin1String("assessmentRow"))
        state.rowShown = true;
    if (item->objectName() == QLatin1String("assessmentsList"))
        state.lines = item->property("count").toInt();
    for (QQuickItem* child : item->childItems())
        inspect(child, state);
}

void settleThenReportMemory(int delayMs) {
    QTimer::singleShot(delayMs, qApp, [] {
        printLine(QStringLiteral("rss-kb: %1").arg(residentKb()));
        QCoreApplication::exit(0);
    });
}

int runBaseline() {
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/bench/screens/BaselineWindow.qml")));
    auto* window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window) {
        printError(QStringLiteral("plyx_bench_screens_probe: the baseline window did not load"));
        return 1;
    }
    QObject::connect(
        window, &QQuickWindow::frameSwapped, qApp, [] { settleThenReportMemory(kSettleMs); },
        Qt::SingleShotConnection);
    return QCoreApplication::exec();
}

int runList(const QString& baseUrl, const QString& apiKey) {
    plyx::channel::Messenger messenger;
    plyx::channel::DesktopHostPlatform platform;
    messenger.hostSide().setHandler(
        kChannel, [](plyx::channel::MethodCall) -> QCoro::Task<QVariant> { co_return QVariant(); });
    const std::unique_ptr<plyx::PlyxModule> module = plyx::PlyxModule::start(messenger, platform);
    QQuickWindow* window = module->window();
    if (!window) {
        printError(QStringLiteral("plyx_bench_screens_probe: the module window did not load"));
        return 1;
    }

    QElapsedTimer sinceConfiguration;
    std::atomic_bool configured{false};
    std::atomic_bool rowsSeen{false}; // set on the GUI thread before a frame is synchronised
    bool frameHasRows = false;        // render thread: the frame being drawn was synchronised with rows
    std::atomic_bool reported{false};
    int lines = 0;

    const QString configuration =
        QString::fromUtf8(QJsonDocument(QJsonObject{{"apiKey", apiKey},
                                                    {"apiBaseUrl", baseUrl},
                                                    {"userId", "demo-user"},
                                                    {"startingPage", "assessments"}})
                              .toJson(QJsonDocument::Compact));

    // The splash page's first frame: the module is up. The configuration goes on the next turn.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, qApp,
        [&] {
            QTimer::singleShot(0, qApp, [&] {
                sinceConfiguration.start();
                configured = true;
                [](plyx::channel::Endpoint& host, QString text) -> QCoro::Task<> {
                    try {
                        co_await host.send(kChannel,
                                           plyx::channel::MethodCall{QStringLiteral("getResult"), text});
                    } catch (...) {
                        printError(QStringLiteral("plyx_bench_screens_probe: the configuration was refused"));
                        QCoreApplication::exit(1);
                    }
                }(messenger.hostSide(), configuration);
            });
        },
        Qt::SingleShotConnection);

    QObject::connect(window, &QQuickWindow::afterAnimating, window, [&] {
        if (!configured || rowsSeen)
            return;
        ListState state;
        inspect(window->contentItem(), state);
        if (state.rowShown) {
            lines = state.lines;
            rowsSeen = true;
        }
    });
    QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window, [&] { frameHasRows = rowsSeen; },
        Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            if (!frameHasRows || reported.exchange(true))
                return;
            const double ms = static_cast<double>(sinceConfiguration.nsecsElapsed()) / 1e6;
            QMetaObject::invokeMethod(
                qApp,
                [ms, &lines] {
                    printLine(QStringLiteral("rows-ms: %1").arg(ms, 0, 'f', 1));
                    printLine(QStringLiteral("rows: %1").arg(lines));
                    settleThenReportMemory(kSettleMs);
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);

    QTimer::singleShot(kNoRowsTimeoutMs, qApp, [] {
        printError(QStringLiteral("plyx_bench_screens_probe: no rows within 30 s"));
        QCoreApplication::exit(1);
    });
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("plyx_bench_screens_probe"));
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args == QStringList{QStringLiteral("--baseline")})
        return runBaseline();
    if (args.size() == 3 && args.at(0) == QLatin1String("--list"))
        return runList(args.at(1), args.at(2));
    printError(QStringLiteral("usage: plyx_bench_screens_probe --list BASE_URL API_KEY | --baseline"));
    return 2;
}
