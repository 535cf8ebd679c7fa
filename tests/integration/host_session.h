#pragma once

// The desktop host application run as a user runs it: its own process on the test's display, clicked from
// outside through the X server (xdotool), its trace and its standard output read as they come.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace plyx::testing {

class FixtureBackend;

// The fixture backend's requests so far, as "METHOD path?query" lines.
[[nodiscard]] QStringList requestLines(FixtureBackend& backend);

class HostSession {
public:
    // Starts the host with `--trace` and the configuration as its argument, with a media cache of its own
    // that starts empty, so every fetch shows in the backend's log, and `environment` added to its own.
    explicit HostSession(const QString& configuration, QStringList extraArguments = {},
                         const QProcessEnvironment& environment = {});
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Waits until a line of the trace (standard error) matches; false after `timeout`.
    bool waitForTrace(const QRegularExpression& pattern, int timeoutMs = 15000);
    // Waits until the host has exited; false after `timeout`.
    bool waitForExit(int timeoutMs = 15000);

    // A left click at window coordinates (the window is 390 x 844).
    bool click(int x, int y);

    [[nodiscard]] QStringList traceLines() const { return m_err.split('\n', Qt::SkipEmptyParts); }
    [[nodiscard]] QStringList outputLines() const { return m_out.split('\n', Qt::SkipEmptyParts); }
    [[nodiscard]] int exitCode() const { return m_process.exitCode(); }
    [[nodiscard]] bool running() const { return m_process.state() != QProcess::NotRunning; }

private:
    void drain();
    QString windowId();

    QTemporaryDir m_cacheHome;
    QProcess m_process;
    QString m_out;
    QString m_err;
    QString m_window;
};

} // namespace plyx::testing
