// The movement health dashboard as the first page: the host lists its cards out of order, with a repeat and
// an unknown key, and the dashboard shows the five in its own order; each card opens its page over it and
// back returns to it; on the health score, SEE ALL shows every flag; close, tapped again and followed by
// Escape while the module closes, leaves once with one report of nothing counted.
#include "e2e_support.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <QImage>

using namespace plyx::testing;

namespace {

// Where the controls are in the 390 x 844 window.
constexpr int kFirstCardY = 221;
constexpr int kCardPitch = 132;
constexpr int kCloseX = 356;
constexpr int kCloseY = 93;
constexpr int kSeeAllX = 319;
constexpr int kSeeAllY = 456;

} // namespace

TEST(E2eDashboard, EachCardOpensItsPageTheHealthScoreShowsEveryFlagAndCloseLeaves) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kE2eKey));
    const QString dashboard = QStringLiteral("movement-health-dashboard");
    HostSession host(
        e2eConfiguration(
            backend, dashboard,
            QStringLiteral(
                R"(,"dashboard_items":["health-score","minis","reports","session-builder","minis","prescriptions",)"
                R"("assessments"])")),
        {QStringLiteral("--ignore-close")});
    Album album(host, QStringLiteral("dashboard"));
    ASSERT_TRUE(host.waitForStack(dashboard)) << host.traceLines().join('\n').toStdString();
    EXPECT_TRUE(album.take());

    // The cards in the dashboard's own order, whatever order the host listed them in.
    const QStringList targets{"assessments", "prescriptions", "session-builder", "minis", "health-score"};
    for (int i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(targets[i].toStdString());
        const QString opened = dashboard + " > " + targets[i];
        ASSERT_TRUE(host.clickUntil(kCentreX, kFirstCardY + i * kCardPitch, [&] {
            return host.stack() == opened;
        })) << host.traceLines().join('\n').toStdString();
        if (targets[i] == QLatin1String("health-score")) {
            ASSERT_TRUE(waitUntil([&] {
                return requestLines(backend).contains(
                    QStringLiteral("GET /api/v1/body_segments/user_body_flags?user_id=e2e+user"));
            })) << requestLines(backend).join('\n').toStdString();
            EXPECT_TRUE(album.take());
            const QImage shortList(album.lastFile());
            // SEE ALL lengthens the list of flags in place: the page changes, and nothing is asked again.
            const int requests = static_cast<int>(requestLines(backend).size());
            ASSERT_TRUE(host.clickUntilViewChanges(kSeeAllX, kSeeAllY));
            EXPECT_TRUE(album.take(QStringLiteral("health-score-all-flags")));
            EXPECT_NE(QImage(album.lastFile()), shortList) << "SEE ALL changed nothing";
            EXPECT_EQ(requestLines(backend).size(), requests);
        } else {
            EXPECT_TRUE(album.take());
        }
        ASSERT_TRUE(host.clickUntil(kPageBackX, kPageBackY, [&] { return host.stack() == dashboard; }))
            << host.traceLines().join('\n').toStdString();
    }

    // Every page went on top of the dashboard and came off again, one at a time.
    QStringList expected{dashboard};
    for (const QString& target : targets)
        expected << dashboard + " > " + target << dashboard;
    QStringList navigations = host.stacks();
    navigations.removeAll(QStringLiteral("splash-page"));
    EXPECT_EQ(navigations, expected);

    // Close, then close again and Escape while the host (which stays open) has not closed the module: the
    // module leaves once, with one report.
    ASSERT_TRUE(leavesOnce(host, kCloseX, kCloseY)) << host.traceLines().join('\n').toStdString();
    QString report;
    ASSERT_TRUE(oneUsageReport(host, &report));
    EXPECT_EQ(report.toStdString(), usageReport(0, 0, 0, 0));
}
