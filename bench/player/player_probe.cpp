// One process for the player bench. Two modes:
//
//   --player BASE_URL API_KEY SECONDS   opens the module, configures it, opens the prescription player on the
//                                       fixture's first exercise and, once its video shows, measures for
//                                       SECONDS of wall time.
//   --bare VIDEO_FILE SECONDS           plays the same video looping in a bare VideoOutput window and
//                                       measures the same way.
//
// Both print "cpu-per-s: <CPU seconds of this process per wall second>" and "frames-per-s: <frames drawn
// per wall second>", and exit.

#include "bench_stats.h"

#include <plyx/channel/desktop_host_platform.h>
#include <plyx/channel/method_channel.h>
#include <plyx/plyx_module.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <ctime>
#include <memory>

using plyx::bench::printError;
using plyx::bench::printLine;

namespace {

const QString kChannel = QStringLiteral("com.plyx.test_plyx_module/result");
constexpr int kWarmUpMs = 1000;
constexpr int kGiveUpMs = 30000;

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

QQuickItem* findItem(QQuickItem* item, const QString& name) {
    if (!item)
        return nullptr;
    if (item->objectName() == name && item->isVisible())
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// Waits for the item `name` in `window`, then a warm-up, then measures for `seconds` and exits.
void measureOnce(QQuickWindow* window, const QString& name, int seconds) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, qApp, [=] {
        if (!findItem(window->contentItem(), name))
            return;
        poll->stop();
        poll->deleteLater();
        QTimer::singleShot(kWarmUpMs, qApp, [window, seconds] {
            auto wall = std::make_shared<QElapsedTimer>();
            auto frames = std::make_shared<int>(0);
            QObject::connect(window, &QQuickWindow::frameSwapped, qApp, [frames] { ++*frames; });
            wall->start();
            const double cpuStart = cpuSeconds();
            QTimer::singleShot(seconds * 1000, qApp, [wall, cpuStart, frames] {
                const double elapsed = static_cast<double>(wall->nsecsElapsed()) / 1e9;
                printLine(
                    QStringLiteral("cpu-per-s: %1").arg((cpuSeconds() - cpuStart) / elapsed, 0, 'f', 4));
                printLine(QStringLiteral("frames-per-s: %1").arg(*frames / elapsed, 0, 'f', 1));
                QCoreApplication::exit(0);
            });
        });
    });
    poll->start();
    QTimer::singleShot(kGiveUpMs, qApp, [name] {
        printError(QStringLiteral("plyx_bench_player_probe: %1 did not show within 30 s").arg(name));
        QCoreApplication::exit(1);
    });
}

int runBare(const QString& file, int seconds) {
    QQmlApplicationEngine engine;
    engine.setInitialProperties({{QStringLiteral("source"), QUrl::fromLocalFile(file)}});
    engine.load(QUrl(QStringLiteral("qrc:/bench/player/BareVideoWindow.qml")));
    auto* window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window) {
        printError(QStringLiteral("plyx_bench_player_probe: the bare window did not load"));
        return 1;
    }
    measureOnce(window, QStringLiteral("bareVideo"), seconds);
    return QCoreApplication::exec();
}

int runPlayer(const QString& baseUrl, const QString& apiKey, int seconds) {
    plyx::channel::Messenger messenger;
    plyx::channel::DesktopHostPlatform platform;
    messenger.hostSide().setHandler(
        kChannel, [](plyx::channel::MethodCall) -> QCoro::Task<QVariant> { co_return QVariant(); });
    const std::unique_ptr<plyx::PlyxModule> module = plyx::PlyxModule::start(messenger, platform);
    QQuickWindow* window = module->window();
    QQmlEngine* engine = window ? qmlEngine(window->contentItem()) : nullptr;
    if (!window || !engine) {
        printError(QStringLiteral("plyx_bench_player_probe: the module window did not load"));
        return 1;
    }
    const QString configuration = QString::fromUtf8(QJsonDocument(QJsonObject{{"apiKey", apiKey},
                                                                              {"apiBaseUrl", baseUrl},
                                                                              {"userId", "demo-user"},
                                                                              {"startingPage", "directory"}})
                                                        .toJson(QJsonDocument::Compact));
    [](plyx::channel::Endpoint& host, QString text, QQmlEngine* engine) -> QCoro::Task<> {
        try {
            co_await host.send(kChannel, plyx::channel::MethodCall{QStringLiteral("getResult"), text});
        } catch (...) {
            printError(QStringLiteral("plyx_bench_player_probe: the configuration was refused"));
            QCoreApplication::exit(1);
            co_return;
        }
        const int type = qmlTypeId("Plyx.Components", 1, 0, "ModuleNavigation");
        QObject* navigation = type >= 0 ? engine->singletonInstance<QObject*>(type) : nullptr;
        const QVariantMap parameters{{QStringLiteral("index"), QVariant()},
                                     {QStringLiteral("exerciseId"), 101}};
        QObject* page = nullptr;
        if (!navigation ||
            !QMetaObject::invokeMethod(navigation, "push", Q_RETURN_ARG(QObject*, page),
                                       Q_ARG(QString, QStringLiteral("prescription")),
                                       Q_ARG(QVariantMap, parameters)) ||
            !page) {
            printError(QStringLiteral("plyx_bench_player_probe: the player could not be opened"));
            QCoreApplication::exit(1);
        }
    }(messenger.hostSide(), configuration, engine);
    measureOnce(window, QStringLiteral("prescriptionVideo"), seconds);
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("plyx_bench_player_probe"));
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 3 && args.at(0) == QLatin1String("--bare"))
        return runBare(args.at(1), args.at(2).toInt());
    if (args.size() == 4 && args.at(0) == QLatin1String("--player"))
        return runPlayer(args.at(1), args.at(2), args.at(3).toInt());
    printError(QStringLiteral(
        "usage: plyx_bench_player_probe --player BASE_URL API_KEY SECONDS | --bare FILE SECONDS"));
    return 2;
}
