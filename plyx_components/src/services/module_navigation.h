#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

namespace plyx {

// What the screens tell the module about navigation, and how they leave it. One per engine.
class ModuleNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList stack READ stack NOTIFY stackChanged)
public:
    // Made by the module (or by `create`), never by QML directly.
    explicit ModuleNavigation(QObject* parent);

    // The instance placed on the engine by the module's start-up (or a new one for a bare engine).
    static ModuleNavigation* create(QQmlEngine* engine, QJSEngine*);
    static void install(QQmlEngine& engine, ModuleNavigation* navigation);

    [[nodiscard]] QStringList stack() const { return m_stack; }

    // The frame reports its route names, bottom to top, after every change.
    Q_INVOKABLE void reportStack(const QStringList& routes);
    // Hands the usage counters to the host and asks it to close the module.
    Q_INVOKABLE void exitSDK();
    // Dialogs and sheets report when they open and close, for tracing.
    Q_INVOKABLE void reportDialog(const QString& name, bool opened);

signals:
    void stackChanged(const QStringList& routes);
    void dialogChanged(const QString& name, bool opened);

private:
    QStringList m_stack;
};

} // namespace plyx
