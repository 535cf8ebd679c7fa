#pragma once

#include <QJSValue>
#include <QObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace plyx {

// Opens the module's dialogs over the whole window, as the QML singleton `PlyxDialog`. Each belongs to
// `context`, the item that opens it, and to that item's page: it is destroyed with the item (also while the
// page stays, so none of its actions outlives the item), it closes when the page starts to leave and when
// the frame is rebuilt, and it is made when opened and destroyed once closed, so what it shows goes with it.
// Each returns the dialog (a Popup), or null when there is no frame or the page is already leaving.
class PlyxDialog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit PlyxDialog(QObject* parent = nullptr)
        : QObject(parent) {}

    // The modal card with a round close button; the close button calls `onClose` (a function) instead of
    // closing when one is given.
    Q_INVOKABLE QObject* show(QQuickItem* context, QQmlComponent* child, const QJSValue& onClose = {});
    // The full-screen dialog.
    Q_INVOKABLE QObject* showFullScreen(QQuickItem* context, QQmlComponent* child);
    // The modal bottom sheet.
    Q_INVOKABLE QObject* showBottomSheet(QQuickItem* context, QQmlComponent* child);

private:
    QObject* open(QQuickItem* context, const QString& kind, QVariantMap properties);
};

} // namespace plyx
