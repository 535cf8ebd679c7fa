/*
 * Helpers that the end-to-end flows share: they build the host's configuration, save checked
 * screenshots into a folder per flow, read what the fixture backend received or what the host
 * printed, and drive the host out through a close control. They work on a HostSession and a
 * FixtureBackend owned by the test. An Album keeps a reference to its session, so the session must
 * outlive it.
 */
#include "e2e_support.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <QDir>
#include <QImage>
#include <QRegularExpression>

namespace plyx::testing {

QString e2eConfiguration(const FixtureBackend& backend, const QString& startingPage, const QString& extra) {
    // `extra` goes right before the closing brace, so it must start with a comma: `,"reliefId":4`
    // gives `..."startingPage":"relief","reliefId":4}`.
    return QStringLiteral(R"({"apiKey":"%1","userId":"%2","apiBaseUrl":"%3","startingPage":"%4"%5})")
        .arg(kE2eKey, kE2eUser, backend.baseUrl(), startingPage, extra);
}

Album::Album(HostSession& host, const QString& flow)
    : m_host(host)
    , m_folder(QStringLiteral(PLYX_E2E_SCREENSHOT_DIR) + '/' + flow) {
    // Emptying and recreating the folder leaves only this run's screenshots in it.
    QDir(m_folder).removeRecursively();
    QDir().mkpath(m_folder);
}

::testing::AssertionResult Album::take(const QString& name) {
    // A page slides in, and its pictures fade in, after the navigation line or the request that a test waits
    // for.
    if (!m_host.cameToRest())
        return ::testing::AssertionFailure() << "the window never came to rest";
    QString label = name;
    // With no name given, the label is the last page on the stack, so "dashboard > health-score"
    // gives "health-score".
    if (label.isEmpty())
        label = m_host.stack().section(QStringLiteral(" > "), -1);
    // The counter goes up before the save, so files start at 01 and are zero-padded to two digits,
    // as in "03_minis.png". A failed save still uses up its number.
    ++m_taken;
    const QString file =
        QStringLiteral("%1/%2_%3.png").arg(m_folder).arg(m_taken, 2, 10, QLatin1Char('0')).arg(label);
    if (!m_host.screenshot(file))
        return ::testing::AssertionFailure() << "could not save " << file.toStdString();
    // Set before the checks below, so lastFile names the file even when it turns out unreadable or
    // blank.
    m_lastFile = file;
    const QImage image(file);
    if (image.isNull())
        return ::testing::AssertionFailure() << "cannot read " << file.toStdString();
    if (const qsizetype colours = coloursIn(image); colours < 8)
        return ::testing::AssertionFailure() << file.toStdString() << " shows " << colours << " colours";
    return ::testing::AssertionSuccess();
}

QStringList postedBodies(FixtureBackend& backend, const std::string& path) {
    QStringList bodies;
    for (const auto& request : backend.requests()) {
        // A body that arrives as JSON rather than text is dumped to a string, so callers compare
        // strings either way.
        if (request["method"] == "POST" && request["path"] == path)
            bodies.append(QString::fromStdString(
                request["body"].is_string() ? request["body"].get<std::string>() : request["body"].dump()));
    }
    return bodies;
}

::testing::AssertionResult oneUsageReport(const HostSession& host, QString* report) {
    const QStringList lines = host.outputLines();
    // No report and several reports both fail, and the count goes into the message.
    if (lines.size() != 1)
        return ::testing::AssertionFailure() << lines.size() << " usage reports:\n"
                                             << lines.join('\n').toStdString();
    *report = lines.first();
    return ::testing::AssertionSuccess();
}

std::string usageReport(int assessmentsStarted, int assessmentsSubmitted, int workoutsStarted,
                        int workoutsCompleted) {
    return QStringLiteral(R"({"assessmentsStarted":%1,"assessmentsSubmitted":%2,"exercisesViewed":0,)"
                          R"("workoutsStarted":%3,"workoutsCompleted":%4})")
        .arg(assessmentsStarted)
        .arg(assessmentsSubmitted)
        .arg(workoutsStarted)
        .arg(workoutsCompleted)
        .toStdString();
}

bool leaveThrough(HostSession& host, int x, int y) {
    // Makes at most six taps and stops as soon as the host is no longer running. Each tap waits up
    // to 2500 ms for an exit, and a tap that cannot be made fails at once.
    for (int attempt = 0; attempt < 6 && host.running(); ++attempt) {
        if (!host.click(x, y))
            return false;
        host.waitForExit(2500);
    }
    // The exit must still come, with code 0.
    return host.waitForExit() && host.exitCode() == 0;
}

::testing::AssertionResult leavesOnce(HostSession& host, int x, int y) {
    // Anchored at the line end, so it matches only trace lines that end in "platform: close".
    static const QRegularExpression close(QStringLiteral("(platform: close)$"));
    for (int attempt = 0; attempt < 6 && host.traceCaptures(close).isEmpty(); ++attempt) {
        if (!host.click(x, y))
            return ::testing::AssertionFailure() << "could not click";
        host.waitForTrace(close, 2500);
    }
    if (host.traceCaptures(close).isEmpty())
        return ::testing::AssertionFailure() << "the module never asked to close";
    if (!host.click(x, y) || !host.key(QStringLiteral("Escape")))
        return ::testing::AssertionFailure() << "could not tap again";
    // Whatever the tap and the key did has been drawn once the window stands still.
    if (host.stillView().isNull())
        return ::testing::AssertionFailure() << "the window never stood still";
    host.readOutput();
    if (!host.running())
        return ::testing::AssertionFailure() << "the host did not stay open";
    // The extra tap and Escape must not have made the module ask to close a second time.
    const auto asked = host.traceCaptures(close).size();
    if (asked != 1)
        return ::testing::AssertionFailure() << "the module asked to close " << asked << " times";
    return ::testing::AssertionSuccess();
}

} // namespace plyx::testing
