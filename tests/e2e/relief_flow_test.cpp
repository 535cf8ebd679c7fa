// A relief flow from its introduction to its confirmation page: "GET STARTED", an assessment answered, a
// prescription played out, the same assessment answered again, then the confirmation, whose two buttons do
// nothing and whose close leaves the module.
#include "e2e_support.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

using namespace plyx::testing;

namespace {

// Where the controls are in the 390 x 844 window.
constexpr int kGetStartedY = 819;
constexpr int kFirstChoiceY = 252;
constexpr int kThirdChoiceY = 444;
constexpr int kConfirmY = 811;
constexpr int kTryAnotherMoveY = 761;
constexpr int kLeaveForNowY = 819;
constexpr int kCloseX = 348;
constexpr int kCloseY = 18;

const std::string kNextPage = "/api/v1/relief/4/next_page";

// Taps an answer once the step is drawn and still, then the confirm button, which is there only once an
// answer is chosen, until the flow has asked for its next page.
bool answer(HostSession& host, FixtureBackend& backend, int choiceY, qsizetype requestsBefore) {
    return host.clickUntilViewChanges(kCentreX, choiceY) && host.clickUntil(kCentreX, kConfirmY, [&] {
        return postedBodies(backend, kNextPage).size() > requestsBefore;
    });
}

} // namespace

TEST(E2eRelief, GetStartedToTheConfirmationPageThenCloseLeaves) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kE2eKey));
    HostSession host(e2eConfiguration(backend, QStringLiteral("relief"), QStringLiteral(R"(,"reliefId":4)")));
    Album album(host, QStringLiteral("relief"));
    ASSERT_TRUE(host.waitForStack(QStringLiteral("relief"))) << host.traceLines().join('\n').toStdString();
    EXPECT_TRUE(album.take());

    ASSERT_TRUE(host.clickUntil(kCentreX, kGetStartedY, [&] {
        return host.stack() == QStringLiteral("relief > relief-flow");
    })) << host.traceLines().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return postedBodies(backend, kNextPage).size() == 1; }));
    EXPECT_TRUE(album.take(QStringLiteral("relief-flow-assessment")));
    ASSERT_TRUE(answer(host, backend, kFirstChoiceY, 1))
        << postedBodies(backend, kNextPage).join('\n').toStdString();

    // The prescription runs out by itself, and the flow moves on.
    ASSERT_TRUE(waitUntil([&] {
        return requestLines(backend).contains("GET /api/v1/partner_exercises/102");
    })) << requestLines(backend).join('\n').toStdString();
    EXPECT_TRUE(album.take(QStringLiteral("relief-flow-prescription")));
    ASSERT_TRUE(waitUntil([&] { return postedBodies(backend, kNextPage).size() == 3; }, 20000))
        << postedBodies(backend, kNextPage).join('\n').toStdString();

    // The same assessment again, answered otherwise; then the confirmation page.
    EXPECT_TRUE(album.take(QStringLiteral("relief-flow-assessment-again")));
    ASSERT_TRUE(answer(host, backend, kThirdChoiceY, 3))
        << postedBodies(backend, kNextPage).join('\n').toStdString();
    EXPECT_TRUE(album.take(QStringLiteral("relief-flow-confirmation")));
    // Node 0 with no answers; the answered assessment; the prescription's next; the repeated assessment
    // replacing its own answer.
    EXPECT_EQ(postedBodies(backend, kNextPage),
              (QStringList{R"({"current_node":0,"assessment_values":{}})",
                           R"({"current_node":40,"assessment_values":{"15":"3"}})",
                           R"({"current_node":41,"assessment_values":{"15":"3"}})",
                           R"({"current_node":42,"assessment_values":{"15":"1"}})"}));

    // Its two buttons do nothing: no request, no move, the module stays.
    host.click(kCentreX, kTryAnotherMoveY);
    host.click(kCentreX, kLeaveForNowY);
    // Whatever the taps did has been drawn once the window stands still.
    EXPECT_FALSE(host.stillView().isNull());
    EXPECT_TRUE(host.running());
    EXPECT_EQ(host.stack().toStdString(), "relief > relief-flow");
    EXPECT_EQ(postedBodies(backend, kNextPage).size(), 4);

    ASSERT_TRUE(leaveThrough(host, kCloseX, kCloseY)) << host.traceLines().join('\n').toStdString();
    QString report;
    ASSERT_TRUE(oneUsageReport(host, &report));
    EXPECT_EQ(report.toStdString(), usageReport(0, 0, 0, 0));
}
