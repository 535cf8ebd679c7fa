// A host may destroy the module inside its own handlers: when it receives the usage counters, or when it is
// asked to close. Each way a user leaves the module is taken on the real pages, with real taps and keys,
// against the fixture backend, and the host destroys the module in one handler or the other.
#include "module_harness.h"

#include <plyx/testing/fixture_backend.h>
#include <plyx/testing/warning_guard.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <functional>

#include <gtest/gtest.h>

using namespace plyx;
using namespace plyx::testing;

namespace {

constexpr auto kKey = "leave-key";

QString counters(int assessmentsSubmitted, int workoutsStarted, int workoutsCompleted) {
    return QStringLiteral(R"({"assessmentsStarted":0,"assessmentsSubmitted":%1,"exercisesViewed":0,)"
                          R"("workoutsStarted":%2,"workoutsCompleted":%3})")
        .arg(assessmentsSubmitted)
        .arg(workoutsStarted)
        .arg(workoutsCompleted);
}

// The module's window as a user reaches it: items found by object name or by their QML type, taps at their
// centres and keys, each sent to the window as the window system would.
class Screen {
public:
    explicit Screen(ModuleHarness& host)
        : m_host(host) {}

    QQuickWindow* window() const { return m_host.module().window(); }

    // The first visible item, depth first, whose object name is `name`, or whose QML type is named `name`;
    // "a/b" is the first b inside the first a.
    QQuickItem* find(const QString& name) const {
        QQuickItem* item = window()->contentItem();
        for (const QString& part : name.split(QLatin1Char('/'))) {
            item = find(item, part);
            if (!item)
                return nullptr;
        }
        return item;
    }

    bool shows(const QString& name) const {
        QQuickItem* item = find(name);
        return item && item->isEnabled() && item->width() > 0 && item->height() > 0;
    }

    // Taps the item once it shows and no page is coming in, and again while `done` does not hold after the
    // tap: a tap that lands while its page is still settling is taken by no one.
    bool tapUntil(const QString& name, const std::function<bool()>& done, int attempts = 5) {
        for (int i = 0; i < attempts; ++i) {
            if (!tap(name))
                return false;
            if (waitUntil(done, 3000))
                return true;
        }
        return false;
    }

    // Taps the item once it shows inside the window, no page is coming in, and it has stopped moving (a
    // dialog slides in).
    bool tap(const QString& name) {
        QPoint centre(-1, -1);
        int still = 0;
        const bool ready = waitUntil(
            [&] {
                QQuickItem* item = shows(name) && !navigating() ? find(name) : nullptr;
                const QPoint now =
                    item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint()
                         : QPoint(-1, -1);
                still = now == centre ? still + 1 : 0;
                centre = now;
                return item && still >= 3 && QRect(QPoint(), window()->size()).contains(centre);
            },
            20000);
        if (!ready)
            return false;
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre);
        return true;
    }

    void pressEscape() { QTest::keyClick(window(), Qt::Key_Escape); }

    bool navigating() const {
        QQuickItem* navigator = find(QStringLiteral("navigator"));
        return !navigator || navigator->property("busy").toBool();
    }

private:
    static QQuickItem* find(QQuickItem* item, const QString& name) {
        if (!item || !item->isVisible())
            return nullptr;
        const QString type = QString::fromLatin1(item->metaObject()->className());
        if (item->objectName() == name || type == name || type.startsWith(name + QLatin1String("_QMLTYPE_")))
            return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = find(child, name))
                return found;
        }
        return nullptr;
    }

    ModuleHarness& m_host;
};

// Waits for the workout player, then moves it on with its next controls until its end screen shows.
bool playToTheEnd(Screen& screen) {
    // The kind of screen shown, and which of the session's steps it shows.
    const auto kind = [&]() -> QString {
        QQuickItem* page = screen.find(QStringLiteral("workout-session-screen"));
        return page ? page->property("shownKind").toString() : QString();
    };
    const auto step = [&]() -> QString {
        QQuickItem* page = screen.find(QStringLiteral("workout-session-screen"));
        return page ? kind() + page->property("shownSerial").toString() : QString();
    };
    for (int steps = 0; steps < 10; ++steps) {
        if (!waitUntil([&] { return !kind().isEmpty(); }, 10000))
            return false;
        if (kind() == QLatin1String("sessionComplete"))
            return true;
        const QString shown = step();
        const QString next = kind() == QLatin1String("showExercise") ? QStringLiteral("nextButton")
                                                                     : QStringLiteral("sessionNextButton");
        if (!screen.tapUntil(next, [&] { return step() != shown; }))
            return false;
    }
    return false;
}

// One way out of the module: the configuration that opens its first page (with the fault the backend is
// given first, if any), how the user comes to the control that leaves, the control's tap or key, and the
// counters the host then receives.
struct WayOut {
    const char* name;
    QString startingPage;
    QString extra; // more keys of the configuration, as `,"key":value`
    std::function<void(FixtureBackend&)> prepare;
    std::function<bool(Screen&)> reach;
    std::function<bool(Screen&)> leave;
    QString counters;
};

const auto tapping = [](const char* name) {
    return [name](Screen& screen) { return screen.tap(QString::fromLatin1(name)); };
};
const auto showing = [](const char* name) {
    return [name](Screen& screen) {
        return waitUntil([&] { return screen.shows(QString::fromLatin1(name)) && !screen.navigating(); },
                         20000);
    };
};

// A workout of one exercise played once: its block's screen, the exercise, and the end.
void oneExerciseWorkout(FixtureBackend& backend) {
    const QString path = QStringLiteral("/api/v1/workout_templates/31/generate_workout");
    const HttpResult answer = backend.send("GET", path + QStringLiteral("?user_id=u"),
                                           {{"Authorization", QByteArray("Apikey ") + kKey}});
    auto workout = nlohmann::ordered_json::parse(answer.body.toStdString());
    auto& blocks = workout["result"]["workout_template_body"]["workout_blocks"];
    auto block = blocks.at(0);
    block["number_of_repetitions"] = 1;
    block["exercises"] = nlohmann::ordered_json::array({block["exercises"].at(0)});
    blocks = nlohmann::ordered_json::array({block});
    backend.setFault({{"method", "GET"}, {"path", path.toStdString()}, {"body", workout.dump()}});
}

const std::vector<WayOut>& waysOut() {
    static const std::vector<WayOut> ways = {
        {"CloseSdkButton of the directory",
         "directory",
         {},
         {},
         showing("closeSdkButton"),
         tapping("closeSdkButton"),
         counters(0, 0, 0)},
        {"CustomCloseButton of the dashboard",
         "movement-health-dashboard",
         {},
         {},
         showing("dashboardCloseButton"),
         tapping("dashboardCloseButton"),
         counters(0, 0, 0)},
        {"CustomBackButton of the first page",
         "assessments",
         {},
         {},
         showing("assessmentsList"),
         tapping("CustomBackButton"),
         counters(0, 0, 0)},
        {"GO BACK of the error page on the first page",
         "assessments",
         {},
         [](FixtureBackend& backend) {
             backend.setFault({{"method", "GET"}, {"path", "/api/v1/assessments"}, {"status", 500}});
         },
         showing("goBackButton"),
         tapping("goBackButton"),
         counters(0, 0, 0)},
        {"GO BACK of the session loading error on the first page",
         "workout",
         R"(,"workoutId":99)",
         {},
         showing("sessionLoadingGoBack"),
         tapping("sessionLoadingGoBack"),
         counters(0, 0, 0)},
        {"All Done of the completion dialog",
         "assessment",
         R"(,"assessmentId":12)",
         {},
         [](Screen& screen) {
             return screen.tapUntil(QStringLiteral("panel0/header"), [&] {
                 return screen.shows(QStringLiteral("confirmButton"));
             }) && screen.tapUntil(QStringLiteral("confirmButton"), [&] {
                 return screen.shows(QStringLiteral("allDoneButton"));
             });
         },
         tapping("allDoneButton"),
         counters(1, 0, 0)},
        {"close of the session's end screen", "workout", R"(,"workoutId":31)", oneExerciseWorkout,
         [](Screen& screen) {
             return screen.tapUntil(QStringLiteral("getStartedButton"), [&] {
                 return screen.find(QStringLiteral("workout-session-screen"));
             }) && playToTheEnd(screen);
         },
         tapping("completeCloseButton"), counters(0, 1, 1)},
        {"Escape on the first page",
         "directory",
         {},
         {},
         showing("closeSdkButton"),
         [](Screen& screen) {
             screen.pressEscape();
             return true;
         },
         counters(0, 0, 0)},
    };
    return ways;
}

// Where the host destroys the module.
enum class Destroys { OnTheCounters, OnTheCloseRequest };

// The lines logged that the test machine may log whatever a test does are left out.
QStringList unexpected(const QStringList& lines) {
    QStringList out;
    for (const QString& line : lines) {
        const QString text = line.mid(line.indexOf(QLatin1String(": ")) + 2);
        const auto& allowed = allowedWarnings();
        if (std::none_of(allowed.begin(), allowed.end(),
                         [&](const QRegularExpression& pattern) { return pattern.match(text).hasMatch(); }))
            out << line;
    }
    return out;
}

class LeaveFromHostHandlers : public ::testing::TestWithParam<std::tuple<size_t, Destroys>> {};

// The host has the counters before it is asked to close; it destroys the module in its handler, with
// nothing logged and nothing asked of it by a module that is gone.
TEST_P(LeaveFromHostHandlers, TheHostDestroysTheModuleInItsHandler) {
    const WayOut& way = waysOut().at(std::get<0>(GetParam()));
    const Destroys destroys = std::get<1>(GetParam());
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kKey));
    if (way.prepare)
        way.prepare(backend);
    ModuleHarness host;
    Screen screen(host);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.window()));
    ASSERT_TRUE(
        host.sendConfiguration(
                QStringLiteral(R"({"apiKey":"%1","userId":"u","apiBaseUrl":"%2","startingPage":"%3"%4})")
                    .arg(QLatin1String(kKey), backend.baseUrl(), way.startingPage, way.extra))
            .ok);
    ASSERT_TRUE(way.reach(screen)) << "the control that leaves never showed";

    QStringList seenWhenDestroying;
    bool destroyed = false;
    const auto destroy = [&] {
        seenWhenDestroying = host.hostLog();
        host.destroyModule();
        destroyed = true;
    };
    if (destroys == Destroys::OnTheCounters)
        host.setResultAction(destroy);
    else
        host.setCloseAction(destroy);

    LogRecorder log;
    ASSERT_TRUE(way.leave(screen));
    ASSERT_TRUE(waitUntil([&] { return destroyed; }, 20000)) << "the module never left";
    // What the module left queued runs, and touches nothing of the module.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QString result = QStringLiteral("result ") + way.counters;
    if (destroys == Destroys::OnTheCounters) {
        EXPECT_EQ(seenWhenDestroying.join(" | ").toStdString(), result.toStdString());
        EXPECT_EQ(host.hostLog().join(" | ").toStdString(), result.toStdString())
            << "a module that is gone asked to close";
    } else {
        EXPECT_EQ(seenWhenDestroying.join(" | ").toStdString(), (result + " | close").toStdString());
        EXPECT_EQ(host.hostLog().join(" | ").toStdString(), (result + " | close").toStdString());
    }
    EXPECT_EQ(unexpected(log.lines()).join('\n').toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, LeaveFromHostHandlers,
    ::testing::Combine(::testing::Range<size_t>(0, waysOut().size()),
                       ::testing::Values(Destroys::OnTheCounters, Destroys::OnTheCloseRequest)),
    [](const ::testing::TestParamInfo<LeaveFromHostHandlers::ParamType>& info) {
        std::string name = waysOut().at(std::get<0>(info.param)).name;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name + (std::get<1>(info.param) == Destroys::OnTheCounters ? "_OnTheCounters" : "_OnClose");
    });

} // namespace
