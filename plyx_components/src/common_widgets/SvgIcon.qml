import QtQuick
import Qt5Compat.GraphicalEffects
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

    ColorOverlay {
        objectName: "tint"
        anchors.fill: image
        source: image
        color: root.color
        visible: root.tinted
    }
}
