// The movement health dashboard through the desktop host against the fixture backend: each of its five
// cards opens its page over the dashboard, the page's back button comes back to it, and its close button
// leaves the module with the counters.
#include "host_session.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

using plyx::testing::FixtureBackend;
using plyx::testing::HostSession;
using plyx::testing::waitUntil;

namespace {

constexpr auto kKey = "host-dashboard-key";
constexpr auto kDashboard = "movement-health-dashboard";

// Centres in the 390 x 844 window: the five cards with the default text theme, one under the other; the back
// button that every target page has at its top left; the dashboard's close button.
constexpr int kCardX = 195;
constexpr int kFirstCardY = 221;
constexpr int kCardPitch = 132;
constexpr int kBackX = 41;
constexpr int kBackY = 73;
constexpr int kCloseX = 356;
constexpr int kCloseY = 93;

// The route names of the newest navigation line of the trace, bottom to top, joined by " > ".
QString lastNavigation(HostSession& host) {
    static const QRegularExpression navigation(QStringLiteral("navigation: (.*)$"));
    host.waitForTrace(navigation, 0); // takes in what the host has written so far
    QString last;
    for (const QString& line : host.traceLines()) {
        const QRegularExpressionMatch match = navigation.match(line);
        if (match.hasMatch())
            last = match.captured(1);
    }
    return last;
}

// Clicks at (x, y) until the trace's newest navigation line is `stack`; a click that lands while a page is
// still coming in is taken by no one, so it is repeated.
bool clickUntil(HostSession& host, int x, int y, const QString& stack) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!host.click(x, y))
            return false;
        if (waitUntil([&] { return lastNavigation(host) == stack; }, 3000))
            return true;
    }
    return false;
}

} // namespace

TEST(HostDashboard, EachCardOpensItsPageAndBackReturnsToTheDashboard) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kKey));
    // The host lists the cards out of order, with a repeat and an unknown key: the dashboard shows all five
    // in its own order.
    HostSession host(
        QStringLiteral(R"({"apiKey":"%1","userId":"host user","apiBaseUrl":"%2","startingPage":"%3",)"
                       R"("dashboard_items":["health-score","minis","reports","session-builder","minis",)"
                       R"("prescriptions","assessments"]})")
            .arg(kKey, backend.baseUrl(), kDashboard));
    ASSERT_TRUE(waitUntil([&] { return lastNavigation(host) == kDashboard; }, 15000))
        << host.traceLines().join('\n').toStdString();

    const QString dashboard = QString::fromLatin1(kDashboard);
    const QStringList targets{"assessments", "prescriptions", "session-builder", "minis", "health-score"};
    for (int i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(targets[i].toStdString());
        ASSERT_TRUE(clickUntil(host, kCardX, kFirstCardY + i * kCardPitch, dashboard + " > " + targets[i]))
            << host.traceLines().join('\n').toStdString();
        ASSERT_TRUE(clickUntil(host, kBackX, kBackY, dashboard))
            << host.traceLines().join('\n').toStdString();
    }
    // Every page went on top of the dashboard and came off again, one at a time.
    QStringList expected{dashboard};
    for (const QString& target : targets)
        expected << dashboard + " > " + target << dashboard;
    QStringList navigations;
    static const QRegularExpression navigation(QStringLiteral("navigation: (.*)$"));
    for (const QString& line : host.traceLines()) {
        const QRegularExpressionMatch match = navigation.match(line);
        if (match.hasMatch() && match.captured(1) != QLatin1String("splash-page"))
            navigations.append(match.captured(1));
    }
    EXPECT_EQ(navigations, expected);

    for (int attempt = 0; attempt < 5 && host.running(); ++attempt) {
        ASSERT_TRUE(host.click(kCloseX, kCloseY));
        host.waitForExit(2500);
    }
    ASSERT_TRUE(host.waitForExit()) << host.traceLines().join('\n').toStdString();
    EXPECT_EQ(host.exitCode(), 0);
    EXPECT_EQ(host.outputLines(),
              QStringList{R"({"assessmentsStarted":0,"assessmentsSubmitted":0,"exercisesViewed":0,)"
                          R"("workoutsStarted":0,"workoutsCompleted":0})"});
}
