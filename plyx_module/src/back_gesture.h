#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>

namespace plyx {

// The platform's back gesture on the desktop: Escape, the Back key and the mouse's back button in `window`.
// It sees them before any item or popup does (a modal dialog takes every other input), and takes them.
class BackGesture : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
public:
    using QObject::QObject;

    [[nodiscard]] QQuickWindow* window() const { return m_window; }
    void setWindow(QQuickWindow* window);

signals:
    void windowChanged();
    // The user asked to go back.
    void triggered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QQuickWindow> m_window;
};

} // namespace plyx
