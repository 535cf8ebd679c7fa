// The prescription player through the desktop host, clicked from outside its process, against the fixture
// backend: what it fetches, in which order, and when.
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

constexpr auto kKey = "host-player-key";

// Centres of the list's cards and of the player's controls in the 390 x 844 window.
constexpr int kFirstColumnX = 90;
constexpr int kSecondColumnX = 249;
constexpr int kLowerBackRowY = 280;
constexpr int kKneesRowY = 520;
constexpr int kControlsY = 709;
constexpr int kPlayPauseX = 195;
constexpr int kNextX = 304;
constexpr int kSoundX = 348;
constexpr int kSoundY = 73;
constexpr int kExerciseNameSwitchX = 298;
constexpr int kExerciseNameSwitchY = 360;
constexpr int kConfirmY = 608;

QString configuration(const FixtureBackend& backend) {
    return QStringLiteral(
               R"({"apiKey":"%1","userId":"host user","apiBaseUrl":"%2","startingPage":"prescriptions"})")
        .arg(kKey, backend.baseUrl());
}

// The position of the first request line that matches, or -1.
qsizetype indexOf(const QStringList& lines, const QString& line) {
    return lines.indexOf(line);
}

// Opens the list and taps a card until the player's page is on top.
void openCard(HostSession& host, FixtureBackend& backend, int x, int y) {
    ASSERT_TRUE(host.waitForTrace(QRegularExpression(QStringLiteral("navigation: prescriptions$"))));
    // The cards can take a tap once the list has arrived and their pictures are asked for.
    ASSERT_TRUE(waitUntil([&] { return requestLines(backend).contains("GET /media/bridge.jpg"); }));
    for (int attempt = 0; attempt < 5; ++attempt) {
        ASSERT_TRUE(host.click(x, y));
        if (host.waitForTrace(QRegularExpression(QStringLiteral("> prescription$")), 3000))
            return;
    }
    FAIL() << host.traceLines().join('\n').toStdString();
}

} // namespace

// The exercise first, then its video, then its name clip ahead of its form tip.
TEST(HostPrescriptionPlayer, OpeningACardFetchesTheExerciseItsVideoAndItsNameClipBeforeItsTipsClip) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kKey));
    HostSession host(configuration(backend));
    openCard(host, backend, kFirstColumnX, kLowerBackRowY);
    ASSERT_TRUE(waitUntil([&] { return requestLines(backend).contains("GET /media/form_tip.mp3"); }))
        << requestLines(backend).join('\n').toStdString();

    const QStringList lines = requestLines(backend);
    const qsizetype exercise = indexOf(lines, "GET /api/v1/partner_exercises/101");
    const qsizetype video = indexOf(lines, "GET /media/bridge.mp4");
    const qsizetype name = indexOf(lines, "GET /media/cue_name.mp3");
    const qsizetype tips = indexOf(lines, "GET /media/form_tip.mp3");
    ASSERT_GE(exercise, 0) << lines.join('\n').toStdString();
    EXPECT_LT(exercise, video) << lines.join('\n').toStdString();
    EXPECT_LT(video, name) << lines.join('\n').toStdString();
    EXPECT_LT(name, tips) << lines.join('\n').toStdString();
}

// With "Exercise Name" switched off, the next exercise's playlist leaves its name clip out: its form tip is
// fetched, its name clip never.
TEST(HostPrescriptionPlayer, WithTheExerciseNameOffTheNextExerciseDoesNotFetchItsNameClip) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kKey));
    HostSession host(configuration(backend));
    openCard(host, backend, kFirstColumnX, kKneesRowY);
    ASSERT_TRUE(waitUntil([&] { return requestLines(backend).contains("GET /media/lunge_name.mp3"); }))
        << requestLines(backend).join('\n').toStdString();

    // Pause, so the count-down cannot end under the dialog, then switch the exercise name off.
    ASSERT_TRUE(host.click(kPlayPauseX, kControlsY));
    for (int attempt = 0; attempt < 5; ++attempt) {
        ASSERT_TRUE(host.click(kSoundX, kSoundY));
        if (host.waitForTrace(QRegularExpression(QStringLiteral("dialog: \\w+ opened")), 2000))
            break;
    }
    ASSERT_TRUE(host.waitForTrace(QRegularExpression(QStringLiteral("dialog: \\w+ opened")), 100));
    // The switch once the dialog has faded in and stands still (the player under it is paused), tapped once,
    // then the confirm button until the dialog closes.
    ASSERT_TRUE(host.clickOnce(kExerciseNameSwitchX, kExerciseNameSwitchY))
        << host.traceLines().join('\n').toStdString();
    const QRegularExpression closed(QStringLiteral("dialog: \\w+ closed"));
    ASSERT_TRUE(host.clickUntil(kPlayPauseX, kConfirmY, [&] {
        return !host.traceCaptures(closed).isEmpty();
    })) << host.traceLines().join('\n').toStdString();
    // The tip of the next exercise is fetched once its name clip would have been: after it, in its playlist.
    const QString tip = QStringLiteral("GET /media/form_tip.mp3");
    const qsizetype tipsBefore = requestLines(backend).count(tip);

    for (int attempt = 0; attempt < 5; ++attempt) {
        ASSERT_TRUE(host.click(kNextX, kControlsY));
        if (waitUntil([&] { return requestLines(backend).contains("GET /api/v1/partner_exercises/104"); },
                      2000))
            break;
    }
    ASSERT_TRUE(waitUntil([&] { return requestLines(backend).count(tip) > tipsBefore; }))
        << requestLines(backend).join('\n').toStdString();
    const QStringList lines = requestLines(backend);
    EXPECT_TRUE(lines.contains("GET /media/squat.mp4")) << lines.join('\n').toStdString();
    EXPECT_FALSE(lines.contains("GET /media/squat_name.mp3")) << lines.join('\n').toStdString();
}

// A three-second exercise ends into the preview of the next one, and only then is the next exercise fetched.
TEST(HostPrescriptionPlayer, AnExerciseEndsInThePreviewAndThenTheNextExerciseIsFetched) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kKey));
    HostSession host(configuration(backend));
    openCard(host, backend, kSecondColumnX, kLowerBackRowY);
    ASSERT_TRUE(
        waitUntil([&] { return requestLines(backend).contains("GET /api/v1/partner_exercises/102"); }));

    ASSERT_TRUE(host.waitForTrace(QRegularExpression(QStringLiteral("dialog: \\w+ opened"))))
        << host.traceLines().join('\n').toStdString();
    EXPECT_FALSE(requestLines(backend).contains("GET /api/v1/partner_exercises/103"));
    // The preview counts five seconds, closes, and the player's page is replaced by the next exercise's.
    ASSERT_TRUE(host.waitForTrace(QRegularExpression(QStringLiteral("dialog: \\w+ closed"))))
        << host.traceLines().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] {
        return requestLines(backend).contains("GET /api/v1/partner_exercises/103");
    })) << requestLines(backend).join('\n').toStdString();
    // The stack is as deep as before: the next exercise replaced the player, nothing was pushed.
    EXPECT_TRUE(host.traceLines()
                    .filter(QStringLiteral("navigation: "))
                    .last()
                    .endsWith(QStringLiteral("navigation: prescriptions > prescription")))
        << host.traceLines().join('\n').toStdString();
}
