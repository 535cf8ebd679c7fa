// The prescriptions list as the first page: an exercise of three seconds played out into the preview of the
// next one, and the preview's next button opening that one in the player's place.
#include "e2e_support.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <QRegularExpression>

using namespace plyx::testing;

namespace {

// Where the controls are in the 390 x 844 window.
constexpr int kSecondColumnX = 249;
constexpr int kLowerBackRowY = 280;
constexpr int kPreviewNextX = 302;
constexpr int kPreviewNextY = 90;

} // namespace

TEST(E2ePrescriptions, AnExercisePlayedIntoThePreviewAndOnToTheNextOne) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kE2eKey));
    HostSession host(e2eConfiguration(backend, QStringLiteral("prescriptions")));
    Album album(host, QStringLiteral("prescriptions"));
    ASSERT_TRUE(host.waitForStack(QStringLiteral("prescriptions")))
        << host.traceLines().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return requestLines(backend).contains("GET /media/bridge.jpg"); }))
        << requestLines(backend).join('\n').toStdString();
    EXPECT_TRUE(album.take());

    // "Cat-cow stretch", three seconds long.
    ASSERT_TRUE(host.clickUntil(kSecondColumnX, kLowerBackRowY, [&] {
        return host.stack() == QStringLiteral("prescriptions > prescription");
    })) << host.traceLines().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return requestLines(backend).contains("GET /media/stretch.mp4"); }))
        << requestLines(backend).join('\n').toStdString();
    EXPECT_TRUE(album.take());

    // The count-down ends by itself into the preview; the next exercise is not fetched before it.
    ASSERT_TRUE(host.waitForTrace(QRegularExpression(QStringLiteral("dialog: \\w+ opened$"))))
        << host.traceLines().join('\n').toStdString();
    EXPECT_TRUE(album.take(QStringLiteral("prescription-preview")));
    EXPECT_FALSE(requestLines(backend).contains("GET /api/v1/partner_exercises/103"));
    ASSERT_TRUE(host.clickUntil(kPreviewNextX, kPreviewNextY, [&] {
        return requestLines(backend).contains("GET /api/v1/partner_exercises/103");
    })) << requestLines(backend).join('\n').toStdString();
    ASSERT_TRUE(host.waitForTrace(QRegularExpression(QStringLiteral("dialog: \\w+ closed$"))))
        << host.traceLines().join('\n').toStdString();
    // "Split squat" plays: its name clip is fetched (its video came with the preview).
    ASSERT_TRUE(waitUntil([&] { return requestLines(backend).contains("GET /media/lunge_name.mp3"); }))
        << requestLines(backend).join('\n').toStdString();
    EXPECT_TRUE(album.take());
    // The next exercise took the player's place: the stack is as deep as before, and the trace shows the
    // replacement as a navigation of its own.
    EXPECT_EQ(host.stack().toStdString(), "prescriptions > prescription");
    EXPECT_EQ(host.stacks().join('\n').toStdString(),
              "splash-page\nprescriptions\nprescriptions > prescription\nprescriptions > prescription");
    const QStringList exercises = requestLines(backend).filter(QStringLiteral("/api/v1/partner_exercises/"));
    EXPECT_EQ(exercises.join('\n').toStdString(),
              "GET /api/v1/partner_exercises/102\nGET /api/v1/partner_exercises/103");
}
