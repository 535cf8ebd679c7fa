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
        readonly property color tint: root.color

        fragmentShader: Qt.resolvedUrl("effects/tint.frag.qsb")
    }
}
