/*
 * Gives screen tests in QML one object, ScreenTest, that opens the real module frame in a window,
 * drives it, and reads what the fixture backends and the host received. Each ScreenContext owns
 * its ScreenTest, and the QML singleton factory hands out that same instance for the context's
 * engine. Calls from QML pass through guarded, so C++ exceptions surface as JavaScript errors.
 * openModule clears the previous window, the backend logs, the context and the audio before it
 * builds the frame. destroyWindow drops the kept subscription and clock actions, then waits for
 * the window to go.
 */
#include "screen_test.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>
#include <plyx/testing/requests.h>

#include <api_http.h>
#include <features/assessments/provider/assessments_providers.h>
#include <features/prescriptions/provider/prescriptions_providers.h>
#include <features/workout/domain/workout.h>
#include <models/assessment.h>
#include <models/record_id.h>
#include <models/relief_response.h>
#include <persistence/selected_workout_id_provider.h>
#include <plyx/json/reader.h>
#include <services/module_navigation.h>
#include <services/video_controller.h>

#include <QDebug>
#include <QGuiApplication>
#include <QJSEngine>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQuickView>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace plyx::testing {

namespace {

const QUrl kFrame(QStringLiteral("qrc:/qt/qml/Plyx/Module/qml/MyApp.qml"));

// Round-trips through JSON text so QML gets plain lists and maps. For example, an array of request
// objects becomes a QVariantList of QVariantMaps.
QVariant toVariant(const nlohmann::ordered_json& value) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(value.dump())).toVariant();
}

// The item of that name in the visual tree under `item`, or an object of that name that such an item owns,
// or one inside it (a dialog and its content belong to the item that opened it).
QObject* findIn(QQuickItem* item, const QString& objectName) {
    // The search order is: the item itself, then its non-item owned objects and their descendants,
    // then the visual children depth first. The first match wins.
    if (!item)
        return nullptr;
    if (item->objectName() == objectName)
        return item;
    for (QObject* owned : item->children()) {
        // Items are left to the visual-tree walk below, so only items in this visual subtree are
        // searched.
        if (qobject_cast<QQuickItem*>(owned))
            continue;
        if (owned->objectName() == objectName)
            return owned;
        if (QObject* found = owned->findChild<QObject*>(objectName))
            return found;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QObject* found = findIn(child, objectName))
            return found;
    }
    return nullptr;
}

} // namespace

// Re-emits navigation, host and audio changes as its own signals, so QML bindings on its
// properties refresh.
ScreenTest::ScreenTest(ModuleContext& context, ModuleDrivers& drivers, FixtureBackend& backend,
                       QString apiKey)
    : m_context(context)
    , m_drivers(drivers)
    , m_backend(backend)
    , m_apiKey(std::move(apiKey)) {
    connect(&m_context.navigation(), &ModuleNavigation::stackChanged, this, &ScreenTest::stackChanged);
    connect(&m_context.host(), &HostStandIn::changed, this, &ScreenTest::hostChanged);
    connect(&m_drivers, &ModuleDrivers::audioChanged, this, &ScreenTest::audioChanged);
}

// m_window is a guarded pointer that goes null once the window is deleted, so a window already
// destroyed is not deleted again here.
ScreenTest::~ScreenTest() {
    delete m_window;
}

ScreenTest* ScreenTest::create(QQmlEngine* engine, QJSEngine*) {
    // An engine whose context is not a ScreenContext gets no singleton.
    auto* context = dynamic_cast<ScreenContext*>(ModuleContext::of(engine));
    if (!context)
        return nullptr;
    // The context owns the instance, so the engine must not delete it when it collects the
    // singleton.
    QQmlEngine::setObjectOwnership(&context->screenTest(), QQmlEngine::CppOwnership);
    return &context->screenTest();
}

// Every call from QML runs through here: a failure becomes a JavaScript error, never an exception in the
// engine.
template <class F> auto ScreenTest::guarded(const char* what, F&& action) -> decltype(action()) {
    try {
        return action();
    } catch (const std::exception& e) {
        m_context.engine().throwError(
            QStringLiteral("ScreenTest.%1: %2").arg(QLatin1String(what), QString::fromUtf8(e.what())));
    } catch (...) {
        m_context.engine().throwError(QStringLiteral("ScreenTest.%1 failed").arg(QLatin1String(what)));
    }
    // throwError does not unwind the C++ stack, so the call still returns: an empty string, false,
    // 0, an empty list, or nothing for void. The JavaScript error appears when control returns to
    // the engine.
    return decltype(action())();
}

QString ScreenTest::baseUrl() const {
    return m_backend.baseUrl();
}

FixtureBackend& ScreenTest::otherBackend() {
    // Started on first use. If start fails, nothing is stored, so the next call tries again.
    if (!m_otherBackend) {
        auto backend = std::make_unique<FixtureBackend>();
        if (!backend->start(otherApiKey()))
            throw std::runtime_error("the second fixture backend did not start");
        m_otherBackend = std::move(backend);
    }
    return *m_otherBackend;
}

QString ScreenTest::otherBaseUrl() {
    return guarded("otherBaseUrl", [this] { return otherBackend().baseUrl(); });
}

QStringList ScreenTest::stack() const {
    return m_context.navigation().stack();
}

void ScreenTest::openModule() {
    guarded("openModule", [this] {
        // The previous window is fully gone before the logs are emptied, so its requests cannot be
        // counted as this module's.
        destroyWindow();
        // Requests of the module before are let finish first, so that none of them reaches the backend after
        // its log was emptied and counts as one of this module's (a request held by a fault for longer was
        // received long ago).
        waitUntil([] { return api::requestsInFlight() == 0; }, 3000);
        // Reached even if the wait timed out after 3 seconds.
        m_backend.reset();
        if (m_otherBackend)
            m_otherBackend->reset();
        m_context.restart();
        m_drivers.clearAudio();
        QQmlComponent frame(&m_context.engine(), kFrame);
        // The unique_ptr deletes whatever was made if it is not a window or a later step throws,
        // until ownership passes to the test root.
        std::unique_ptr<QObject> made(frame.create());
        auto* window = qobject_cast<QQuickWindow*>(made.get());
        if (!window)
            throw std::runtime_error("the frame did not load: " + frame.errorString().toStdString());
        QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
        // The test file's root item owns the window, so that it goes before the test file's engine even when
        // a test leaves it open.
        static_cast<QObject*>(window)->setParent(testRoot());
        m_window = window;
        made.release();
        emit windowChanged();
        // Waiting for a page on the navigation stack means the frame has finished its first
        // navigation before the test goes on.
        if (!QTest::qWaitForWindowExposed(window))
            throw std::runtime_error("the module's window was never shown");
        if (!waitUntil([this] { return !stack().isEmpty(); }))
            throw std::runtime_error("the frame shows no page");
    });
}

QObject* ScreenTest::testRoot() const {
    // Picks the first top-level view of this engine that already has a root object. Before the
    // test file is shown, there is none, and the error becomes a JavaScript error through guarded.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* view = qobject_cast<QQuickView*>(window);
        if (view && view->engine() == &m_context.engine() && view->rootObject())
            return view->rootObject();
    }
    throw std::logic_error(
        "the test file is not shown yet: open the module from a TestCase run when windowShown");
}

void ScreenTest::closeModule() {
    guarded("closeModule", [this] { destroyWindow(); });
}

void ScreenTest::keepPrescriptions() {
    guarded("keepPrescriptions", [this] {
        // The no-op listener holds a subscription on the prescriptions provider until
        // destroyWindow resets it.
        m_keptPrescriptions =
            m_context.container().listen(prescriptions::prescriptionsProvider, [](const auto&) {});
    });
}

void ScreenTest::destroyWindow() {
    // These two are cleared even when no window is open.
    m_keptPrescriptions.reset();
    m_clockActions.clear();
    if (!m_window)
        return;
    m_window->close();
    // Deletion is deferred, so the loop waits until the guarded pointer goes null.
    m_window->deleteLater();
    if (!waitUntil([this] { return m_window.isNull(); }))
        throw std::runtime_error("the module's window outlived its closing");
    // With the window gone, no page is shown, so navigation is told the stack is empty.
    m_context.navigation().reportStack({});
    emit windowChanged();
}

QVariantMap ScreenTest::configure(const QJSValue& configuration) {
    return guarded("configure", [&] {
        QString text = configuration.toString();
        // Strings are sent as they are. Other values go through the engine's own JSON.stringify,
        // so {apiKey:"k"} is sent as {"apiKey":"k"}.
        if (!configuration.isString()) {
            const QJSValue json = m_context.engine().globalObject().property(QStringLiteral("JSON"));
            text = json.property(QStringLiteral("stringify")).call({configuration}).toString();
        }
        const HostReply reply = m_context.host().sendConfiguration(text);
        return QVariantMap{{"ok", reply.ok}, {"code", reply.code}, {"message", reply.message}};
    });
}

void ScreenTest::pressKey(int key) {
    guarded("pressKey", [&] {
        if (!m_window)
            throw std::runtime_error("the module is not open");
        QTest::keyClick(m_window.data(), static_cast<Qt::Key>(key));
    });
}

QObject* ScreenTest::find(const QString& objectName) const {
    if (!m_window)
        return nullptr;
    // The visual tree is searched first, then objects the window owns directly or indirectly. With
    // no open module, the result is null.
    if (QObject* item = findIn(m_window->contentItem(), objectName))
        return item;
    return m_window->findChild<QObject*>(objectName);
}

void ScreenTest::setFault(const QVariantMap& fault) {
    guarded("setFault", [&] {
        // The QML map becomes compact JSON, then is parsed into the backend's JSON type.
        const QByteArray text = QJsonDocument::fromVariant(fault).toJson(QJsonDocument::Compact);
        m_backend.setFault(nlohmann::ordered_json::parse(text.toStdString()));
    });
}

void ScreenTest::clearFaults() {
    guarded("clearFaults", [this] { m_backend.clearFaults(); });
}

QVariantList ScreenTest::requests() {
    return guarded("requests", [this] { return toVariant(m_backend.requests()).toList(); });
}

QVariantList ScreenTest::events() {
    return guarded("events", [this] { return toVariant(m_backend.postedEvents()).toList(); });
}

void ScreenTest::setBackendKey(const QString& apiKey) {
    guarded("setBackendKey", [&] { m_backend.setApiKey(apiKey); });
}

void ScreenTest::setOtherBackendKey(const QString& apiKey) {
    guarded("setOtherBackendKey", [&] { otherBackend().setApiKey(apiKey); });
}

void ScreenTest::setOtherFault(const QVariantMap& fault) {
    guarded("setOtherFault", [&] {
        const QByteArray text = QJsonDocument::fromVariant(fault).toJson(QJsonDocument::Compact);
        otherBackend().setFault(nlohmann::ordered_json::parse(text.toStdString()));
    });
}

QVariantList ScreenTest::otherRequests() {
    return guarded("otherRequests", [this] { return toVariant(otherBackend().requests()).toList(); });
}

QVariantList ScreenTest::otherEvents() {
    return guarded("otherEvents", [this] { return toVariant(otherBackend().postedEvents()).toList(); });
}

int ScreenTest::requestsInFlight() const {
    return static_cast<int>(api::requestsInFlight());
}

bool ScreenTest::requestsEnded() {
    return plyx::testing::requestsEnded();
}

bool ScreenTest::runQueuedWork() {
    return plyx::testing::runQueuedWork();
}

double ScreenTest::clockMs() const {
    return static_cast<double>(m_drivers.clock().nowMs());
}

void ScreenTest::advanceClock(int ms) {
    guarded("advanceClock", [&] {
        // Negative values are refused. Zero is allowed.
        if (ms < 0)
            throw std::invalid_argument("the clock does not go back");
        m_drivers.clock().advance(ms);
        // Emitted after the advance so clockMs bindings refresh.
        emit clockChanged();
    });
}

int ScreenTest::activeVideoControllers() const {
    return plyx::VideoController::activeCount();
}

QStringList ScreenTest::audioActions() const {
    // Strips the leading player number and one space, so "3 load beep" becomes "load beep".
    static const QRegularExpression playerNumber(QStringLiteral("^\\d+ "));
    QStringList actions = audioLog();
    for (QString& action : actions)
        action.remove(playerNumber);
    return actions;
}

QStringList ScreenTest::clipsLoadedSince(int from) const {
    const QString load = QStringLiteral("load ");
    QStringList clips;
    const QStringList actions = audioActions();
    // A negative `from` counts as 0. For ["play", "load a", "load b"] with from 1, the result is
    // ["a", "b"].
    for (qsizetype i = std::max(0, from); i < actions.size(); ++i) {
        if (actions[i].startsWith(load))
            clips.append(actions[i].mid(load.size()));
    }
    return clips;
}

int ScreenTest::pendingClockWakeups() {
    return m_drivers.clock().pendingWakeups();
}

void ScreenTest::atClock(int ms, const QJSValue& action) {
    guarded("atClock", [&] {
        if (ms < 0)
            throw std::invalid_argument("the clock does not go back");
        if (!action.isCallable())
            throw std::invalid_argument("the action is not a function");
        // The returned handle is kept in m_clockActions until destroyWindow clears the list.
        m_clockActions.push_back(m_drivers.clock().wakeAfter(ms, [this, action]() mutable {
            // A failure shows as a warning, which fails the test.
            const QJSValue result = action.call();
            if (result.isError())
                qWarning().noquote() << "ScreenTest.atClock: the action failed:" << result.toString();
        }));
    });
}

void ScreenTest::waitOutDelays(int ms) {
    guarded("waitOutDelays", [&] {
        if (ms < 0)
            throw std::invalid_argument("the clock does not go back");
        // Moves only the delay clock. clockMs does not change and clockChanged is not emitted.
        m_drivers.delayClock().advance(ms);
    });
}

int ScreenTest::pendingDelays() {
    return m_drivers.delayClock().pendingWakeups();
}

bool ScreenTest::endClip() {
    return guarded("endClip", [this] { return m_drivers.endClip(); });
}

void ScreenTest::setApplicationState(int state) {
    guarded("setApplicationState", [&] {
        // Only these four values are accepted. Since Qt numbers them 0, 1, 2 and 4, a 3 is
        // refused.
        if (state != Qt::ApplicationActive && state != Qt::ApplicationInactive &&
            state != Qt::ApplicationHidden && state != Qt::ApplicationSuspended)
            throw std::invalid_argument("not an application state");
        ModuleDrivers::setApplicationState(m_context.container(), static_cast<Qt::ApplicationState>(state));
    });
}

QVariant ScreenTest::readRecord(const QString& kind, const QString& jsonText) {
    return guarded("readRecord", [&]() -> QVariant {
        // A parse failure, or a failure in fromJson, becomes a JavaScript error just like an
        // unknown kind.
        const json::Json object = json::parse(jsonText.toUtf8());
        if (kind == QLatin1String("assessment"))
            return QVariant::fromValue(api::Assessment::fromJson(object));
        if (kind == QLatin1String("page"))
            return QVariant::fromValue(api::Page::fromJson(object));
        if (kind == QLatin1String("workout"))
            return QVariant::fromValue(workout::Workout::fromJson(object));
        throw std::invalid_argument("no record kind " + kind.toStdString());
    });
}

QVariantMap ScreenTest::sendToBackend(const QString& method, const QString& path, const QJSValue& body) {
    return guarded("sendToBackend", [&] {
        QByteArray text;
        // An undefined body is sent as an empty body. Anything else is stringified by the engine's
        // JSON.stringify.
        if (!body.isUndefined()) {
            const QJSValue json = m_context.engine().globalObject().property(QStringLiteral("JSON"));
            text = json.property(QStringLiteral("stringify")).call({body}).toString().toUtf8();
        }
        // Signed with this context's key in the Apikey form, with a 30 second limit.
        const HttpResult result = m_backend.send(
            method.toUtf8(), path,
            {{"Authorization", "Apikey " + m_apiKey.toUtf8()}, {"Content-Type", "application/json"}}, text,
            30000);
        // Status 0 means no answer arrived.
        if (result.status == 0)
            throw std::runtime_error("the backend did not answer");
        return QVariantMap{{"status", result.status}, {"body", QString::fromUtf8(result.body)}};
    });
}

void ScreenTest::invalidateAssessments() {
    guarded("invalidateAssessments",
            [this] { m_context.container().invalidate(assessments::assessmentsProvider); });
}

QString ScreenTest::selectedWorkoutId() {
    QString id;
    // guarded returns nothing here, so the id is written through the reference. It stays empty
    // when no workout is selected or the read fails.
    guarded("selectedWorkoutId", [this, &id] {
        const std::optional<qint64> selected = m_context.container().read(selectedWorkoutIdProvider);
        id = selected ? api::idText(*selected) : QString();
    });
    return id;
}

// The base ModuleContext is built first, so its navigation and host exist when the ScreenTest
// constructor connects to them.
ScreenContext::ScreenContext(QQmlEngine& engine, std::vector<state::Override> overrides,
                             ModuleDrivers& drivers, FixtureBackend& backend, const QString& apiKey)
    : ModuleContext(engine, std::move(overrides))
    , m_screenTest(std::make_unique<ScreenTest>(*this, drivers, backend, apiKey)) {}

ScreenContext::~ScreenContext() = default;

} // namespace plyx::testing
