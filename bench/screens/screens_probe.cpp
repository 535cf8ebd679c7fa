// One host process for the screens bench. Two modes:
//
//   --list BASE_URL API_KEY   opens the module, waits for its first frame, then sends the configuration that
//                             starts it on the assessments list, and writes "rows-ms: <ms>" the moment the
//                             first frame showing rows of the list is swapped (measured from just before the
//                             configuration was sent); then "rows: <lines of the list>" and, once the page
//                             has settled, "rss-kb: <resident set size>".
//   --baseline                opens the minimal Material window of the start-up bench and writes
//                             "rss-kb: <resident set size>" once it has settled.
//   --page PAGE BASE_URL API_KEY
//                             starts the module on PAGE ("prescriptions", "minis", "minis-categories" with
//                             two host categories, "overview", the session overview of template 7, or one
//                             assessment of each input kind: "drop-down" 12, "multiple-choice" 21,
//                             "discrete-slider" 14 and "video-slider" 18) and writes "rows-ms: <ms>" at the
//                             first frame showing one of its items, then, once the page has settled, "items:
//                             <item delegates made>", "rss-kb: <resident set size>" and "escape-max-ms:
//                             <longest wait of an Escape>": from the configuration until then another thread
//                             posts an Escape every 10 ms, which the window takes (and this probe swallows)
//                             as soon as the event loop is free. Last it lets Escapes through, one every
//                             200 ms until the module asks to close (the first closes a sheet the page may
//                             have opened), and writes "escape-leave-ms: <ms>" from the Escape that left.
//
//   --leave PAGE BASE_URL API_KEY
//                             opens a page over a first page ("drop-down": assessment 12 over the assessments
//                             list, with no video; "video-slider": assessment 18 over the list, with its
//                             information sheet open over it; "prescription-player": the first card of the
//                             prescriptions list; "exercise-screen": the workout player of workout 7 moved
//                             on to its first exercise), waits until its videos play, then leaves it and the
//                             module as a user does, one step after the other: Escape (which closes the
//                             sheet, or goes back, or on the exercise screen asks whether to leave), "Leave
//                             Anyway", and Escape on the first page until the module asks to close. Writes
//                             "steps: <n>", for each step "step-<i>-ms: <ms>" (how long it held the window: a
//                             probe event posted with it waits that long), "close-ms: <ms>" from the last
//                             step to the request to close, and "longest-wait-ms: <ms>", the longest wait of
//                             a probe event posted every 10 ms from the first step until every video has been
//                             let go and had its pipeline torn down (at most 2 s after the request to close);
//                             that wait includes drawing the pages as they leave.
//
// All modes are the same executable, so all pay for the same binary and shared libraries.

#include "bench_stats.h"

#include <plyx/channel/desktop_host_platform.h>
#include <plyx/channel/method_channel.h>
#include <plyx/plyx_module.h>
#include <services/video_controller.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <QKeyEvent>
#include <QMutex>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

using plyx::bench::printError;
using plyx::bench::printLine;

namespace {

const QString kChannel = QStringLiteral("com.plyx.test_plyx_module/result");
constexpr int kNoRowsTimeoutMs = 30000;
constexpr int kNoPageTimeoutMs = 150000;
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

// Sends the configuration as the host does; a refusal ends the probe.
QCoro::Task<> sendConfiguration(plyx::channel::Endpoint& host, QString message) {
    try {
        co_await host.send(kChannel, plyx::channel::MethodCall{QStringLiteral("getResult"), message});
    } catch (...) {
        printError(QStringLiteral("plyx_bench_screens_probe: the configuration was refused"));
        QCoreApplication::exit(1);
    }
}

// The module as every probe starts it, under a host side that answers every call with nothing; the messenger
// and the platform outlive the module.
struct ProbeHost {
    plyx::channel::Messenger messenger;
    plyx::channel::DesktopHostPlatform platform;
    std::unique_ptr<plyx::PlyxModule> module;

    // The module's window, or null (said on standard error) when it did not load.
    QQuickWindow* start() {
        messenger.hostSide().setHandler(
            kChannel, [](plyx::channel::MethodCall) -> QCoro::Task<QVariant> { co_return QVariant(); });
        module = plyx::PlyxModule::start(messenger, platform);
        QQuickWindow* window = module->window();
        if (!window)
            printError(QStringLiteral("plyx_bench_screens_probe: the module window did not load"));
        return window;
    }
};

int runList(const QString& baseUrl, const QString& apiKey) {
    ProbeHost host;
    QQuickWindow* window = host.start();
    if (!window)
        return 1;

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
                sendConfiguration(host.messenger.hostSide(), configuration);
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

// What starts the module on each page of --page, and the object name that each item of the page starts with
// (followed by its number), or, with `exactName`, is.
struct PageSetup {
    QJsonObject configuration;
    QString itemPrefix;
    bool exactName = false;
};

std::optional<PageSetup> pageSetup(const QString& page) {
    if (page == QLatin1String("prescriptions"))
        return PageSetup{{{"startingPage", "prescriptions"}}, QStringLiteral("prescribedExercise")};
    if (page == QLatin1String("minis"))
        return PageSetup{{{"startingPage", "minis"}}, QStringLiteral("gridItem")};
    if (page == QLatin1String("minis-categories")) {
        const QJsonArray categories{QJsonObject{{"name", "Mobility"}, {"tags", QJsonArray{"mobility"}}},
                                    QJsonObject{{"name", "Strength"}, {"tags", QJsonArray{"strength"}}}};
        return PageSetup{{{"startingPage", "minis"}, {"workout_categories", categories}},
                         QStringLiteral("recommendedItem")};
    }
    if (page == QLatin1String("overview"))
        return PageSetup{{{"startingPage", "workout"}, {"workoutId", 7}}, QStringLiteral("sessionExercise")};
    // The input kinds: the drop-down's panels, the multiple choice's tiles, the discrete slider's description
    // and the video slider's slider (shown once its video is ready).
    const auto assessment = [](int id) {
        return QJsonObject{{"startingPage", "assessment"}, {"assessmentId", id}};
    };
    if (page == QLatin1String("drop-down"))
        return PageSetup{assessment(12), QStringLiteral("panel")};
    if (page == QLatin1String("multiple-choice"))
        return PageSetup{assessment(21), QStringLiteral("choice")};
    if (page == QLatin1String("discrete-slider"))
        return PageSetup{assessment(14), QStringLiteral("discreteDescription"), true};
    if (page == QLatin1String("video-slider"))
        return PageSetup{assessment(18), QStringLiteral("videoSlider"), true};
    return std::nullopt;
}

// The visible items of the page's kind: whose object name is its prefix followed by their number, or is its
// exact name.
void countItems(QQuickItem* item, const PageSetup& setup, int& count) {
    if (!item || !item->isVisible())
        return;
    // The item itself ("gridItem12"), not its parts ("gridItemName").
    const QString name = item->objectName();
    const QString& prefix = setup.itemPrefix;
    if (setup.exactName
            ? name == prefix
            : name.size() > prefix.size() && name.startsWith(prefix) && name.at(prefix.size()).isDigit())
        ++count;
    for (QQuickItem* child : item->childItems())
        countItems(child, setup, count);
}

// The Escapes of the pinger: a key event that remembers when it was posted.
class PingEscape : public QKeyEvent {
public:
    PingEscape()
        : QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier) {
        posted.start();
    }
    QElapsedTimer posted;
};

// Takes the pinger's Escapes before the module sees them and keeps the longest wait; lets every other event
// through.
class EscapeMeter : public QObject {
public:
    using QObject::QObject;
    double longestMs = 0;
    bool swallow = true;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (auto* ping = dynamic_cast<PingEscape*>(event)) {
            longestMs = std::max(longestMs, static_cast<double>(ping->posted.nsecsElapsed()) / 1e6);
            return swallow;
        }
        return QObject::eventFilter(watched, event);
    }
};

// A probe event: remembers when it was posted; `onDelivered` hears how long it waited.
class Ping : public QEvent {
public:
    static QEvent::Type kind() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    Ping()
        : QEvent(kind()) {
        posted.start();
    }
    QElapsedTimer posted;
};

class PingMeter : public QObject {
public:
    std::function<void(double)> onDelivered;

    bool event(QEvent* event) override {
        if (event->type() != Ping::kind())
            return QObject::event(event);
        const double waited = static_cast<double>(static_cast<Ping*>(event)->posted.nsecsElapsed()) / 1e6;
        if (onDelivered)
            onDelivered(waited);
        return true;
    }
};

// Calls `post` every 10 ms from a thread of its own until stopped: the probes post their timed events from
// there, so that a busy interface thread shows as the time those events waited.
class PostingThread {
public:
    explicit PostingThread(std::function<void()> post)
        : m_thread([this, post = std::move(post)] {
            std::unique_lock lock(m_mutex);
            while (!m_stop) {
                post();
                m_wake.wait_for(lock, std::chrono::milliseconds(10));
            }
        }) {}
    PostingThread(const PostingThread&) = delete;
    PostingThread& operator=(const PostingThread&) = delete;
    ~PostingThread() { stop(); }

    void stop() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

// The first visible item named `name` under `item`, depth first.
QQuickItem* findShown(QQuickItem* item, const QString& name) {
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findShown(child, name))
            return found;
    }
    return nullptr;
}

// Evaluates `script` with `scope` as its scope object; false when it failed.
bool evaluate(QObject* scope, const QString& script) {
    if (!scope || !qmlContext(scope))
        return false;
    QQmlExpression expression(qmlContext(scope), scope, script);
    expression.evaluate();
    if (expression.hasError()) {
        printError(QStringLiteral("plyx_bench_screens_probe: %1").arg(expression.error().toString()));
        return false;
    }
    return true;
}

// One step of a leave: waits until `ready` holds (checked every 20 ms), then does `act` on its own turn of
// the event loop.
struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
};

int runLeave(const QString& page, const QString& baseUrl, const QString& apiKey) {
    ProbeHost host;
    QQuickWindow* window = host.start();
    if (!window)
        return 1;
    int openDialogs = 0;
    QObject::connect(host.module.get(), &plyx::PlyxModule::dialogChanged, qApp,
                     [&](const QString&, bool opened) { openDialogs += opened ? 1 : -1; });

    const auto shown = [window](const QString& name) { return findShown(window->contentItem(), name); };
    const auto top = [&]() {
        return host.module->navigationStack().value(host.module->navigationStack().size() - 1);
    };
    const auto settled = [&]() {
        QQuickItem* navigator = shown(QStringLiteral("navigator"));
        return navigator && !navigator->property("busy").toBool();
    };
    const auto push = [&](const QString& script) {
        evaluate(shown(QStringLiteral("navigator")), QStringLiteral("ModuleNavigation.") + script);
    };
    const auto escape = [window] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
    };

    // What opens the page and when its videos play; then the steps that leave it, the last of which is
    // repeated until the module asks to close.
    QJsonObject configuration;
    std::vector<Step> opening;
    std::function<bool()> playing;
    std::vector<std::function<void()>> leaving;
    const auto afterMs = [](int ms) {
        auto timer = std::make_shared<QElapsedTimer>();
        return [timer, ms] {
            if (!timer->isValid())
                timer->start();
            return timer->elapsed() >= ms;
        };
    };
    if (page == QLatin1String("drop-down") || page == QLatin1String("video-slider")) {
        const bool video = page == QLatin1String("video-slider");
        configuration = {{"startingPage", "assessments"}};
        opening.push_back(
            {[&] { return shown(QStringLiteral("assessmentsList")) && settled(); },
             [&, video] {
                 push(QStringLiteral("push('assessment', {assessmentId: '%1'})").arg(video ? 18 : 12));
             }});
        if (video)
            playing = [&] {
                return top() == QLatin1String("assessment") && shown(QStringLiteral("sliderVideo")) &&
                       openDialogs == 1 && shown(QStringLiteral("videoSurface"));
            };
        else
            playing = [&] { return top() == QLatin1String("assessment") && shown(QStringLiteral("panel0")); };
        if (video)
            leaving.push_back(escape); // the sheet
        leaving.push_back(escape);     // the page
    } else if (page == QLatin1String("prescription-player")) {
        configuration = {{"startingPage", "prescriptions"}};
        opening.push_back(
            {[&] { return shown(QStringLiteral("prescribedExercise0")) && settled(); },
             [&] { evaluate(shown(QStringLiteral("prescriptions")), QStringLiteral("openCard(0)")); }});
        playing = [&] {
            return top() == QLatin1String("prescription") && shown(QStringLiteral("prescriptionVideo"));
        };
        leaving.push_back(escape);
    } else if (page == QLatin1String("exercise-screen")) {
        configuration = {{"startingPage", "workout"}, {"workoutId", 7}};
        const auto kind = [&] {
            QQuickItem* player = shown(QStringLiteral("workout-session-screen"));
            return player ? player->property("shownKind").toString() : QString();
        };
        const auto next = [&] {
            evaluate(shown(QStringLiteral("sessionNextButton")), QStringLiteral("tapped()"));
        };
        opening.push_back({[&] {
                               return top() == QLatin1String("quorix-session-overview") && settled() &&
                                      shown(QStringLiteral("getStartedButton"));
                           },
                           [&] { push(QStringLiteral("push('workout-session-screen', {})")); }});
        opening.push_back({[&, kind] { return kind() == QLatin1String("showPhase") && settled(); }, next});
        opening.push_back({[&, kind] { return kind() == QLatin1String("comingUp"); }, next});
        playing = [&, kind] {
            return kind() == QLatin1String("showExercise") && shown(QStringLiteral("exerciseVideo"));
        };
        leaving.push_back(escape); // asks whether to leave
        leaving.push_back(
            [&] { evaluate(shown(QStringLiteral("leaveButton")), QStringLiteral("clicked()")); });
    } else {
        printError(QStringLiteral("plyx_bench_screens_probe: no page %1 to leave").arg(page));
        return 2;
    }
    leaving.push_back(escape); // the first page: the module
    configuration["apiKey"] = apiKey;
    configuration["apiBaseUrl"] = baseUrl;
    configuration["userId"] = "demo-user";
    const QString text = QString::fromUtf8(QJsonDocument(configuration).toJson(QJsonDocument::Compact));

    // Each step's own ping, posted with it, and the pings of the thread while the module leaves.
    PingMeter stepMeter;
    PingMeter leaveMeter;
    std::unique_ptr<PostingThread> pings;
    double longestWait = 0;
    leaveMeter.onDelivered = [&](double waited) { longestWait = std::max(longestWait, waited); };
    size_t stepsDone = 0;
    bool stepPending = false;
    QElapsedTimer sinceStep;
    QElapsedTimer sinceClose;
    stepMeter.onDelivered = [&](double waited) {
        printLine(QStringLiteral("step-%1-ms: %2").arg(stepsDone).arg(waited, 0, 'f', 1));
        stepPending = false;
    };

    const auto finish = [&] {
        pings->stop();
        printLine(QStringLiteral("steps: %1").arg(stepsDone));
        printLine(QStringLiteral("longest-wait-ms: %1").arg(longestWait, 0, 'f', 1));
        QCoreApplication::exit(0);
    };
    QTimer afterClose;
    afterClose.setInterval(20);
    QObject::connect(&afterClose, &QTimer::timeout, qApp, [&] {
        if ((plyx::VideoController::activeCount() == 0 && plyx::VideoController::pipelinesLetGo() == 0) ||
            sinceClose.elapsed() > 2000)
            finish();
    });
    QObject::connect(&host.platform, &plyx::channel::DesktopHostPlatform::closeRequested, qApp, [&] {
        printLine(QStringLiteral("close-ms: %1")
                      .arg(static_cast<double>(sinceStep.nsecsElapsed()) / 1e6, 0, 'f', 1));
        sinceClose.start();
        afterClose.start();
    });

    // The script: opening steps, then the settle once the videos play, then the leaving steps, the last
    // repeated (every 200 ms) until the module asks to close.
    size_t opened = 0;
    bool configured = false;
    std::function<bool()> playingLongEnough;
    QTimer script;
    script.setInterval(20);
    QObject::connect(&script, &QTimer::timeout, qApp, [&] {
        if (!configured)
            return;
        if (opened < opening.size()) {
            if (opening[opened].ready()) {
                opening[opened].act();
                ++opened;
            }
            return;
        }
        if (!playingLongEnough) {
            if (!playing())
                return;
            playingLongEnough = afterMs(kSettleMs);
        }
        if (!playingLongEnough() || stepPending || sinceClose.isValid())
            return;
        if (stepsDone == 0)
            pings = std::make_unique<PostingThread>(
                [meter = &leaveMeter] { QCoreApplication::postEvent(meter, new Ping); });
        const size_t index = std::min(stepsDone, leaving.size() - 1);
        if (stepsDone >= leaving.size() && sinceStep.elapsed() < 200)
            return;
        stepPending = true;
        ++stepsDone;
        sinceStep.start();
        QMetaObject::invokeMethod(qApp, leaving[index], Qt::QueuedConnection);
        QCoreApplication::postEvent(&stepMeter, new Ping);
    });

    QObject::connect(
        window, &QQuickWindow::frameSwapped, qApp,
        [&] {
            QTimer::singleShot(0, qApp, [&] {
                configured = true;
                sendConfiguration(host.messenger.hostSide(), text);
                script.start();
            });
        },
        Qt::SingleShotConnection);
    QTimer::singleShot(kNoPageTimeoutMs, qApp, [] {
        printError(QStringLiteral("plyx_bench_screens_probe: the page did not play or leave within 150 s"));
        QCoreApplication::exit(1);
    });
    return QCoreApplication::exec();
}

int runPage(const QString& page, const QString& baseUrl, const QString& apiKey) {
    const std::optional<PageSetup> setup = pageSetup(page);
    if (!setup) {
        printError(QStringLiteral("plyx_bench_screens_probe: no page %1").arg(page));
        return 2;
    }
    ProbeHost host;
    QQuickWindow* window = host.start();
    if (!window)
        return 1;
    // Installed after the module's back gesture, so it sees every key first.
    EscapeMeter meter;
    window->installEventFilter(&meter);
    std::unique_ptr<PostingThread> pinger;

    QElapsedTimer sinceConfiguration;
    QElapsedTimer sinceLeave;
    std::atomic_bool configured{false};
    std::atomic_bool rowsSeen{false};
    bool frameHasRows = false;
    std::atomic_bool reported{false};

    QJsonObject configuration = setup->configuration;
    configuration["apiKey"] = apiKey;
    configuration["apiBaseUrl"] = baseUrl;
    configuration["userId"] = "demo-user";
    const QString text = QString::fromUtf8(QJsonDocument(configuration).toJson(QJsonDocument::Compact));

    // The Escapes that leave: one at once, then one every 200 ms, since the first may only close a sheet. The
    // leave is timed from the last one, the Escape that left.
    const auto postEscape = [window, &sinceLeave] {
        sinceLeave.start();
        QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    };
    QTimer leaver;
    leaver.setInterval(200);
    QObject::connect(&leaver, &QTimer::timeout, window, postEscape);
    QObject::connect(&host.platform, &plyx::channel::DesktopHostPlatform::closeRequested, qApp, [&] {
        printLine(QStringLiteral("escape-leave-ms: %1")
                      .arg(static_cast<double>(sinceLeave.nsecsElapsed()) / 1e6, 0, 'f', 1));
        QCoreApplication::exit(0);
    });

    QObject::connect(
        window, &QQuickWindow::frameSwapped, qApp,
        [&] {
            QTimer::singleShot(0, qApp, [&] {
                sinceConfiguration.start();
                configured = true;
                pinger = std::make_unique<PostingThread>(
                    [window] { QCoreApplication::postEvent(window, new PingEscape); });
                sendConfiguration(host.messenger.hostSide(), text);
            });
        },
        Qt::SingleShotConnection);

    QObject::connect(window, &QQuickWindow::afterAnimating, window, [&] {
        if (!configured || rowsSeen)
            return;
        int count = 0;
        countItems(window->contentItem(), *setup, count);
        if (count > 0)
            rowsSeen = true;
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
                [&, ms] {
                    printLine(QStringLiteral("rows-ms: %1").arg(ms, 0, 'f', 1));
                    QTimer::singleShot(kSettleMs, qApp, [&] {
                        int count = 0;
                        countItems(window->contentItem(), *setup, count);
                        printLine(QStringLiteral("items: %1").arg(count));
                        printLine(QStringLiteral("rss-kb: %1").arg(residentKb()));
                        pinger->stop();
                        // The pinger's last Escapes are delivered before the one that leaves.
                        QTimer::singleShot(50, qApp, [&] {
                            printLine(QStringLiteral("escape-max-ms: %1").arg(meter.longestMs, 0, 'f', 1));
                            meter.swallow = false;
                            postEscape();
                            leaver.start();
                        });
                    });
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);

    QTimer::singleShot(kNoPageTimeoutMs, qApp, [] {
        printError(QStringLiteral("plyx_bench_screens_probe: no items within 150 s"));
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
    if (args.size() == 4 && args.at(0) == QLatin1String("--page"))
        return runPage(args.at(1), args.at(2), args.at(3));
    if (args.size() == 4 && args.at(0) == QLatin1String("--leave"))
        return runLeave(args.at(1), args.at(2), args.at(3));
    printError(QStringLiteral("usage: plyx_bench_screens_probe --list BASE_URL API_KEY | --page PAGE "
                              "BASE_URL API_KEY | --leave PAGE BASE_URL API_KEY | --baseline"));
    return 2;
}
