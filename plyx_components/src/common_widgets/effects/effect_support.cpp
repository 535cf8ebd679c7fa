#include "effect_support.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <memory>

namespace plyx {

namespace {

QSGRendererInterface::GraphicsApi apiOf(QQuickWindow& window) {
    const QSGRendererInterface* renderer = window.rendererInterface();
    return renderer ? renderer->graphicsApi() : QSGRendererInterface::Unknown;
}

} // namespace

EffectSupport::EffectSupport(QObject* parent)
    : QObject(parent)
    , m_shaders(sceneGraphRunsShaders()) {}

bool EffectSupport::sceneGraphRunsShaders() {
    // QQuickWindow::graphicsApi() answers what would be asked for, not what Qt fell back to; a window's
    // renderer knows, and every window of the process has the same.
    QSGRendererInterface::GraphicsApi api = QSGRendererInterface::Unknown;
    const auto windows = QGuiApplication::allWindows();
    for (QWindow* window : windows) {
        if (auto* quick = qobject_cast<QQuickWindow*>(window)) {
            api = apiOf(*quick);
            break;
        }
    }
    if (api == QSGRendererInterface::Unknown &&
        qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QQuickWindow probe;
        api = apiOf(probe);
    }
    return QSGRendererInterface::isApiRhiBased(api) && api != QSGRendererInterface::NullRhi;
}

} // namespace plyx
