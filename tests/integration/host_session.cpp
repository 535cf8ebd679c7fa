#include "host_session.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <cstdlib>

namespace plyx::testing {

namespace {

QString runTool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(10000))
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

} // namespace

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
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { drain(); });
    QObject::connect(&m_process, &QProcess::readyReadStandardError, [this] { drain(); });
    extraArguments.prepend(QStringLiteral("--trace"));
    extraArguments.append(configuration);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_cacheHome.path());
    environment.insert(extraEnvironment);
    m_process.setProcessEnvironment(environment);
    m_process.start(QStringLiteral(PLYX_HOST_BINARY), extraArguments);
    m_process.waitForStarted(10000);
}

HostSession::~HostSession() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void HostSession::drain() {
    m_out += QString::fromUtf8(m_process.readAllStandardOutput());
    m_err += QString::fromUtf8(m_process.readAllStandardError());
}

bool HostSession::waitForTrace(const QRegularExpression& pattern, int timeoutMs) {
    return waitUntil(
        [&] {
            drain();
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
    drain();
    return ended;
}

QString HostSession::windowId() {
    if (m_window.isEmpty()) {
        const QStringList windows = runTool({QStringLiteral("search"), QStringLiteral("--sync"),
                                             QStringLiteral("--pid"), QString::number(m_process.processId())})
                                        .split('\n', Qt::SkipEmptyParts);
        if (!windows.isEmpty())
            m_window = windows.last();
    }
    return m_window;
}

bool HostSession::click(int x, int y) {
    const QString window = windowId();
    if (window.isEmpty())
        return false;
    QProcess tool;
    tool.start(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
                QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

} // namespace plyx::testing

namespace plyx::testing {

bool HostSession::clickUntil(int x, int y, const std::function<bool()>& done, int attempts, int waitMs) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (!click(x, y))
            return false;
        if (waitUntil(
                [&] {
                    drain();
                    return done();
                },
                waitMs))
            return true;
    }
    return false;
}

bool HostSession::scroll(int x, int y, int steps) {
    const QString window = windowId();
    if (window.isEmpty())
        return false;
    QProcess tool;
    tool.start(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
                QString::number(y), QStringLiteral("click"), QStringLiteral("--repeat"),
                QString::number(std::abs(steps)), QStringLiteral("--delay"), QStringLiteral("50"),
                steps > 0 ? QStringLiteral("5") : QStringLiteral("4")});
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

bool HostSession::key(const QString& name) {
    const QString window = windowId();
    if (window.isEmpty())
        return false;
    // Focus is given directly: the test's display runs no window manager that could activate the window.
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window,
                                           QStringLiteral("key"), name});
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

bool HostSession::screenshot(const QString& file) {
    const QString window = windowId();
    if (window.isEmpty())
        return false;
    QProcess tool;
    tool.start(QStringLiteral("import"),
               {QStringLiteral("-silent"), QStringLiteral("-window"), window, file});
    return tool.waitForFinished(20000) && tool.exitCode() == 0;
}

QString HostSession::stack() const {
    static const QRegularExpression navigation(QStringLiteral("navigation: (.*)$"));
    const QStringList lines = traceLines();
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QRegularExpressionMatch match = navigation.match(*line);
        if (match.hasMatch())
            return match.captured(1);
    }
    return {};
}

bool HostSession::waitForStack(const QString& expected, int timeoutMs) {
    return waitUntil(
        [&] {
            drain();
            return stack() == expected;
        },
        timeoutMs);
}

} // namespace plyx::testing
