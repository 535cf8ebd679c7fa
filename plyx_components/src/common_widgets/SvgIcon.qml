import QtQuick
import Plyx.Components

// An SVG asset of the module drawn in one colour: the shape keeps its outline, every painted pixel takes
// `color` (source-in). With `tinted` off the asset keeps its own colours. Where the scene graph runs no
// shaders (Effects.shaders), the tinted picture is made on the CPU by the module's picture provider.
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
        // Without shaders a tinted icon needs only its tinted picture.
        source: root.asset.length > 0 && (!root.tinted || Effects.shaders) ? Theme.assetUrl(root.asset) : ""
        sourceSize.width: Math.max(1, Math.ceil(root.width * Screen.devicePixelRatio))
        sourceSize.height: Math.max(1, Math.ceil(root.height * Screen.devicePixelRatio))
        fillMode: Image.PreserveAspectFit
        smooth: true
        visible: !root.tinted
    }

    ShaderEffect {
        objectName: "tint"
        anchors.fill: image
        visible: root.tinted && Effects.shaders
        // The picture's own texture: nothing is rendered again for the tint.
        property variant source: image
        readonly property color tint: root.color

        fragmentShader: Qt.resolvedUrl("effects/tint.frag.qsb")
    }

    Image {
        readonly property bool shown: root.tinted && !Effects.shaders && root.asset.length > 0

        objectName: "plainTint"
        anchors.fill: parent
        visible: shown
        source: shown ? Theme.tintedPictureUrl(root.asset, root.color) : ""
        sourceSize.width: Math.max(1, Math.ceil(root.width * Screen.devicePixelRatio))
        sourceSize.height: Math.max(1, Math.ceil(root.height * Screen.devicePixelRatio))
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
}
