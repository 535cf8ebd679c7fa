#include "e2e_support.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace plyx::testing {

QString e2eConfiguration(const FixtureBackend& backend, const QString& startingPage, const QString& extra) {
    return QStringLiteral(R"({"apiKey":"%1","userId":"%2","apiBaseUrl":"%3","startingPage":"%4"%5})")
        .arg(kE2eKey, kE2eUser, backend.baseUrl(), startingPage, extra);
}

namespace {

// The box of the pixels in which two views of one size differ; null when they are alike.
QRect changedBox(const QImage& a, const QImage& b) {
    int left = a.width(), top = a.height(), right = -1, bottom = -1;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (rowA[x] != rowB[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// How many colours a view shows, counting up to 8: a window that has drawn its page shows many, an empty or
// unpainted one a single colour.
qsizetype coloursOf(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 8; y += 7) {
        for (int x = 0; x < image.width() && colours.size() < 8; x += 7)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

// Whether the window's page has come to rest: drawn, slid in, its pictures faded in. Views 300 ms apart are
// compared; a drawn page is at rest when two are alike, or when the changes of the last two pairs all lie in
// a box well smaller than the window: a playing video, which never rests. False after `timeoutMs`.
bool cameToRest(HostSession& host, int timeoutMs = 15000) {
    QElapsedTimer elapsed;
    elapsed.start();
    QImage previous = host.view().convertToFormat(QImage::Format_RGB32);
    QRect lastChange;
    while (elapsed.elapsed() < timeoutMs) {
        settle(300); // the pace of the views compared, not a wait before a check
        const QImage now = host.view().convertToFormat(QImage::Format_RGB32);
        if (now.isNull() || now.size() != previous.size() || coloursOf(now) < 8) {
            previous = now;
            lastChange = {};
            continue;
        }
        const QRect change = changedBox(previous, now);
        if (change.isNull())
            return true;
        if (!lastChange.isNull()) {
            const QRect both = change.united(lastChange);
            if (qint64(both.width()) * both.height() * 10 < qint64(now.width()) * now.height() * 6)
                return true;
        }
        lastChange = change;
        previous = now;
    }
    return false;
}

} // namespace

Album::Album(HostSession& host, const QString& flow)
    : m_host(host)
    , m_folder(QStringLiteral(PLYX_E2E_SCREENSHOT_DIR) + '/' + flow) {
    QDir(m_folder).removeRecursively();
    QDir().mkpath(m_folder);
}

::testing::AssertionResult Album::take(const QString& name) {
    // A page slides in, and its pictures fade in, after the navigation line or the request that a test waits
    // for.
    if (!cameToRest(m_host))
        return ::testing::AssertionFailure() << "the window never came to rest";
    QString label = name;
    if (label.isEmpty())
        label = m_host.stack().section(QStringLiteral(" > "), -1);
    ++m_taken;
    const QString file =
        QStringLiteral("%1/%2_%3.png").arg(m_folder).arg(m_taken, 2, 10, QLatin1Char('0')).arg(label);
    if (!m_host.screenshot(file))
        return ::testing::AssertionFailure() << "could not save " << file.toStdString();
    m_lastFile = file;
    const QImage image(file);
    if (image.isNull())
        return ::testing::AssertionFailure() << "cannot read " << file.toStdString();
    if (const qsizetype colours = coloursOf(image); colours < 8)
        return ::testing::AssertionFailure() << file.toStdString() << " shows " << colours << " colours";
    return ::testing::AssertionSuccess();
}

QStringList postedBodies(FixtureBackend& backend, const std::string& path) {
    QStringList bodies;
    for (const auto& request : backend.requests()) {
        if (request["method"] == "POST" && request["path"] == path)
            bodies.append(QString::fromStdString(
                request["body"].is_string() ? request["body"].get<std::string>() : request["body"].dump()));
    }
    return bodies;
}

::testing::AssertionResult oneUsageReport(const HostSession& host, QString* report) {
    const QStringList lines = host.outputLines();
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
    for (int attempt = 0; attempt < 6 && host.running(); ++attempt) {
        if (!host.click(x, y))
            return false;
        host.waitForExit(2500);
    }
    return host.waitForExit() && host.exitCode() == 0;
}

::testing::AssertionResult leavesOnce(HostSession& host, int x, int y) {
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
    const auto asked = host.traceCaptures(close).size();
    if (asked != 1)
        return ::testing::AssertionFailure() << "the module asked to close " << asked << " times";
    return ::testing::AssertionSuccess();
}

} // namespace plyx::testing
