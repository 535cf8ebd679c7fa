// The workout pages through the desktop host against the fixture backend: what the backend receives and
// where the host's navigation ends.
#include "host_session.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

using plyx::testing::FixtureBackend;
using plyx::testing::HostSession;
using plyx::testing::requestLines;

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
