import QtQuick
import Plyx.Components

// An SVG asset of the module drawn in one colour: the shape keeps its outline, every painted pixel takes
// `color` (source-in). With `tinted` off the asset keeps its own colours.
Item {
    id: root

    // Asset path, e.g. "assets/icon_close.svg".
    property string asset
    property color color: "#000000"
    property bool tinted: true

    implicitWidth: 24
    implicitHeight: 24

    Image {
        id: image
        objectName: "svgImage"
        anchors.fill: parent
        source: root.asset.length > 0 ? Theme.assetUrl(root.asset) : ""
        sourceSize.width: Math.max(1, Math.ceil(root.width * Screen.devicePixelRatio))
        sourceSize.height: Math.max(1, Math.ceil(root.height * Screen.devicePixelRatio))
        fillMode: Image.PreserveAspectFit
        smooth: true
        visible: !root.tinted
    }

    ShaderEffect {
        objectName: "tint"
        anchors.fill: image
        visible: root.tinted
        // The picture's own texture: nothing is rendered again for the tint.
        property variant source: image
        readonly property vector4d tint: Qt.vector4d(root.color.r * root.color.a, root.color.g * root.color.a, root.color.b * root.color.a, root.color.a)

        fragmentShader: Qt.resolvedUrl("effects/tint.frag.qsb")
    }
}
