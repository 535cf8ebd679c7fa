/*
 * Runs the desktop host as a child process for the integration tests and reads and drives it from
 * outside. The constructor starts it with `--trace` and a cache directory of its own, and
 * readOutput adds whatever the host has written to two buffers, which the trace queries split into
 * lines. The waits poll through waitUntil and call readOutput on each turn, so they see new lines
 * as they come. Clicks, keys and the wheel go to the window through xdotool, which finds the
 * window by the process id once. Screenshots are saved in the cache directory and compared to tell
 * when the page has stopped changing.
 */
#include "host_session.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <QElapsedTimer>
#include <QSet>

#include <algorithm>

#include <cstdlib>
#include <utility>

namespace plyx::testing {

namespace {

// Runs a command-line tool to its end; false when it could not start, took longer than `timeoutMs` or failed.
bool runTool(const QString& program, const QStringList& arguments, QString* output = nullptr,
             int timeoutMs = 10000) {
    QProcess tool;
    tool.start(program, arguments);
    // A tool that did not start, timed out, crashed or exited nonzero all count as failure, and
    // `output` is then left untouched.
    if (!tool.waitForFinished(timeoutMs) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return false;
    if (output)
        *output = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    return true;
}

const QString kXdotool = QStringLiteral("xdotool");

} // namespace

// Method and path are joined by a space, and the query follows a '?' only when it is a non-empty
// string, so a missing or null query adds nothing.
QStringList requestLines(FixtureBackend& backend) {
    QStringList lines;
    for (const auto& request : backend.requests()) {
        QString line = QString::fromStdString(request["method"].get<std::string>() + " " +
                                              request["path"].get<std::string>());
        const std::string query = request["query"].is_string() ? request["query"].get<std::string>() : "";
        if (!query.empty())
            line += '?' + QString::fromStdString(query);
        lines.append(line);
    }
    return lines;
}

HostSession::HostSession(const QString& configuration, QStringList extraArguments,
                         const QProcessEnvironment& extraEnvironment) {
    // Output is also taken in as it arrives, between the explicit readOutput calls that the waits
    // make.
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readOutput(); });
    QObject::connect(&m_process, &QProcess::readyReadStandardError, [this] { readOutput(); });
    // The host sees `--trace`, then the caller's arguments, then the configuration as the last
    // argument.
    extraArguments.prepend(QStringLiteral("--trace"));
    extraArguments.append(configuration);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_cacheHome.path());
    // This is inserted after the cache directory, so the caller's environment can override
    // XDG_CACHE_HOME too.
    environment.insert(extraEnvironment);
    m_process.setProcessEnvironment(environment);
    m_process.start(QStringLiteral(PLYX_HOST_BINARY), extraArguments);
    m_process.waitForStarted(10000);
}

HostSession::~HostSession() {
    // The host is killed only while it still runs, and the wait lets it end before m_process is
    // destroyed.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool HostSession::send(const QString& configuration) {
    // Each message is one line. It succeeds only if the whole line is queued and written within 5
    // s.
    const QByteArray line = configuration.toUtf8() + '\n';
    return m_process.write(line) == line.size() && m_process.waitForBytesWritten(5000);
}

void HostSession::readOutput() {
    m_out += QString::fromUtf8(m_process.readAllStandardOutput());
    m_err += QString::fromUtf8(m_process.readAllStandardError());
}

bool HostSession::waitForTrace(const QRegularExpression& pattern, int timeoutMs) {
    return waitUntil(
        [&] {
            readOutput();
            for (const QString& line : traceLines()) {
                if (pattern.match(line).hasMatch())
                    return true;
            }
            return false;
        },
        timeoutMs);
}

bool HostSession::waitForExit(int timeoutMs) {
    const bool ended = waitUntil([&] { return m_process.state() == QProcess::NotRunning; }, timeoutMs);
    // This takes in what the host wrote last, including output from just before it exited.
    readOutput();
    return ended;
}

QString HostSession::windowId() {
    // The id is looked up once and then kept. `--sync` makes xdotool wait for a window of that
    // process, and the last one listed is used. When none is found, the id stays empty and the
    // next call searches again.
    if (m_window.isEmpty()) {
        QString found;
        runTool(kXdotool,
                {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--pid"),
                 QString::number(m_process.processId())},
                &found);
        const QStringList windows = found.split('\n', Qt::SkipEmptyParts);
        if (!windows.isEmpty())
            m_window = windows.last();
    }
    return m_window;
}

bool HostSession::click(int x, int y, int count) {
    const QString window = windowId();
    return !window.isEmpty() &&
           runTool(kXdotool, {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                              QString::number(x), QString::number(y), QStringLiteral("click"),
                              QStringLiteral("--repeat"), QString::number(count), QStringLiteral("1")});
}

bool HostSession::clickUntil(int x, int y, const std::function<bool()>& done, int attempts, int waitMs) {
    // A failed click ends at once. With the defaults of 5 attempts and 2500 ms, this waits at most
    // about 12.5 s besides the clicks themselves.
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (!click(x, y))
            return false;
        if (waitUntil(
                [&] {
                    readOutput();
                    return done();
                },
                waitMs))
            return true;
    }
    return false;
}

bool HostSession::scroll(int x, int y, int steps) {
    const QString window = windowId();
    return !window.isEmpty() &&
           runTool(kXdotool,
                   {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
                    QString::number(y), QStringLiteral("click"), QStringLiteral("--repeat"),
                    QString::number(std::abs(steps)), QStringLiteral("--delay"), QStringLiteral("50"),
                    steps > 0 ? QStringLiteral("5") : QStringLiteral("4")});
}

bool HostSession::key(const QString& name) {
    const QString window = windowId();
    // Focus is given directly: the test's display runs no window manager that could activate the window.
    return !window.isEmpty() && runTool(kXdotool, {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                                   window, QStringLiteral("key"), name});
}

bool HostSession::screenshot(const QString& file) {
    const QString window = windowId();
    return !window.isEmpty() &&
           runTool(QStringLiteral("import"),
                   {QStringLiteral("-silent"), QStringLiteral("-window"), window, file}, nullptr, 20000);
}

QImage HostSession::view() {
    // Every view overwrites the same file in the host's cache directory.
    const QString file = m_cacheHome.filePath(QStringLiteral("view.png"));
    return screenshot(file) ? QImage(file) : QImage();
}

namespace {

QImage partOf(const QImage& view, const QRect& area) {
    // A null area gives the whole view, and a null view is returned unchanged.
    return view.isNull() || area.isNull() ? view : view.copy(area);
}

// The box of the pixels in which two views of one size differ; null when they are alike.
QRect changedBox(const QImage& a, const QImage& b) {
    // The box starts inverted, so `right` stays -1 when no pixel differs. Both images must be the
    // same size. Differences at (3,5) and (10,2) give the corners (3,2) and (10,5), a box of 8 x
    // 4.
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

} // namespace

qsizetype coloursIn(const QImage& image) {
    QSet<QRgb> colours;
    // Only every 7th pixel of every 7th row is sampled, and counting stops at 8, so the result is
    // 0 to 8, and 0 for a null image.
    for (int y = 0; y < image.height() && colours.size() < 8; y += 7) {
        for (int x = 0; x < image.width() && colours.size() < 8; x += 7)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

bool HostSession::cameToRest(int timeoutMs) {
    QElapsedTimer elapsed;
    elapsed.start();
    // RGB32 lets changedBox read each scan line as QRgb values.
    QImage previous = view().convertToFormat(QImage::Format_RGB32);
    QRect lastChange;
    while (elapsed.elapsed() < timeoutMs) {
        settle(300); // the pace of the views compared, not a wait before a check
        const QImage now = view().convertToFormat(QImage::Format_RGB32);
        // A missing, resized or nearly blank view counts as not yet drawn. It becomes the new
        // baseline, and the change history starts again.
        if (now.isNull() || now.size() != previous.size() || coloursIn(now) < 8) {
            previous = now;
            lastChange = {};
            continue;
        }
        const QRect change = changedBox(previous, now);
        if (change.isNull())
            return true;
        if (!lastChange.isNull()) {
            const QRect both = change.united(lastChange);
            // The union must cover less than 60% of the window, compared in integers. For a 390 x
            // 844 window (329160 px), a 300 x 600 union gives 1800000 < 1974960, so the page is at
            // rest.
            if (qint64(both.width()) * both.height() * 10 < qint64(now.width()) * now.height() * 6)
                return true;
        }
        lastChange = change;
        previous = now;
    }
    return false;
}

QImage HostSession::stillView(int timeoutMs, int intervalMs, const QRect& area) {
    QImage last;
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < timeoutMs) {
        QImage now = partOf(view(), area);
        // `last` starts null, so at least two views are taken before one can be returned.
        if (!now.isNull() && now == last)
            return now;
        last = std::move(now);
        settle(intervalMs); // the pace of the views compared, not a wait before a check
    }
    return {};
}

bool HostSession::clickUntilViewChanges(int x, int y, int attempts, int waitMs, const QRect& area) {
    // With an area, the whole page must first come to rest, and only then is that area watched for
    // stillness.
    if (!area.isNull() && !cameToRest())
        return false;
    const QImage before = stillView(15000, 300, area);
    if (before.isNull())
        return false;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (!click(x, y))
            return false;
        // A slow host may take a while to draw what the click did, so only a click that has changed nothing
        // for a long time is taken as lost; one more click on a control that toggles would undo it.
        if (waitUntil(
                [&] {
                    const QImage now = partOf(view(), area);
                    return !now.isNull() && now != before;
                },
                waitMs))
            return !stillView(15000, 300, area).isNull();
    }
    return false;
}

QStringList HostSession::traceCaptures(const QRegularExpression& pattern) const {
    QStringList captures;
    for (const QString& line : traceLines()) {
        const QRegularExpressionMatch match = pattern.match(line);
        if (match.hasMatch())
            captures.append(match.captured(1));
    }
    return captures;
}

QStringList HostSession::stacks() const {
    // The stack is everything after "navigation: " on a line.
    static const QRegularExpression navigation(QStringLiteral("navigation: (.*)$"));
    return traceCaptures(navigation);
}

QString HostSession::stack() const {
    const QStringList all = stacks();
    return all.isEmpty() ? QString() : all.last();
}

bool HostSession::waitForStack(const QString& expected, int timeoutMs) {
    return waitUntil(
        [&] {
            // stack() reads only the buffered trace, so new output is taken in on each poll.
            readOutput();
            return stack() == expected;
        },
        timeoutMs);
}

QStringList shownScreens(const HostSession& host) {
    static const QRegularExpression shows(QStringLiteral("the player shows (\\w+)"));
    return host.traceCaptures(shows);
}

int postedCount(FixtureBackend& backend, const std::string& name) {
    int count = 0;
    for (const auto& event : backend.postedEvents()) {
        // Events without a "name" field are skipped rather than compared.
        if (event.contains("name") && event["name"] == name)
            ++count;
    }
    return count;
}

} // namespace plyx::testing
