// A change of user through the desktop host while the session overview is open: the host sends user B's
// configuration, for another backend and key, on its standard input. What both backends received, and what
// the host's window and navigation showed, tell whether anything of user A reached B.
#include "host_session.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <QColor>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

using plyx::testing::FixtureBackend;
using plyx::testing::HostSession;
using plyx::testing::requestLines;
using plyx::testing::waitUntil;

namespace {

constexpr auto kKeyA = "host-user-a-key";
constexpr auto kKeyB = "host-user-b-key";

QStringList apiLines(FixtureBackend& backend) {
    return requestLines(backend).filter(QRegularExpression(QStringLiteral("^[A-Z]+ /api/")));
}

// The dark pixels of a part of the window (390 x 844), where the overview draws in navy on its light header.
int inkIn(const QImage& view, const QRect& part) {
    const QImage image = view.convertToFormat(QImage::Format_RGB32);
    const double sx = image.width() / 390.0;
    const double sy = image.height() / 844.0;
    int ink = 0;
    for (int y = int(part.top() * sy); y < int((part.bottom() + 1) * sy); ++y) {
        for (int x = int(part.left() * sx); x < int((part.right() + 1) * sx); ++x)
            ink += qGray(image.pixel(x, y)) < 110 ? 1 : 0;
    }
    return ink;
}

// The overview's back button, drawn whether or not a workout shows, and its title band below the button's
// row, which holds the workout's body area and name.
const QRect kBackButton(30, 63, 21, 21);
const QRect kTitleBand(70, 85, 250, 62);

bool showsWorkout(const QImage& view) {
    return !view.isNull() && inkIn(view, kBackButton) > 0 && inkIn(view, kTitleBand) > 200;
}

bool showsFrameOnly(const QImage& view) {
    return !view.isNull() && inkIn(view, kBackButton) > 0 && inkIn(view, kTitleBand) == 0;
}

} // namespace

// User A's overview of workout 7, opened by the host's "workout" start; user B's message keeps the page and
// asks for workout 99, which B's backend does not have. The overview stays, A's workout goes from the window,
// B's backend receives the one request, with B's key and B's id, and A's backend no request of its API after
// the message (A's pictures carry no key and no id).
TEST(HostChangeOfUser, TheOverviewOfOneUserNeverShowsForTheNext) {
    FixtureBackend backendA;
    FixtureBackend backendB;
    ASSERT_TRUE(backendA.start(kKeyA));
    ASSERT_TRUE(backendB.start(kKeyB));
    HostSession host(
        QStringLiteral(
            R"({"apiKey":"%1","userId":"user a","apiBaseUrl":"%2","startingPage":"workout","workoutId":7})")
            .arg(kKeyA, backendA.baseUrl()));
    ASSERT_TRUE(host.waitForStack(QStringLiteral("quorix-session-overview")))
        << host.traceLines().join('\n').toStdString();
    // The overview replaces the loading page once A's workout has come: A's one request has been answered.
    const QStringList receivedByA = apiLines(backendA);
    ASSERT_EQ(receivedByA,
              QStringList{QStringLiteral("GET /api/v1/workout_templates/7/generate_workout?user_id=user+a")});
    ASSERT_TRUE(waitUntil([&] { return showsWorkout(host.view()); }, 15000)) << "A's workout never showed";
    const qsizetype stacksBefore = host.stacks().size();

    ASSERT_TRUE(host.send(
        QStringLiteral(
            R"({"apiKey":"%1","userId":"user b","apiBaseUrl":"%2","startingPage":"workout","workoutId":99})")
            .arg(kKeyB, backendB.baseUrl())));
    const QString asked = QStringLiteral("GET /api/v1/workout_templates/99/generate_workout?user_id=user+b");
    ASSERT_TRUE(waitUntil([&] { return requestLines(backendB).contains(asked); }))
        << requestLines(backendB).join('\n').toStdString();
    // B's workout fails: the overview keeps only its frame, never A's workout.
    ASSERT_TRUE(waitUntil([&] { return showsFrameOnly(host.view()); }, 15000)) << "A's workout still shows";

    EXPECT_EQ(host.stacks().size(), stacksBefore) << host.stacks().mid(stacksBefore).join('\n').toStdString();
    EXPECT_EQ(host.stack(), QStringLiteral("quorix-session-overview"));
    EXPECT_EQ(apiLines(backendA), receivedByA);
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
