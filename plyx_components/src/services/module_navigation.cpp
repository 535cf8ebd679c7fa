/*
 * Implements ModuleNavigation, one object per QML engine that forwards page navigation to the
 * frame's navigator by invoking that object's functions by name. It also mirrors the route stack
 * the frame reports, tracks open Popups together with the pages that opened them, and turns the
 * back gesture into closing a dialog, going back or leaving. install must run before QML first
 * asks for the singleton, so that create hands back the module's own instance. Leaving is deferred
 * to a later event-loop turn, because the host may destroy everything during it.
 */
#include "services/module_navigation.h"

#include "services/exit_sdk.h"
#include "utils/components_logging.h"

#include <view_model.h>

#include <QMetaObject>
#include <QQuickItem>

#include <algorithm>
#include <exception>

namespace plyx {

namespace {
// The engine's navigation, held weakly: a navigation that goes before its engine leaves an empty pointer.
constexpr const char* kNavigationProperty = "_plyxModuleNavigation";
} // namespace

ModuleNavigation::ModuleNavigation(QObject* parent)
    : QObject(parent) {}

void ModuleNavigation::install(QQmlEngine& engine, ModuleNavigation* navigation) {
    // Stored as a weak pointer in a dynamic engine property: if this navigation is destroyed
    // before its engine, create reads null and builds a fresh one.
    engine.setProperty(kNavigationProperty, QVariant::fromValue(QPointer<ModuleNavigation>(navigation)));
    // Keeps the QML engine from deleting a singleton that the module owns.
    QQmlEngine::setObjectOwnership(navigation, QQmlEngine::CppOwnership);
}

ModuleNavigation* ModuleNavigation::create(QQmlEngine* engine, QJSEngine*) {
    if (ModuleNavigation* preset = engine->property(kNavigationProperty).value<QPointer<ModuleNavigation>>())
        return preset;
    // Parented to the engine, so an instance made here is destroyed with it.
    return new ModuleNavigation(engine);
}

int ModuleNavigation::depth() const {
    // With no navigator set, depth is 0, so canPop is false and pop, popOrLeave and popTwo end in
    // leaving or doing nothing.
    return m_navigator ? m_navigator->property("depth").toInt() : 0;
}

void ModuleNavigation::setNavigator(QObject* navigator) {
    m_navigator = navigator;
}

QVariant ModuleNavigation::callNavigator(const char* function, const QVariantList& arguments) const {
    if (!m_navigator) {
        qCWarning(lcComponents) << "no frame to navigate in:" << function;
        return {};
    }
    QVariant result;
    bool called = false;
    // Every argument and the result travel as QVariant; any other argument count invokes nothing
    // and ends in the warning below.
    switch (arguments.size()) {
    case 0:
        called = QMetaObject::invokeMethod(m_navigator, function, Q_RETURN_ARG(QVariant, result));
        break;
    case 1:
        called = QMetaObject::invokeMethod(m_navigator, function, Q_RETURN_ARG(QVariant, result),
                                           Q_ARG(QVariant, arguments[0]));
        break;
    case 3:
        called = QMetaObject::invokeMethod(m_navigator, function, Q_RETURN_ARG(QVariant, result),
                                           Q_ARG(QVariant, arguments[0]), Q_ARG(QVariant, arguments[1]),
                                           Q_ARG(QVariant, arguments[2]));
        break;
    case 4:
        called = QMetaObject::invokeMethod(m_navigator, function, Q_RETURN_ARG(QVariant, result),
                                           Q_ARG(QVariant, arguments[0]), Q_ARG(QVariant, arguments[1]),
                                           Q_ARG(QVariant, arguments[2]), Q_ARG(QVariant, arguments[3]));
        break;
    default:
        break;
    }
    if (!called)
        qCWarning(lcComponents) << "the navigator has no" << function;
    return result;
}

QObject* ModuleNavigation::push(const QString& routeName, const QVariantMap& parameters) {
    // push, replace and pushFirst all call "open": the third argument is true only for replace,
    // the fourth only for pushFirst.
    return callNavigator("open", {routeName, parameters, false, false}).value<QObject*>();
}

QObject* ModuleNavigation::replace(const QString& routeName, const QVariantMap& parameters) {
    return callNavigator("open", {routeName, parameters, true, false}).value<QObject*>();
}

QObject* ModuleNavigation::replacePage(QObject* page, const QString& routeName,
                                       const QVariantMap& parameters) {
    if (!page)
        return nullptr;
    return callNavigator("replacePage", {QVariant::fromValue(page), routeName, parameters}).value<QObject*>();
}

QObject* ModuleNavigation::pushFirst(const QString& routeName, const QVariantMap& parameters) {
    return callNavigator("open", {routeName, parameters, false, true}).value<QObject*>();
}

void ModuleNavigation::popTo(int index) {
    callNavigator("popTo", {index});
}

void ModuleNavigation::pop() {
    // popTo takes the index of the page to keep on top; with depth 3 (indexes 0 to 2), depth - 2 =
    // 1 removes just the top page.
    if (canPop())
        popTo(depth() - 2);
}

void ModuleNavigation::popUntil(const QString& routeName) {
    callNavigator("popUntil", {routeName});
}

void ModuleNavigation::popOrLeave() {
    if (canPop())
        pop();
    else
        exitSDK();
}

void ModuleNavigation::popTwo() {
    // At depth 4, popTo(1) removes two pages; at depth 2 or less, removing two would leave no
    // page, so the module is left instead.
    if (depth() > 2)
        popTo(depth() - 3);
    else
        exitSDK();
}

void ModuleNavigation::back() {
    if (QObject* dialog = topDialog()) {
        const QVariant closesOnBack = dialog->property("closesOnBack");
        // A dialog without the property closes; one whose closesOnBack is false still consumes the
        // gesture, because of the return below.
        if (!closesOnBack.isValid() || closesOnBack.toBool())
            close(dialog);
        return;
    }
    // Only a true answer from the page stops the default; a missing function yields an invalid
    // QVariant, which reads as false.
    if (m_navigator && callNavigator("pageHandlesBack", {}).toBool())
        return;
    popOrLeave();
}

QObject* ModuleNavigation::openDialog(QQuickItem* context, const QString& kind,
                                      const QVariantMap& properties) {
    return callNavigator("openDialog",
                         {QVariant::fromValue(static_cast<QObject*>(context)), kind, properties})
        .value<QObject*>();
}

void ModuleNavigation::reportStack(const QStringList& routes, const QList<QObject*>& pages) {
    // Compared as pointers, so a page replaced by another page of the same route still emits
    // stackChanged.
    QList<QPointer<QObject>> held(pages.cbegin(), pages.cend());
    if (routes == m_stack && held == m_pages)
        return;
    m_stack = routes;
    m_pages = std::move(held);
    emit stackChanged(m_stack);
}

void ModuleNavigation::reportDialog(const QString& name, bool opened) {
    emit dialogChanged(name, opened);
}

void ModuleNavigation::exitSDK() {
    if (m_leaveAsked)
        return;
    // Repeated calls before leave runs collapse into a single request.
    m_leaveAsked = true;
    // The host may destroy the module inside either request. Asked from a QML handler (a tap, a key, a
    // dialog's action), leaving there would destroy the object whose handler runs, so the requests go out on
    // a later turn of the event loop, outside every handler; a module destroyed before then sends nothing.
    QMetaObject::invokeMethod(this, &ModuleNavigation::leave, Qt::QueuedConnection);
}

void ModuleNavigation::leave() {
    // Cleared before the host is called, since the host may destroy this object during the call; a
    // later exitSDK can then ask again.
    m_leaveAsked = false;
    try {
        // From the first call to the host on, the host may destroy the module, and this object with it:
        // nothing of it is touched after.
        if (state::ProviderContainer* container = state::containerOf(qmlEngine(this)))
            plyx::exitSDK(*container);
    } catch (const std::exception& e) {
        qCWarning(lcComponents) << "leaving the module failed:" << e.what();
    }
}

void ModuleNavigation::addDialog(QObject* popup, QObject* owner) {
    if (!popup)
        return;
    // The name is read once, at add time, so the closing report carries the same name even after
    // the popup is gone.
    const QString name = popup->property("dialogName").toString();
    m_dialogs.push_back({popup, owner, name});
    emit dialogChanged(name, true);
    // The Popup's `closed` signal, by name: the QtQuick.Templates headers are private.
    connect(popup, SIGNAL(closed()), this, SLOT(forgetSender()));
    // Covers popups deleted without closing. After forgetSender the entry is already gone, so this
    // finds nothing and reports nothing twice.
    connect(popup, &QObject::destroyed, this, [this, popup] { forget(popup); });
    emit dialogsChanged();
}

void ModuleNavigation::forgetSender() {
    // The popup that emitted closed; it is deleted later, so that its remaining closed handlers
    // still run on a live object.
    QObject* popup = sender();
    forget(popup);
    if (popup)
        popup->deleteLater();
}

void ModuleNavigation::forget(const QObject* popup) {
    // A dialog destroyed while open is reported closed too; its pointer is already null by then.
    QStringList gone;
    std::erase_if(m_dialogs, [&](const OpenDialog& d) {
        // Entries whose popup is already null are swept out as well, so a single call can report
        // several dialogs closed.
        const bool forgotten = d.popup.isNull() || d.popup == popup;
        if (forgotten)
            gone.append(d.name);
        return forgotten;
    });
    for (const QString& name : gone)
        emit dialogChanged(name, false);
    if (!gone.isEmpty())
        emit dialogsChanged();
}

void ModuleNavigation::close(QObject* popup) {
    if (popup)
        QMetaObject::invokeMethod(popup, "close");
}

void ModuleNavigation::closeDialogsOf(QObject* owner) {
    if (owner)
        closeWhere([owner](const OpenDialog& d) { return d.owner == owner; });
}

void ModuleNavigation::closeAllDialogs() {
    closeWhere([](const OpenDialog&) { return true; });
}

void ModuleNavigation::closeWhere(const std::function<bool(const OpenDialog&)>& chosen) {
    // Closing a dialog may take it off the list at once, so the chosen ones are collected first.
    std::vector<QPointer<QObject>> closing;
    for (const OpenDialog& d : m_dialogs) {
        if (chosen(d))
            closing.push_back(d.popup);
    }
    for (const auto& popup : closing)
        close(popup);
}

QObject* ModuleNavigation::topDialog() const {
    // The newest dialog is last; entries whose popup was destroyed are skipped.
    for (auto it = m_dialogs.rbegin(); it != m_dialogs.rend(); ++it) {
        if (it->popup)
            return it->popup;
    }
    return nullptr;
}

} // namespace plyx
