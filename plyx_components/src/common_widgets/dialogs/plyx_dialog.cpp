/*
 * Opens QML dialogs hosting a given component, as a card, a full-screen page or a bottom sheet.
 * Each public method builds a kind name and a property map and hands them to open, which passes
 * them to the ModuleNavigation singleton of this object's QML engine and returns what that
 * singleton returns.
 */
#include "common_widgets/dialogs/plyx_dialog.h"

#include "services/module_navigation.h"

namespace plyx {

QObject* PlyxDialog::show(QQuickItem* context, QQmlComponent* child, const QJSValue& onClose) {
    QVariantMap properties{{QStringLiteral("child"), QVariant::fromValue(child)}};
    // closeAction is set only when onClose is callable; otherwise the property is left out of the
    // map.
    if (onClose.isCallable())
        properties.insert(QStringLiteral("closeAction"), QVariant::fromValue(onClose));
    return open(context, QStringLiteral("card"), std::move(properties));
}

QObject* PlyxDialog::showFullScreen(QQuickItem* context, QQmlComponent* child) {
    return open(context, QStringLiteral("fullScreen"),
                {{QStringLiteral("child"), QVariant::fromValue(child)}});
}

QObject* PlyxDialog::showBottomSheet(QQuickItem* context, QQmlComponent* child) {
    return open(context, QStringLiteral("bottomSheet"),
                {{QStringLiteral("child"), QVariant::fromValue(child)}});
}

QObject* PlyxDialog::open(QQuickItem* context, const QString& kind, QVariantMap properties) {
    QQmlEngine* engine = qmlEngine(this);
    // A missing engine, a null context or a missing navigation singleton makes every show method
    // return null without opening anything.
    if (!engine || !context)
        return nullptr;
    auto* navigation =
        engine->singletonInstance<ModuleNavigation*>(qmlTypeId("Plyx.Components", 1, 0, "ModuleNavigation"));
    if (!navigation)
        return nullptr;
    return navigation->openDialog(context, kind, properties);
}

} // namespace plyx
