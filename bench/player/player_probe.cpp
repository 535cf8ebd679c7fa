// One process for the player bench. Two modes:
//
//   --player BASE_URL API_KEY SECONDS   opens the module, configures it, opens the prescription player on the
//                                       fixture's first exercise and, once its video shows, measures for
//                                       SECONDS of wall time.
//   --workout BASE_URL API_KEY SECONDS  opens the fixture's workout 7, opens the workout player over its
//                                       overview, moves it on to the first exercise and, once that
//                                       exercise's video shows, measures the same way.
//   --bare VIDEO_FILE SECONDS           plays a video looping in a bare VideoOutput window and measures the
//                                       same way.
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
#include <functional>
#include <memory>

using plyx::bench::printError;
using plyx::bench::printLine;

namespace {

// Channel on which the host-side handler answers and the configuration is sent.
const QString kChannel = QStringLiteral("com.plyx.test_plyx_module/result");
// Once the watched item first shows, measuring starts after this 1 s warm-up.
constexpr int kWarmUpMs = 1000;
// Overall limit from the call to measureOnce: finding the item, the warm-up and the measurement
// must all end within it.
constexpr int kGiveUpMs = 30000;

// CPU time used by every thread of this process, in seconds. The difference of two readings is the
// CPU spent between them.
double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Depth-first search by objectName, returning the first visible match in child order. A matching
// item that is hidden is passed over, but its children are still searched.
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
    // Polls every 50 ms because the item appears only after asynchronous loading. The poll timer
    // belongs to qApp and is deleted later once the item is found.
    auto* poll = new QTimer(qApp);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, qApp, [=] {
        if (!findItem(window->contentItem(), name))
            return;
        poll->stop();
        poll->deleteLater();
        // Warm-up and measurement are chained single-shot timers. Shared pointers let the lambdas,
        // which outlive this call, share the frame counter and the clock. Example: 0.9 CPU seconds
        // over 5.0 wall seconds prints cpu-per-s: 0.1800.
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
                // Exiting with 0 ends the exec call in the run function, which returns it as the
                // process status.
                QCoreApplication::exit(0);
            });
        });
    });
    poll->start();
    // This timer is never stopped. If the item shows late, or `seconds` is large enough that the
    // measurement is still running after 30 s, the probe exits 1.
    QTimer::singleShot(kGiveUpMs, qApp, [name] {
        printError(QStringLiteral("plyx_bench_player_probe: %1 did not show within 30 s").arg(name));
        QCoreApplication::exit(1);
    });
}

int runBare(const QString& file, int seconds) {
    QQmlApplicationEngine engine;
    // The source is passed as an initial property, so the QML already has it when the window is
    // created.
    engine.setInitialProperties({{QStringLiteral("source"), QUrl::fromLocalFile(file)}});
    engine.load(QUrl(QStringLiteral("qrc:/bench/player/BareVideoWindow.qml")));
    // The first root object must be a QQuickWindow; anything else, or no root at all, makes the
    // probe return 1.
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

// Starts the module in a window of its own and sends it `configuration` over the host channel; once it is
// accepted, `opened` runs with the engine's navigation. Null when the window did not load.
std::unique_ptr<plyx::PlyxModule> startModule(plyx::channel::Messenger& messenger,
                                              plyx::channel::DesktopHostPlatform& platform,
                                              const QJsonObject& configuration,
                                              std::function<void(QQmlEngine*, QObject*)> opened) {
    // The host-side handler is registered before the module starts and answers every call on the
    // channel with an empty value.
    messenger.hostSide().setHandler(
        kChannel, [](plyx::channel::MethodCall) -> QCoro::Task<QVariant> { co_return QVariant(); });
    std::unique_ptr<plyx::PlyxModule> module = plyx::PlyxModule::start(messenger, platform);
    QQuickWindow* window = module->window();
    // The engine is taken from the window's content item; it is needed later to fetch the
    // navigation singleton.
    QQmlEngine* engine = window ? qmlEngine(window->contentItem()) : nullptr;
    if (!window || !engine) {
        printError(QStringLiteral("plyx_bench_player_probe: the module window did not load"));
        return nullptr;
    }
    const QString text = QString::fromUtf8(QJsonDocument(configuration).toJson(QJsonDocument::Compact));
    // An immediately started coroutine lambda. Its arguments are copies, apart from the host
    // endpoint reference, so they stay valid while it is suspended at send after startModule has
    // returned. The endpoint belongs to the messenger, which lives in the run function until exec
    // returns.
    [](plyx::channel::Endpoint& host, QString text, QQmlEngine* engine,
       std::function<void(QQmlEngine*, QObject*)> opened) -> QCoro::Task<> {
        try {
            co_await host.send(kChannel, plyx::channel::MethodCall{QStringLiteral("getResult"), text});
        } catch (...) {
            printError(QStringLiteral("plyx_bench_player_probe: the configuration was refused"));
            QCoreApplication::exit(1);
            co_return;
        }
        // qmlTypeId gives -1 when Plyx.Components 1.0 registers no ModuleNavigation, and that case
        // is reported as no navigation.
        const int type = qmlTypeId("Plyx.Components", 1, 0, "ModuleNavigation");
        QObject* navigation = type >= 0 ? engine->singletonInstance<QObject*>(type) : nullptr;
        if (!navigation) {
            printError(QStringLiteral("plyx_bench_player_probe: no navigation"));
            QCoreApplication::exit(1);
            co_return;
        }
        // `opened` runs only after the host call returned without throwing.
        opened(engine, navigation);
    }(messenger.hostSide(), text, engine, std::move(opened));
    return module;
}

// Calls the QML navigation's push by name. If the call fails or returns a null page, it asks the
// loop to exit with 1 but still returns, so callers must check for null.
QObject* push(QObject* navigation, const QString& route, const QVariantMap& parameters) {
    QObject* page = nullptr;
    if (!QMetaObject::invokeMethod(navigation, "push", Q_RETURN_ARG(QObject*, page), Q_ARG(QString, route),
                                   Q_ARG(QVariantMap, parameters)) ||
        !page) {
        printError(QStringLiteral("plyx_bench_player_probe: %1 could not be opened").arg(route));
        QCoreApplication::exit(1);
    }
    return page;
}

// Every configuration carries workout 7 and the same user; only the starting page differs between
// modes.
QJsonObject configurationFor(const QString& baseUrl, const QString& apiKey, const QString& startingPage) {
    return QJsonObject{{"apiKey", apiKey},
                       {"apiBaseUrl", baseUrl},
                       {"userId", "demo-user"},
                       {"startingPage", startingPage},
                       {"workoutId", 7}};
}

int runPlayer(const QString& baseUrl, const QString& apiKey, int seconds) {
    plyx::channel::Messenger messenger;
    plyx::channel::DesktopHostPlatform platform;
    const auto module = startModule(messenger, platform, configurationFor(baseUrl, apiKey, "directory"),
                                    [](QQmlEngine*, QObject* navigation) {
                                        // The result of push is not used; a failure has already
                                        // asked the loop to exit with 1.
                                        push(navigation, QStringLiteral("prescription"),
                                             {{QStringLiteral("index"), QVariant()},
                                              {QStringLiteral("exerciseId"), QStringLiteral("101")}});
                                    });
    if (!module)
        return 1;
    measureOnce(module->window(), QStringLiteral("prescriptionVideo"), seconds);
    return QCoreApplication::exec();
}

// Moves the player page's model on until it shows an exercise: the phase, then the coming-up screen.
void skipToTheExercise(QObject* page) {
    // Every 50 ms the player page's sessionExercisesViewModel child is read. A missing model or an
    // empty kind means it is not ready yet. Any kind other than showExercise is advanced, passing
    // the model's current serial; advance's bool result is ignored, because the next poll reads
    // the kind again. The poll stops at showExercise.
    auto* poll = new QTimer(qApp);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, qApp, [page, poll] {
        auto* model = page->findChild<QObject*>(QStringLiteral("sessionExercisesViewModel"));
        if (!model)
            return;
        const QString kind = model->property("kind").toString();
        if (kind == QLatin1String("showExercise")) {
            poll->stop();
            poll->deleteLater();
            return;
        }
        if (kind.isEmpty())
            return;
        bool moved = false;
        QMetaObject::invokeMethod(model, "advance", Q_RETURN_ARG(bool, moved),
                                  Q_ARG(double, model->property("serial").toDouble()));
    });
    poll->start();
}

int runWorkout(const QString& baseUrl, const QString& apiKey, int seconds) {
    plyx::channel::Messenger messenger;
    plyx::channel::DesktopHostPlatform platform;
    const auto module = startModule(messenger, platform, configurationFor(baseUrl, apiKey, "workout"),
                                    [](QQmlEngine*, QObject*) {});
    if (!module)
        return 1;
    QQuickWindow* window = module->window();
    // The loading page gives way to the overview after its wait; the player goes over the overview.
    auto* overview = new QTimer(qApp);
    overview->setInterval(50);
    // The session screen is pushed only once getStartedButton shows, that is, once the overview
    // has replaced the loading page.
    QObject::connect(overview, &QTimer::timeout, qApp, [window, overview] {
        if (!findItem(window->contentItem(), QStringLiteral("getStartedButton")))
            return;
        overview->stop();
        overview->deleteLater();
        const int type = qmlTypeId("Plyx.Components", 1, 0, "ModuleNavigation");
        QQmlEngine* engine = qmlEngine(window->contentItem());
        QObject* navigation = type >= 0 ? engine->singletonInstance<QObject*>(type) : nullptr;
        if (QObject* page =
                navigation ? push(navigation, QStringLiteral("workout-session-screen"), {}) : nullptr)
            skipToTheExercise(page);
    });
    overview->start();
    // measureOnce starts right away, so its 30 s limit covers the loading page's wait, the
    // overview and the skipping as well.
    measureOnce(window, QStringLiteral("exerciseVideo"), seconds);
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("plyx_bench_player_probe"));
    const QStringList args = QCoreApplication::arguments().mid(1);
    // Each mode needs its exact number of arguments. Anything else prints the usage and returns 2.
    if (args.size() == 3 && args.at(0) == QLatin1String("--bare"))
        return runBare(args.at(1), args.at(2).toInt());
    if (args.size() == 4 && args.at(0) == QLatin1String("--player"))
        return runPlayer(args.at(1), args.at(2), args.at(3).toInt());
    if (args.size() == 4 && args.at(0) == QLatin1String("--workout"))
        return runWorkout(args.at(1), args.at(2), args.at(3).toInt());
    printError(QStringLiteral(
        "usage: plyx_bench_player_probe --player|--workout BASE_URL API_KEY SECONDS | --bare FILE SECONDS"));
    return 2;
}
