#pragma once

#include <QObject>
#include <QQmlEngine>

namespace plyx {

// Whether the module's effects can run their shaders, as the QML singleton `Effects`: every effect asks here
// and nowhere else. The scene graph that Qt chose for this process decides: its RHI backends (OpenGL,
// Vulkan, Metal, Direct3D) run shaders; the software scene graph (QT_QUICK_BACKEND=software, and the one Qt
// falls back to where the platform has no OpenGL, such as `-platform offscreen`) draws no ShaderEffect at
// all, so there each effect draws a plainer picture of its own.
class EffectSupport : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Effects)
    QML_SINGLETON
    Q_PROPERTY(bool shaders READ shaders CONSTANT)
public:
    explicit EffectSupport(QObject* parent = nullptr);

    [[nodiscard]] bool shaders() const { return m_shaders; }

    // Whether the scene graph of this process runs shaders. It is chosen once per process, with the first
    // Qt Quick window; asked before there is one, a window is made (not shown) to learn it.
    [[nodiscard]] static bool sceneGraphRunsShaders();

private:
    bool m_shaders;
};

} // namespace plyx
