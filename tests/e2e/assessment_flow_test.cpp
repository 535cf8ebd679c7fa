// The assessments list as the first page: a series answered question by question and completed, one
// assessment answered and submitted, each completion dialog back to the list, and the module left from the
// list with both starts and both submissions counted.
#include "e2e_support.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <QRect>
#include <QRegularExpression>

using namespace plyx::testing;

namespace {

// Where the controls are in the 390 x 844 window.
constexpr int kSeriesRowY = 240;   // "Lower body mobility", the first row
constexpr int kSingleRowY = 828;   // "Deep squat", the row at the bottom edge
constexpr int kFirstChoiceX = 111; // "Thighs below parallel", the series' first question
constexpr int kFirstChoiceY = 528;
constexpr int kSliderScrollSteps = 10; // wheel notches to the end of the second question, its slider...
constexpr int kSliderEndX = 300;       // ...and a point on its track
constexpr int kSliderY = 718;
constexpr int kHalfwayDownX = 111; // "Halfway down", the squat's third answer
constexpr int kHalfwayDownY = 636;
constexpr int kConfirmY = 810; // the confirm, "Continue" and "Complete" buttons
constexpr int kSeeAllY = 802;  // "See All Assessments" in both completion dialogs
// The page's foot, where the confirm button comes up once an answer is chosen and goes with its question; the
// rest of the page may play a video.
const QRect kFoot(0, kConfirmY - 40, 390, 80);

const QString kList = QStringLiteral("assessments");

// How many trace lines say "dialog: `line`".
int dialogLines(const HostSession& host, const QString& line) {
    return int(host.traceLines().filter(QRegularExpression(QStringLiteral("dialog: ") + line + '$')).size());
}

} // namespace

TEST(E2eAssessments, ASeriesAndAnAssessmentSubmittedFromTheListThenLeavingCountsBoth) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kE2eKey));
    HostSession host(e2eConfiguration(backend, QStringLiteral("assessments")));
    Album album(host, QStringLiteral("assessments"));
    ASSERT_TRUE(host.waitForStack(kList)) << host.traceLines().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return requestLines(backend).contains("GET /media/squat.jpg"); }))
        << requestLines(backend).join('\n').toStdString();
    EXPECT_TRUE(album.take());
    const auto submissions = [&] { return postedBodies(backend, "/api/v1/assessment_values"); };

    // The series: a tile of the first question, "Continue", the slider of the second, "Complete".
    ASSERT_TRUE(host.clickUntil(kCentreX, kSeriesRowY, [&] {
        return host.stack() == kList + " > assessment-series";
    })) << host.traceLines().join('\n').toStdString();
    EXPECT_TRUE(album.take());
    ASSERT_TRUE(host.clickUntilViewChanges(kFirstChoiceX, kFirstChoiceY, 3, 5000, kFoot));
    EXPECT_TRUE(album.take(QStringLiteral("assessment-series-answered")));
    ASSERT_TRUE(host.clickUntilViewChanges(kCentreX, kConfirmY, 3, 5000, kFoot));
    EXPECT_TRUE(album.take(QStringLiteral("assessment-series-question-2")));
    // The slider once the page has stopped scrolling (its video stands on its first frame).
    ASSERT_TRUE(host.scroll(kCentreX, kHalfwayDownY, kSliderScrollSteps));
    ASSERT_FALSE(host.stillView().isNull());
    ASSERT_TRUE(host.clickUntilViewChanges(kSliderEndX, kSliderY, 3, 5000, kFoot));
    EXPECT_TRUE(album.take(QStringLiteral("assessment-series-question-2-answered")));
    ASSERT_TRUE(host.clickUntil(kCentreX, kConfirmY, [&] {
        return dialogLines(host, QStringLiteral("PlyxFullScreenDialog opened")) == 1;
    })) << host.traceLines().join('\n').toStdString();
    ASSERT_EQ(submissions().size(), 1);
    EXPECT_TRUE(album.take(QStringLiteral("assessment-series-complete")));
    ASSERT_TRUE(host.clickUntil(kCentreX, kSeeAllY, [&] { return host.stack() == kList; }))
        << host.traceLines().join('\n').toStdString();

    // One assessment: its instructions come up in a sheet, which Escape closes; then an answer, the confirm
    // button and the completion dialog.
    ASSERT_TRUE(host.clickUntil(kCentreX, kSingleRowY, [&] {
        return host.stack() == kList + " > assessment";
    })) << host.traceLines().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return dialogLines(host, QStringLiteral("PlyxBottomSheet opened")) == 1; }))
        << host.traceLines().join('\n').toStdString();
    EXPECT_TRUE(album.take(QStringLiteral("assessment-instructions")));
    ASSERT_TRUE(host.key(QStringLiteral("Escape")));
    ASSERT_TRUE(waitUntil([&] { return dialogLines(host, QStringLiteral("PlyxBottomSheet closed")) == 1; }))
        << host.traceLines().join('\n').toStdString();
    EXPECT_EQ(host.stack(), kList + " > assessment");
    EXPECT_TRUE(album.take());
    ASSERT_TRUE(host.clickUntilViewChanges(kHalfwayDownX, kHalfwayDownY, 3, 5000, kFoot));
    EXPECT_TRUE(album.take(QStringLiteral("assessment-answered")));
    ASSERT_TRUE(host.clickUntil(kCentreX, kConfirmY, [&] {
        return dialogLines(host, QStringLiteral("PlyxFullScreenDialog opened")) == 2;
    })) << host.traceLines().join('\n').toStdString();
    EXPECT_TRUE(album.take(QStringLiteral("assessment-complete")));
    ASSERT_TRUE(host.clickUntil(kCentreX, kSeeAllY, [&] { return host.stack() == kList; }))
        << host.traceLines().join('\n').toStdString();
    // The list loads again after each submission and shows both as done.
    ASSERT_TRUE(waitUntil([&] {
        return requestLines(backend).filter(QStringLiteral("GET /api/v1/assessments_dimensions")).size() == 3;
    })) << requestLines(backend).join('\n').toStdString();
    EXPECT_TRUE(album.take());

    // The squat's first tile and the lunge slider's end for the series, the squat's third tile alone.
    EXPECT_EQ(submissions().join('\n').toStdString(),
              R"([{"user_id":"e2e user","assessment_values":{"10":"4","11":"3"}}])"
              "\n"
              R"([{"user_id":"e2e user","assessment_values":{"10":"2"}}])");

    // The list is the first page: its back button leaves the module with both starts and both submissions.
    ASSERT_TRUE(leaveThrough(host, kPageBackX, kPageBackY)) << host.traceLines().join('\n').toStdString();
    QString report;
    ASSERT_TRUE(oneUsageReport(host, &report));
    EXPECT_EQ(report.toStdString(), usageReport(2, 2, 0, 0));
    EXPECT_EQ(postedCount(backend, "assessment_started"), 2) << backend.postedEvents().dump();
    EXPECT_EQ(postedCount(backend, "assessment_submitted"), 2) << backend.postedEvents().dump();
}
