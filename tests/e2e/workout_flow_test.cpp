// The workout flows: a session built from the session builder's answers up to its overview, and a
// pre-generated session from "Your Sessions" played to its end, with the module left from its first page.
#include "e2e_support.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <QProcessEnvironment>
#include <QRegularExpression>

using namespace plyx::testing;

namespace {

// Where the controls are in the 390 x 844 window.
constexpr int kBuildSessionY = 818;
constexpr int kGetStartedY = 811;
constexpr int kScreenNextX = 308; // the phase and coming-up screens' next button
constexpr int kScreenNextY = 95;
constexpr int kExerciseNextX = 304; // the exercise screen's next control
constexpr int kExerciseNextY = 749;
constexpr int kCompleteCloseX = 349;
constexpr int kCompleteCloseY = 78;
constexpr int kMinisTileX = 263; // "Desk Break Stretch", in the "Stretching" row
constexpr int kMinisTileY = 657;

QProcessEnvironment withPlayerLog() {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("plyx.components.debug=true"));
    return environment;
}

} // namespace

TEST(E2eWorkouts, TheSessionBuildersAnswersBuildASessionShownInItsOverview) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kE2eKey));
    HostSession host(e2eConfiguration(backend, QStringLiteral("session-builder")));
    Album album(host, QStringLiteral("session-builder"));
    ASSERT_TRUE(host.waitForStack(QStringLiteral("session-builder")))
        << host.traceLines().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return requestLines(backend).contains("GET /api/v1/exercises/equipment"); }))
        << requestLines(backend).join('\n').toStdString();
    EXPECT_TRUE(album.take());

    // One answer to each question; "BUILD SESSION" takes taps once four answers are chosen. Once the page has
    // come to rest every tap is taken, so each is made once.
    ASSERT_TRUE(host.cameToRest());
    for (const SessionBuilderStep& step : kSessionBuilderSteps) {
        ASSERT_TRUE(host.clickOnce(kCentreX, step.headerY)) << step.what;
        ASSERT_TRUE(host.clickOnce(step.answerX, step.answerY)) << step.what;
        EXPECT_TRUE(album.take(QStringLiteral("session-builder-") + QLatin1String(step.what)));
    }

    ASSERT_TRUE(host.clickUntil(kCentreX, kBuildSessionY, [&] {
        return host.stack() == QStringLiteral("session-builder > quorix-session-loading");
    })) << host.traceLines().join('\n').toStdString();
    EXPECT_TRUE(album.take());
    ASSERT_TRUE(host.waitForStack(QStringLiteral("session-builder > quorix-session-overview")))
        << host.traceLines().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return requestLines(backend).contains("GET /media/squat.jpg"); }))
        << requestLines(backend).join('\n').toStdString();
    EXPECT_TRUE(album.take());
    // The one workout asked for carries the four answers.
    EXPECT_EQ(requestLines(backend).filter(QStringLiteral("generate_workout")).join('\n').toStdString(),
              "GET /api/v1/workout_templates/generate_workout_from_attributes?duration=10&area_of_body=Core&"
              "modality=Mobility&user_id=e2e+user&available_equipment%5B1%5D=1");
}

TEST(E2eWorkouts, APreGeneratedSessionPlayedToItsEndIsCountedAndLeavingFromTheFirstPageReportsIt) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kE2eKey));
    HostSession host(e2eConfiguration(backend, QStringLiteral("minis"),
                                      QStringLiteral(R"(,"workout_categories":[{"name":"Stretching",)"
                                                     R"("tags":["mobility"]}])")),
                     {}, withPlayerLog());
    Album album(host, QStringLiteral("minis"));
    ASSERT_TRUE(host.waitForStack(QStringLiteral("minis"))) << host.traceLines().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return requestLines(backend).contains("GET /media/stretch.jpg"); }))
        << requestLines(backend).join('\n').toStdString();
    EXPECT_TRUE(album.take());

    ASSERT_TRUE(host.clickUntil(kMinisTileX, kMinisTileY, [&] {
        return host.stack() == QStringLiteral("minis > quorix-session-loading");
    })) << host.traceLines().join('\n').toStdString();
    EXPECT_TRUE(album.take());
    ASSERT_TRUE(host.waitForStack(QStringLiteral("minis > quorix-session-overview")))
        << host.traceLines().join('\n').toStdString();
    EXPECT_EQ(requestLines(backend).filter(QStringLiteral("generate_workout")).join('\n').toStdString(),
              "GET /api/v1/workout_templates/21/generate_workout?user_id=e2e+user");
    EXPECT_TRUE(album.take());

    ASSERT_TRUE(host.clickUntil(kCentreX, kGetStartedY, [&] { return !shownScreens(host).isEmpty(); }))
        << host.traceLines().join('\n').toStdString();
    // Every screen is skipped with its next control; the first of each kind is photographed.
    QStringList photographed;
    ASSERT_TRUE(waitUntil(
        [&] {
            const QStringList screens = shownScreens(host);
            const QString shown = screens.last();
            if (!photographed.contains(shown)) {
                photographed.append(shown);
                EXPECT_TRUE(album.take(QStringLiteral("workout-session-screen-") + shown));
            }
            if (shown == QStringLiteral("sessionComplete"))
                return true;
            if (shown == QStringLiteral("showExercise"))
                host.click(kExerciseNextX, kExerciseNextY);
            else
                host.click(kScreenNextX, kScreenNextY);
            waitUntil([&] { return shownScreens(host).size() > screens.size(); }, 2000);
            return false;
        },
        90000))
        << host.traceLines().join('\n').toStdString();
    // One phase of one exercise done twice: each exercise announced by its coming-up screen.
    EXPECT_EQ(shownScreens(host).join(' ').toStdString(),
              "showPhase comingUp showExercise comingUp showExercise sessionComplete");
    ASSERT_TRUE(waitUntil([&] { return postedCount(backend, "workout_completed") == 1; }))
        << backend.postedEvents().dump();

    // Close on the end closes the player and the overview; the list's back button then leaves.
    ASSERT_TRUE(host.clickUntil(kCompleteCloseX, kCompleteCloseY, [&] {
        return host.stack() == QStringLiteral("minis");
    })) << host.traceLines().join('\n').toStdString();
    EXPECT_TRUE(album.take());
    ASSERT_TRUE(leaveThrough(host, kPageBackX, kPageBackY)) << host.traceLines().join('\n').toStdString();
    QString report;
    ASSERT_TRUE(oneUsageReport(host, &report));
    EXPECT_EQ(report.toStdString(), usageReport(0, 0, 1, 1));
    EXPECT_EQ(postedCount(backend, "workout_started"), 1) << backend.postedEvents().dump();
    EXPECT_EQ(postedCount(backend, "workout_completed"), 1) << backend.postedEvents().dump();
}
