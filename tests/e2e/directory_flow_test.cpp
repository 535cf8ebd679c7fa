// The directory, opened for a starting page the module does not know: both lists opened from it and closed
// again, one with the page's back button and one with the Escape key, then the module left from the
// directory, its first page.
#include "e2e_support.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <QRegularExpression>

using namespace plyx::testing;

namespace {

// Where the directory's cards and close button are in the 390 x 844 window.
constexpr int kAssessmentsCardY = 272;
constexpr int kPrescriptionsCardY = 608;
constexpr int kDirectoryCloseX = 362;
constexpr int kDirectoryCloseY = 28;

} // namespace

TEST(E2eDirectory, OpensBothListsAndComesBackThenLeavesWithNothingCounted) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kE2eKey));
    HostSession host(e2eConfiguration(backend, QStringLiteral("elsewhere")));
    Album album(host, QStringLiteral("directory"));
    ASSERT_TRUE(host.waitForStack(QStringLiteral("directory"))) << host.traceLines().join('\n').toStdString();
    EXPECT_TRUE(album.take());

    // The assessments list, drawn once its rows ask for their pictures, and closed with its back button.
    ASSERT_TRUE(host.clickUntil(kCentreX, kAssessmentsCardY, [&] {
        return host.stack() == QStringLiteral("directory > assessments");
    })) << host.traceLines().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return requestLines(backend).contains("GET /media/squat.jpg"); }))
        << requestLines(backend).join('\n').toStdString();
    EXPECT_TRUE(album.take());
    ASSERT_TRUE(host.clickUntil(kPageBackX, kPageBackY, [&] {
        return host.stack() == QStringLiteral("directory");
    })) << host.traceLines().join('\n').toStdString();

    // The prescriptions list, drawn once its cards ask for their pictures, and closed with Escape.
    ASSERT_TRUE(host.clickUntil(kCentreX, kPrescriptionsCardY, [&] {
        return host.stack() == QStringLiteral("directory > prescriptions");
    })) << host.traceLines().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return requestLines(backend).contains("GET /media/bridge.jpg"); }))
        << requestLines(backend).join('\n').toStdString();
    EXPECT_TRUE(album.take());
    ASSERT_TRUE(host.key(QStringLiteral("Escape")));
    ASSERT_TRUE(host.waitForStack(QStringLiteral("directory"))) << host.traceLines().join('\n').toStdString();
    EXPECT_TRUE(album.take());

    // Each list was asked for once, and nothing was posted.
    const QStringList api = requestLines(backend).filter(QStringLiteral("/api/"));
    EXPECT_EQ(api.filter(QStringLiteral("GET /api/v1/assessments_dimensions")).size(), 1)
        << api.join('\n').toStdString();
    EXPECT_EQ(api.filter(QStringLiteral("body_segment_exercises")).size(), 1) << api.join('\n').toStdString();
    EXPECT_TRUE(api.filter(QStringLiteral("POST ")).isEmpty()) << api.join('\n').toStdString();

    // The close button of the first page leaves the module with every counter at 0.
    ASSERT_TRUE(leaveThrough(host, kDirectoryCloseX, kDirectoryCloseY))
        << host.traceLines().join('\n').toStdString();
    QString report;
    ASSERT_TRUE(oneUsageReport(host, &report));
    EXPECT_EQ(report.toStdString(), usageReport(0, 0, 0, 0));
    EXPECT_EQ(host.traceLines().filter(QStringLiteral("platform: close")).size(), 1)
        << host.traceLines().join('\n').toStdString();
}
