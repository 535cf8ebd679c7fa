// The workout pages through the desktop host against the fixture backend: what the backend receives and
// where the host's navigation ends.
#include "host_session.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

using plyx::testing::FixtureBackend;
using plyx::testing::HostSession;
using plyx::testing::postedCount;
using plyx::testing::requestLines;
using plyx::testing::shownScreens;
using plyx::testing::waitUntil;

namespace {

constexpr auto kKey = "host-workout-key";

} // namespace

// Started on "workout" with a workout id: after the fixed wait the one request for that template's
// workout, and the overview alone on the stack.
TEST(HostWorkoutFlows, AWorkoutIdLoadsItsWorkoutAndShowsTheOverview) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kKey));
    HostSession host(
        QStringLiteral(
            R"({"apiKey":"%1","userId":"host user","apiBaseUrl":"%2","startingPage":"workout","workoutId":7})")
            .arg(kKey, backend.baseUrl()));
    ASSERT_TRUE(host.waitForTrace(QRegularExpression(QStringLiteral("navigation: quorix-session-loading$"))))
        << host.traceLines().join('\n').toStdString();
    ASSERT_TRUE(host.waitForTrace(QRegularExpression(QStringLiteral("navigation: quorix-session-overview$"))))
        << host.traceLines().join('\n').toStdString();
    // The overview asks for its exercises' pictures once it shows the workout: by then a second workout
    // request would have been sent.
    ASSERT_TRUE(plyx::testing::waitUntil([&] {
        return requestLines(backend).contains("GET /media/squat.jpg");
    })) << requestLines(backend).join('\n').toStdString();
    EXPECT_EQ(requestLines(backend).filter(QStringLiteral("/api/")).join('\n').toStdString(),
              "GET /api/v1/workout_templates/7/generate_workout?user_id=host+user");
}

// Workout 31 played from its overview to the end: "Get Started" counts the start, the phase and coming-up
// screens are skipped with their next button, every exercise runs out by itself, and the end is counted
// once. Close on the end, with the overview as the first page, leaves the module with both counters at 1.
TEST(HostWorkoutFlows, ASessionPlayedToTheEndIsCountedOnceAndCloseLeavesTheModule) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kKey));
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("plyx.components.debug=true"));
    HostSession host(
        QStringLiteral(
            R"({"apiKey":"%1","userId":"host user","apiBaseUrl":"%2","startingPage":"workout","workoutId":31})")
            .arg(kKey, backend.baseUrl()),
        {}, environment);
    ASSERT_TRUE(host.waitForTrace(QRegularExpression(QStringLiteral("navigation: quorix-session-overview$"))))
        << host.traceLines().join('\n').toStdString();
    for (int attempt = 0; attempt < 5 && shownScreens(host).isEmpty(); ++attempt) {
        ASSERT_TRUE(host.click(195, 811)); // Get Started
        host.waitForTrace(QRegularExpression(QStringLiteral("the player shows")), 3000);
    }
    ASSERT_FALSE(shownScreens(host).isEmpty()) << host.traceLines().join('\n').toStdString();

    // The next button of the phase and coming-up screens, at the top right; the exercises run out.
    ASSERT_TRUE(waitUntil(
        [&] {
            const QStringList screens = shownScreens(host);
            const QString shown = screens.last();
            if (shown == "sessionComplete")
                return true;
            if (shown == "showPhase" || shown == "comingUp") {
                host.click(308, 95);
                waitUntil([&] { return shownScreens(host).size() > screens.size(); }, 2000);
            }
            return false;
        },
        90000))
        << host.traceLines().join('\n').toStdString();
    EXPECT_EQ(
        shownScreens(host).join(' ').toStdString(),
        "showPhase comingUp showExercise comingUp showExercise comingUp showExercise comingUp showExercise "
        "showPhase comingUp showExercise sessionComplete");
    ASSERT_TRUE(waitUntil([&] { return postedCount(backend, "workout_completed") == 1; }))
        << backend.postedEvents().dump();
    const QStringList requests = requestLines(backend);
    for (const char* video : {"GET /media/stretch.mp4", "GET /media/squat.mp4", "GET /media/plank.mp4"})
        EXPECT_TRUE(requests.contains(video)) << video << '\n' << requests.join('\n').toStdString();

    for (int attempt = 0; attempt < 6 && host.running(); ++attempt) {
        ASSERT_TRUE(host.click(349, 78)); // Close
        host.waitForExit(2500);
    }
    ASSERT_TRUE(host.waitForExit()) << host.traceLines().join('\n').toStdString();
    EXPECT_EQ(host.exitCode(), 0);
    EXPECT_EQ(postedCount(backend, "workout_started"), 1) << backend.postedEvents().dump();
    EXPECT_EQ(postedCount(backend, "workout_completed"), 1) << backend.postedEvents().dump();
    const QStringList results = host.outputLines();
    ASSERT_EQ(results.size(), 1) << results.join('\n').toStdString();
    EXPECT_TRUE(results.first().contains(QStringLiteral(R"("workoutsStarted":1)")))
        << results.first().toStdString();
    EXPECT_TRUE(results.first().contains(QStringLiteral(R"("workoutsCompleted":1)")))
        << results.first().toStdString();
}
