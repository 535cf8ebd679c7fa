import QtQuick

// A rounded box filled with a linear gradient from `startColor` at `startPoint` to `endColor` at
// `endPoint` (in the box's own coordinates).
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
}
