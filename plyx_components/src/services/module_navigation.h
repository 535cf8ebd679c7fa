#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <vector>

class QQuickItem;

namespace plyx {

// The module's navigation, one per engine, reached from QML as the singleton `ModuleNavigation`: going from
// page to page by route name over the frame's stack (the frame's StackNavigator does the stack work), leaving
// the module once, the back gesture, and the dialogs that are open and the pages they belong to.
class ModuleNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList stack READ stack NOTIFY stackChanged)
    Q_PROPERTY(int openDialogs READ openDialogs NOTIFY dialogsChanged)
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)
public:
    // Made by the module (or by `create`), never by QML directly.
    explicit ModuleNavigation(QObject* parent);

    // The instance placed on the engine by the module's start-up (or a new one for a bare engine).
    static ModuleNavigation* create(QQmlEngine* engine, QJSEngine*);
    static void install(QQmlEngine& engine, ModuleNavigation* navigation);

    [[nodiscard]] QStringList stack() const { return m_stack; }
    [[nodiscard]] int openDialogs() const { return static_cast<int>(m_dialogs.size()); }
    [[nodiscard]] int depth() const;

    // The frame's navigator (a StackNavigator), set by the frame when it is built.
    Q_INVOKABLE void setNavigator(QObject* navigator);

    // The page of `routeName` with its parameters on top of the current page; the page, or null when the
    // route is unknown or a parameter is missing.
    Q_INVOKABLE QObject* push(const QString& routeName, const QVariantMap& parameters = {});
    // The page of `routeName` in place of the current page.
    Q_INVOKABLE QObject* replace(const QString& routeName, const QVariantMap& parameters = {});
    // The page of `routeName` in place of `page`, found by identity, when `page` is the current page and is
    // not leaving; the new page, or null.
    Q_INVOKABLE QObject* replacePage(QObject* page, const QString& routeName,
                                     const QVariantMap& parameters = {});
    // The first page of a new stack, without a transition.
    Q_INVOKABLE QObject* pushFirst(const QString& routeName, const QVariantMap& parameters = {});
    // Whether there is a page under the current one.
    Q_INVOKABLE bool canPop() const { return depth() > 1; }
    // Closes the current page when there is one under it.
    Q_INVOKABLE void pop();
    // Closes pages until the topmost page of `routeName` is on top; nothing happens when there is none, or
    // when it is on top already. The stack is never emptied.
    Q_INVOKABLE void popUntil(const QString& routeName);
    // Closes the current page, or leaves the module on the first page.
    Q_INVOKABLE void popOrLeave();
    // Closes the current page and the one under it; where that would leave no page, leaves the module.
    Q_INVOKABLE void popTwo();
    // The platform's back gesture: closes the newest dialog when one is open (unless it is one whose
    // `closesOnBack` is false: then nothing happens); otherwise does what the current page's back button
    // does (its own action when it has one, else going back or leaving).
    Q_INVOKABLE void back();

    // Makes and opens a dialog of `kind` ("card", "fullScreen", "bottomSheet") with `properties`, belonging
    // to the page that holds `context`; null when there is no frame or the page is leaving.
    QObject* openDialog(QQuickItem* context, const QString& kind, const QVariantMap& properties);

    // The frame reports its route names, bottom to top, after every change, with the pages themselves: a
    // page replaced by another of the same route is a change too.
    Q_INVOKABLE void reportStack(const QStringList& routes, const QList<QObject*>& pages = {});
    // Hands the usage counters to the host and asks it to close the module, once per leave: a second call
    // before the next configuration message does nothing. Both requests go out on a later turn of the event
    // loop, never inside the call, so a host may destroy the module inside either of them.
    Q_INVOKABLE void exitSDK();
    // Reports a dialog or sheet opening or closing, for tracing. The dialogs added below are reported
    // by the list itself.
    Q_INVOKABLE void reportDialog(const QString& name, bool opened);

    // The open dialogs (Popups), each with the page that opened it (or none). A dialog is reported opened
    // when added, and closed when it closes or is destroyed; it then leaves the list, and a closed dialog
    // is destroyed.
    Q_INVOKABLE void addDialog(QObject* popup, QObject* owner);
    // Closes the dialogs that `owner` opened.
    Q_INVOKABLE void closeDialogsOf(QObject* owner);
    // Closes every open dialog.
    Q_INVOKABLE void closeAllDialogs();
    // The newest open dialog, or null.
    Q_INVOKABLE QObject* topDialog() const;

signals:
    void stackChanged(const QStringList& routes);
    void dialogChanged(const QString& name, bool opened);
    void dialogsChanged();

private slots:
    void forgetSender();

private:
    struct OpenDialog {
        QPointer<QObject> popup;
        QPointer<QObject> owner;
        QString name;
    };

    void forget(const QObject* popup);
    static void close(QObject* popup);
    void closeWhere(const std::function<bool(const OpenDialog&)>& chosen);
    QVariant callNavigator(const char* function, const QVariantList& arguments) const;
    void popTo(int index);
    // The leave that exitSDK asked for, on its own turn of the event loop.
    void leave();

    QPointer<QObject> m_navigator;
    QStringList m_stack;
    QList<QPointer<QObject>> m_pages;
    std::vector<OpenDialog> m_dialogs;
    // A leave is asked for and waits for its turn.
    bool m_leaveAsked = false;
};

} // namespace plyx
