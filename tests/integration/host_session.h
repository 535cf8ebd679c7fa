#pragma once

// The desktop host application run as a user runs it: its own process on the test's display, clicked from
// outside through the X server (xdotool), its trace and its standard output read as they come.

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <string>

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

    // Sends one more configuration message, as a line on the host's standard input.
    bool send(const QString& configuration);
    // Waits until a line of the trace (standard error) matches; false after `timeout`.
    bool waitForTrace(const QRegularExpression& pattern, int timeoutMs = 15000);
    // Waits until the host has exited; false after `timeout`.
    bool waitForExit(int timeoutMs = 15000);

    // A left click at window coordinates (the window is 390 x 844); `count` clicks in quick succession.
    bool click(int x, int y, int count = 1);
    // Clicks at window coordinates until `done` holds, waiting up to `waitMs` after each click; false after
    // `attempts` clicks. For controls that take a tap only once their page has come in or loaded.
    bool clickUntil(int x, int y, const std::function<bool()>& done, int attempts = 5, int waitMs = 2500);
    // Turns the mouse wheel at window coordinates by `steps` notches, down the page for a positive count.
    bool scroll(int x, int y, int steps);
    // Presses a key (an X key name such as "Escape" or "Return") with the host's window focused.
    bool key(const QString& name);
    // Saves what the host's window shows, as the X server has it, to a PNG file.
    bool screenshot(const QString& file);
    // What the window shows now, or a null image when it cannot be taken.
    QImage view();
    // What the window shows once it has stopped changing (two views `intervalMs` apart alike); a null image
    // when it has not stopped after `timeoutMs`, as on a page with a playing video. With an `area`, only that
    // part of the window is compared (and given).
    QImage stillView(int timeoutMs = 15000, int intervalMs = 300, const QRect& area = {});
    // Whether the window's page has come to rest: drawn, slid in, its pictures faded in. Views 300 ms apart
    // are compared; a drawn page is at rest when two are alike, or when the changes of the last two pairs all
    // lie in a box well smaller than the window: a playing video, which never rests. False after `timeoutMs`.
    bool cameToRest(int timeoutMs = 15000);
    // Clicks at window coordinates, once the window is still, until it shows something else, then waits
    // until it is still again; a click that changes nothing within `waitMs` is repeated, up to `attempts`
    // clicks. For controls whose only effect is on screen (an answer chosen, a tile opened), which take a
    // tap only once they have come in. With an `area`, the click waits until the page has come to rest and
    // that part of the window stands still, and only that part is watched: on a page whose video plays, the
    // part where the tap shows (an answer chosen brings its confirm button up at the page's foot).
    bool clickUntilViewChanges(int x, int y, int attempts = 3, int waitMs = 5000, const QRect& area = {});
    // One click on a page at rest, its effect waited for however slowly the host draws: for a control a
    // second click would undo (a header that opens and closes its tile, an answer, a switch).
    bool clickOnce(int x, int y) { return clickUntilViewChanges(x, y, 1, 30000); }

    // The first capture of every trace line that `pattern` matches, in order.
    [[nodiscard]] QStringList traceCaptures(const QRegularExpression& pattern) const;
    // The route names of every navigation line of the trace, each bottom to top ("a > b"), oldest first.
    [[nodiscard]] QStringList stacks() const;
    // The route names of the last navigation line of the trace, bottom to top ("a > b"), or empty.
    [[nodiscard]] QString stack() const;
    // Waits until the last navigation line of the trace is `stack` ("a > b"); false after `timeout`.
    bool waitForStack(const QString& stack, int timeoutMs = 15000);

    // Takes in what the host has written so far (the waits above do it as they go).
    void readOutput();

    [[nodiscard]] QStringList traceLines() const { return m_err.split('\n', Qt::SkipEmptyParts); }
    [[nodiscard]] QStringList outputLines() const { return m_out.split('\n', Qt::SkipEmptyParts); }
    [[nodiscard]] int exitCode() const { return m_process.exitCode(); }
    [[nodiscard]] bool running() const { return m_process.state() != QProcess::NotRunning; }

private:
    QString windowId();

    QTemporaryDir m_cacheHome;
    QProcess m_process;
    QString m_out;
    QString m_err;
    QString m_window;
};

// How many colours a view shows, counting up to 8: a window that has drawn its page shows many, an empty or
// unpainted one a single colour.
[[nodiscard]] qsizetype coloursIn(const QImage& image);

// The workout player's screens as its debug log names them ("the player shows <kind>"), one per screen
// shown; the host must run with the "plyx.components" debug category on.
[[nodiscard]] QStringList shownScreens(const HostSession& host);

// How often a usage event was posted to the backend.
[[nodiscard]] int postedCount(FixtureBackend& backend, const std::string& name);

// The session builder's four questions in the window, with the fixture's data: each tile opened by its
// header, one answer chosen in it; the next tile's header then sits below the open tile.
struct SessionBuilderStep {
    const char* what;
    int headerY;
    int answerX;
    int answerY;
};
inline constexpr SessionBuilderStep kSessionBuilderSteps[] = {{"time", 148, 160, 286},      // "10 min"
                                                              {"equipment", 475, 257, 350}, // "Mat"
                                                              {"body-area", 535, 195, 622}, // "Core"
                                                              {"focus", 717, 187, 577}};    // "Mobility"

} // namespace plyx::testing
