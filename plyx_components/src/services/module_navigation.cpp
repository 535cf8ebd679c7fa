#include "services/module_navigation.h"

#include "utils/exit_sdk.h"

#include <view_model.h>

namespace plyx {

namespace {
constexpr const char* kNavigationProperty = "_plyxModuleNavigation";
}

ModuleNavigation::ModuleNavigation(QObject* parent)
    : QObject(parent) {}

void ModuleNavigation::install(QQmlEngine& engine, ModuleNavigation* navigation) {
    engine.setProperty(kNavigationProperty, QVariant::fromValue(navigation));
    QQmlEngine::setObjectOwnership(navigation, QQmlEngine::CppOwnership);
}

ModuleNavigation* ModuleNavigation::create(QQmlEngine* engine, QJSEngine*) {
    if (auto* preset = engine->property(kNavigationProperty).value<ModuleNavigation*>())
        return preset;
    return new ModuleNavigation(engine);
}

void ModuleNavigation::reportStack(const QStringList& routes) {
    if (routes == m_stack)
        return;
    m_stack = routes;
    emit stackChanged(m_stack);
}

void ModuleNavigation::reportDialog(const QString& name, bool opened) {
    emit dialogChanged(name, opened);
}

void ModuleNavigation::exitSDK() {
    if (auto* container = state::containerOf(qmlEngine(this)))
        plyx::exitSDK(*container);
}

} // namespace plyx
