// A change of user through the desktop host while the session overview is open: the host sends user B's
// configuration, for another backend and key, on its standard input. What both backends received, and what
// the host's navigation showed, tell whether anything of user A reached B.
#include "host_session.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

using plyx::testing::FixtureBackend;
using plyx::testing::HostSession;
using plyx::testing::requestLines;
using plyx::testing::waitUntil;

namespace {

constexpr auto kKeyA = "host-user-a-key";
constexpr auto kKeyB = "host-user-b-key";
// "Desk Break Stretch", in the "Stretching" row of "minis".
constexpr int kMinisTileX = 263;
constexpr int kMinisTileY = 657;

} // namespace

// User A on "minis" opens a session's overview; user B's message starts on "workout" with a workout id
// that B's backend does not have. B sees the loading page, then that workout's error, never A's overview;
// A's backend receives nothing after the message, and B's backend only the one request, with B's key and
// B's id.
TEST(HostChangeOfUser, TheOverviewOfOneUserNeverShowsForTheNext) {
    FixtureBackend backendA;
    FixtureBackend backendB;
    ASSERT_TRUE(backendA.start(kKeyA));
    ASSERT_TRUE(backendB.start(kKeyB));
    HostSession host(
        QStringLiteral(R"({"apiKey":"%1","userId":"user a","apiBaseUrl":"%2","startingPage":"minis",)"
                       R"("workout_categories":[{"name":"Stretching","tags":["mobility"]}]})")
            .arg(kKeyA, backendA.baseUrl()));
    ASSERT_TRUE(host.waitForStack(QStringLiteral("minis"))) << host.traceLines().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return requestLines(backendA).contains("GET /media/stretch.jpg"); }))
        << requestLines(backendA).join('\n').toStdString();
    ASSERT_TRUE(host.clickUntil(kMinisTileX, kMinisTileY, [&] {
        return host.stack() == QStringLiteral("minis > quorix-session-loading");
    })) << host.traceLines().join('\n').toStdString();
    ASSERT_TRUE(host.waitForStack(QStringLiteral("minis > quorix-session-overview")))
        << host.traceLines().join('\n').toStdString();
    // The overview's pictures are asked for once it shows the workout.
    plyx::testing::settle(1500);
    const qsizetype stacksBefore = host.stacks().size();
    const qsizetype receivedByA = requestLines(backendA).size();

    ASSERT_TRUE(host.send(
        QStringLiteral(
            R"({"apiKey":"%1","userId":"user b","apiBaseUrl":"%2","startingPage":"workout","workoutId":99})")
            .arg(kKeyB, backendB.baseUrl())));
    ASSERT_TRUE(host.waitForStack(QStringLiteral("quorix-session-loading")))
        << host.traceLines().join('\n').toStdString();
    const QString asked = QStringLiteral("GET /api/v1/workout_templates/99/generate_workout?user_id=user+b");
    ASSERT_TRUE(waitUntil([&] { return requestLines(backendB).contains(asked); }))
        << requestLines(backendB).join('\n').toStdString();
    plyx::testing::settle(1500);

    const QStringList after = host.stacks().mid(stacksBefore);
    EXPECT_FALSE(after.join('\n').contains(QStringLiteral("quorix-session-overview")))
        << after.join('\n').toStdString();
    EXPECT_EQ(host.stack(), QStringLiteral("quorix-session-loading"));
    EXPECT_EQ(requestLines(backendA).size(), receivedByA) << requestLines(backendA).join('\n').toStdString();
    // The pages of A's frame still open in the pass that B's message arrives in may ask B's backend for their
    // data: with B's key and B's id, like everything else B's backend receives.
    EXPECT_EQ(requestLines(backendB).filter(QStringLiteral("generate_workout")), QStringList{asked});
    for (const auto& request : backendB.requests()) {
        if (!request.at("path").get<std::string>().starts_with("/api/"))
            continue;
        EXPECT_TRUE(request.at("authorization_ok").get<bool>()) << request.dump();
        const std::string query = request.at("query").get<std::string>();
        if (query.find("user_id=") != std::string::npos) {
            EXPECT_NE(query.find("user_id=user+b"), std::string::npos) << request.dump();
        }
    }
}
