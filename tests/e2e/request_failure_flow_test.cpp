// A first page whose request never answers, once for each backend client: the assessments list (the first
// client) and "Your Sessions" (the second client). The request gives up after its 30 s transfer time-out,
// the host lives on, the page shows the shared error page, the failure leaves one warning that names the
// method, the path and the time-out, and "GO BACK" leaves the module with its usage report.
#include "e2e_support.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <QColor>
#include <QImage>
#include <QRegularExpression>

#include <cstdlib>

using namespace plyx::testing;

namespace {

// Where the error page's parts are in the 390 x 844 window: its tinted header, its text and "GO BACK".
constexpr int kHeaderY = 100;
constexpr int kTextTop = 212;
constexpr int kTextBottom = 246;
constexpr int kGoBackY = 313;
constexpr int kButtonEdgeX = 80; // on the button, left of its text

bool near(QRgb pixel, int red, int green, int blue, int tolerance) {
    return std::abs(qRed(pixel) - red) <= tolerance && std::abs(qGreen(pixel) - green) <= tolerance &&
           std::abs(qBlue(pixel) - blue) <= tolerance;
}

// The error page as it is drawn: the header tinted with its 10 % red over white, dark text on the white card
// where "Something went wrong." stands, and the primary colour (#3E66B9) of the "GO BACK" button.
::testing::AssertionResult showsErrorPage(const QImage& view) {
    if (view.isNull())
        return ::testing::AssertionFailure() << "no view";
    const QRgb header = view.pixel(kCentreX, kHeaderY);
    const QRgb button = view.pixel(kButtonEdgeX, kGoBackY);
    int darkText = 0;
    for (int y = kTextTop; y <= kTextBottom; ++y) {
        for (int x = 80; x < 310; ++x)
            darkText += qRed(view.pixel(x, y)) < 100 ? 1 : 0;
    }
    if (!near(header, 253, 238, 236, 6) || !near(button, 62, 102, 185, 12) || darkText < 200)
        return ::testing::AssertionFailure()
               << "header " << QColor(header).name().toStdString() << ", button "
               << QColor(button).name().toStdString() << ", " << darkText << " dark text pixels";
    return ::testing::AssertionSuccess();
}

void neverAnswered(const QString& page, const QString& path, const QString& flow) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kE2eKey));
    // Longer than the transport's 30 s.
    backend.setFault({{"method", "GET"}, {"path", path.toStdString()}, {"delay_ms", 45000}});
    HostSession host(e2eConfiguration(backend, page));
    Album album(host, flow);
    ASSERT_TRUE(host.waitForStack(page)) << host.traceLines().join('\n').toStdString();

    const QRegularExpression failed(QStringLiteral("^plyx\\.api: GET %1 failed after \\d+ ms: "
                                                   "transfer time-out \\(30000 ms\\)$")
                                        .arg(QRegularExpression::escape(path)));
    ASSERT_TRUE(host.waitForTrace(failed, 45000)) << host.traceLines().join('\n').toStdString();
    // The page turns to its error view once the failure has gone through its holders, which takes a moment
    // on a slow (sanitised) build.
    EXPECT_TRUE(waitUntil([&] { return bool(showsErrorPage(host.view())); }, 15000));
    ASSERT_TRUE(album.take(QStringLiteral("error")));
    EXPECT_TRUE(showsErrorPage(QImage(album.lastFile()))) << album.lastFile().toStdString();
    ASSERT_TRUE(host.running());

    // One warning for the one failed request, naming its path and nothing of the address or the query.
    const QStringList trace = host.traceLines();
    EXPECT_EQ(trace.filter(failed).size(), 1) << trace.join('\n').toStdString();
    EXPECT_EQ(trace.filter(path).size(), 1) << trace.join('\n').toStdString();
    for (const QString& secret : {QString::fromLatin1(kE2eKey), backend.baseUrl(), QStringLiteral("user_id"),
                                  QStringLiteral("e2e+user")})
        EXPECT_FALSE(trace.join('\n').contains(secret)) << secret.toStdString();

    // "GO BACK" on the first page leaves the module, with nothing counted.
    ASSERT_TRUE(leaveThrough(host, kCentreX, kGoBackY)) << host.traceLines().join('\n').toStdString();
    QString report;
    ASSERT_TRUE(oneUsageReport(host, &report));
    EXPECT_EQ(report.toStdString(), usageReport(0, 0, 0, 0));
}

} // namespace

TEST(E2eRequestFailure, AssessmentsListThatNeverAnswersShowsTheErrorPageAndGoBackLeaves) {
    neverAnswered(QStringLiteral("assessments"), QStringLiteral("/api/v1/assessments"),
                  QStringLiteral("request_failure_assessments"));
}

TEST(E2eRequestFailure, SessionsListThatNeverAnswersShowsTheErrorPageAndGoBackLeaves) {
    neverAnswered(QStringLiteral("minis"), QStringLiteral("/api/v1/workout_templates/list"),
                  QStringLiteral("request_failure_minis"));
}
