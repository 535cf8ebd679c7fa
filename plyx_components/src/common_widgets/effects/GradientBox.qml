import QtQuick
import Plyx.Components

// A rounded box filled with a linear gradient from `startColor` at `startPoint` to `endColor` at
// `endPoint` (in the box's own coordinates). Where the scene graph runs no shaders (Effects.shaders), the
// gradient runs straight across the box or straight down it, whichever is nearer its own direction.
ShaderEffect {
    id: root

    property color startColor: "#000000"
    property color endColor: "#FFFFFF"
    property point startPoint: Qt.point(0, 0)
    property point endPoint: Qt.point(width, 0)
    property real radius: 0

    readonly property size effectSize: Qt.size(width, height)
    readonly property real cornerRadius: Math.max(0, Math.min(radius, width / 2, height / 2))

    fragmentShader: Qt.resolvedUrl("gradient_box.frag.qsb")

    Rectangle {
        id: plain

        // Along x or along y, and whether the gradient runs backwards on that axis.
        readonly property bool across: Math.abs(root.endPoint.x - root.startPoint.x) >= Math.abs(root.endPoint.y - root.startPoint.y)
        readonly property bool reversed: across ? root.endPoint.x < root.startPoint.x : root.endPoint.y < root.startPoint.y

        objectName: "plainGradient"
        anchors.fill: parent
        visible: !Effects.shaders
        radius: root.cornerRadius
        antialiasing: true
        gradient: Gradient {
            orientation: plain.across ? Gradient.Horizontal : Gradient.Vertical

            GradientStop {
                position: 0
                color: plain.reversed ? root.endColor : root.startColor
            }
            GradientStop {
                position: 1
                color: plain.reversed ? root.startColor : root.endColor
            }
        }
    }
}
