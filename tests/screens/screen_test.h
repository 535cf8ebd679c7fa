#pragma once

#include <plyx/testing/module_context.h>
#include <plyx/testing/module_drivers.h>

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

namespace plyx::testing {

class FixtureBackend;

// What a screen test drives and reads, as the QML singleton `ScreenTest` (import Plyx.Testing): the module's
// frame (MyApp) in a window of its own on a fresh state container, the host's side of the channel, the
// fixture backend on 127.0.0.1, and the driven clock, fixed waits, audio backend and lifecycle state that the
// container's holders are overridden with. Failures are thrown as JavaScript errors.
class ScreenTest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The fixture backend, "http://127.0.0.1:PORT", and the API key it wants.
    Q_PROPERTY(QString baseUrl READ baseUrl CONSTANT)
    Q_PROPERTY(QString apiKey READ apiKey CONSTANT)
    // A second fixture backend, for another user's configuration: its address (it starts on first use) and
    // the API key it wants, which the first one refuses.
    Q_PROPERTY(QString otherBaseUrl READ otherBaseUrl CONSTANT)
    Q_PROPERTY(QString otherApiKey READ otherApiKey CONSTANT)
    // Where the tests save their screenshots.
    Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)
    // The module's window while it is open.
    Q_PROPERTY(QQuickWindow* window READ window NOTIFY windowChanged)
    // Route names of the navigation stack, bottom to top.
    Q_PROPERTY(QStringList stack READ stack NOTIFY stackChanged)
    // What the host received with "receiveResult", in order, and how often it was asked to close the module.
    Q_PROPERTY(QStringList hostResults READ hostResults NOTIFY hostChanged)
    Q_PROPERTY(int closeRequests READ closeRequests NOTIFY hostChanged)
    // Everything the host saw, in order: "result <text>" and "close".
    Q_PROPERTY(QStringList hostLog READ hostLog NOTIFY hostChanged)
    // The driven count-down clock's time, in milliseconds since the suite started.
    Q_PROPERTY(double clockMs READ clockMs NOTIFY clockChanged)
    // What the module's audio backends were asked since the module was opened (see ModuleDrivers).
    Q_PROPERTY(QStringList audioLog READ audioLog NOTIFY audioChanged)
public:
    ScreenTest(ModuleContext& context, ModuleDrivers& drivers, FixtureBackend& backend, QString apiKey);
    ~ScreenTest() override;

    // The instance of the engine's context.
    static ScreenTest* create(QQmlEngine* engine, QJSEngine*);

    [[nodiscard]] QString baseUrl() const;
    [[nodiscard]] static QString screenshotDir() { return QStringLiteral(PLYX_SCREENSHOT_DIR); }
    [[nodiscard]] QString apiKey() const { return m_apiKey; }
    [[nodiscard]] QString otherBaseUrl();
    [[nodiscard]] static QString otherApiKey() { return QStringLiteral("screen-test-other-key"); }
    [[nodiscard]] QQuickWindow* window() const { return m_window; }
    [[nodiscard]] QStringList stack() const;
    [[nodiscard]] QStringList hostResults() const { return m_context.host().results(); }
    [[nodiscard]] int closeRequests() const { return m_context.host().closeRequests(); }
    [[nodiscard]] QStringList hostLog() const { return m_context.host().log(); }
    [[nodiscard]] double clockMs() const;
    [[nodiscard]] QStringList audioLog() const { return m_drivers.audioLog(); }

    // Starts the module afresh: a new container, the host's and the backend's memory cleared (faults too),
    // and the frame opened; returns once the frame shows its first page.
    Q_INVOKABLE void openModule();
    // Closes the module's window; returns once it and its pages are gone.
    Q_INVOKABLE void closeModule();
    // Sends "getResult" with `configuration` (an object, sent as its JSON text, or a text, sent as it is)
    // and waits for the reply: {"ok", "code", "message"}.
    Q_INVOKABLE QVariantMap configure(const QJSValue& configuration);
    // Presses and releases `key` (a Qt.Key_ value) in the module's window.
    Q_INVOKABLE void pressKey(int key);
    // The item or object with this object name in the module's window (pages and popups included), or null.
    Q_INVOKABLE QObject* find(const QString& objectName) const;

    // The backend's controls: a fault {"method", "path", "status", "body", "content_type", "delay_ms"} (see
    // fixture_backend.h), and what it received since the module was opened: requests as
    // {"method", "path", "query", "authorization_ok", "content_type", "body"}, posted usage events.
    Q_INVOKABLE void setFault(const QVariantMap& fault);
    Q_INVOKABLE void clearFaults();
    Q_INVOKABLE QVariantList requests();
    Q_INVOKABLE QVariantList events();
    // From now on the backend authorises only requests with `apiKey`, as one does that has replaced its key
    // (a request it received before keeps its verdict); openModule takes the start key again.
    Q_INVOKABLE void setBackendKey(const QString& apiKey);
    // The same of the second backend.
    Q_INVOKABLE void setOtherFault(const QVariantMap& fault);
    Q_INVOKABLE void setOtherBackendKey(const QString& apiKey);
    Q_INVOKABLE QVariantList otherRequests();
    Q_INVOKABLE QVariantList otherEvents();
    // Requests of either backend client sent and not yet answered.
    Q_INVOKABLE int requestsInFlight() const;
    // Runs the event loop until every request sent so far has been answered and dealt with, and what that
    // queued has run without sending another: the wait before a check that a late answer did nothing. False
    // after 10 s.
    Q_INVOKABLE bool requestsEnded();
    // Runs the event loop until the work queued so far (queued calls, zero timers, deferred deletions) has
    // run: what the module does "on the next pass of the event loop". False after 10 s.
    Q_INVOKABLE bool runQueuedWork();

    // The driven clock of every count-down: moves it by `ms`, running each wake-up on the way; and the
    // number of wake-ups still pending.
    Q_INVOKABLE void advanceClock(int ms);
    Q_INVOKABLE int pendingClockWakeups();
    // Calls `action` (a function) when the driven clock has moved `ms` further on, before any wake-up made
    // after this call for the same instant: a tap at the very instant a count-down reaches its end. Dropped
    // when the module closes.
    Q_INVOKABLE void atClock(int ms, const QJSValue& action);
    // The fixed waits (DelayTimer and the holders' waits) on their own driven clock: moves it by `ms`, ending
    // every wait that falls due; and the number of waits under way.
    Q_INVOKABLE void waitOutDelays(int ms);
    Q_INVOKABLE int pendingDelays();
    // Ends the clip that a player asked to play last (as if it had played to its end); false when none is
    // playing.
    Q_INVOKABLE bool endClip();
    // Moves the application's lifecycle state: Qt.ApplicationActive, Qt.ApplicationInactive,
    // Qt.ApplicationHidden or Qt.ApplicationSuspended.
    Q_INVOKABLE void setApplicationState(int state);
    // A record read from its JSON text by the module's own reader, as QML receives records: "assessment",
    // "page" (of the relief flow) or "workout".
    Q_INVOKABLE QVariant readRecord(const QString& kind, const QString& jsonText);
    // A request of the test's own to the backend, with the API key, as the module would send it: the body is
    // sent as its JSON text. Answers {"status", "body"}.
    Q_INVOKABLE QVariantMap sendToBackend(const QString& method, const QString& path, const QJSValue& body);
    // Invalidates the assessments list holder, as a successful submission does.
    Q_INVOKABLE void invalidateAssessments();
    // Keeps the prescriptions list holder loaded until the module is closed, as a list page under the player
    // would.
    Q_INVOKABLE void keepPrescriptions();
    // The selected workout id as its decimal text, or the empty text when none is selected.
    Q_INVOKABLE QString selectedWorkoutId();
    // Video controllers made and not yet released.
    Q_INVOKABLE int activeVideoControllers() const;
    // The audio log without the players' numbers, for tests that follow the clips rather than the players.
    Q_INVOKABLE QStringList audioActions() const;
    // The clips loaded from line `from` of the audio log on, as file names; "-" stands for an unload.
    Q_INVOKABLE QStringList clipsLoadedSince(int from) const;

signals:
    void windowChanged();
    void stackChanged();
    void hostChanged();
    void clockChanged();
    void audioChanged();

private:
    template <class F> auto guarded(const char* what, F&& action) -> decltype(action());
    void destroyWindow();
    FixtureBackend& otherBackend();
    [[nodiscard]] QObject* testRoot() const;

    ModuleContext& m_context;
    ModuleDrivers& m_drivers;
    FixtureBackend& m_backend;
    std::unique_ptr<FixtureBackend> m_otherBackend;
    QString m_apiKey;
    QPointer<QQuickWindow> m_window;
    std::optional<state::Subscription> m_keptPrescriptions;
    std::vector<std::unique_ptr<timer::Wakeup>> m_clockActions;
};

// The module's context of one screen test file, with the file's ScreenTest.
class ScreenContext : public ModuleContext {
public:
    ScreenContext(QQmlEngine& engine, std::vector<state::Override> overrides, ModuleDrivers& drivers,
                  FixtureBackend& backend, const QString& apiKey);
    ~ScreenContext() override;

    [[nodiscard]] ScreenTest& screenTest() { return *m_screenTest; }

private:
    std::unique_ptr<ScreenTest> m_screenTest;
};

} // namespace plyx::testing
