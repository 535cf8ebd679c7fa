import QtQuick
import Plyx.Components

// A rounded box in one colour casting one drop shadow: the shared way widgets draw their shadows.
// By default the shadow is the widget's own and follows the colour theme: with `hideDropShadow` it is left
// out. A widget that draws a shadow a caller gave, or that has its own shadow switch, sets `shadowEnabled`.
Item {
    id: root

    property color color: "#FFFFFF"
    property real radius: 0
    property color shadowColor: Theme.cardShadowColor
    property real shadowOffsetX: 0
    property real shadowOffsetY: 3
    property real shadowBlur: 6
    property bool shadowEnabled: !Theme.hideDropShadow
    // Whether a shadow is drawn at all.
    readonly property bool shadowShown: shadowEnabled && shadowColor.a > 0

    // With its shadow, the box and the shadow are drawn together in one pass; without, a plain rounded
    // rectangle.
    BoxShadow {
        objectName: "shadow"
        anchors.fill: parent
        visible: root.shadowShown
        color: root.shadowColor
        fillColor: root.color
        offsetX: root.shadowOffsetX
        offsetY: root.shadowOffsetY
        blur: root.shadowBlur
        radius: root.radius
    }

    Rectangle {
        anchors.fill: parent
        visible: !root.shadowShown
        color: root.color
        radius: root.radius
        antialiasing: true
    }
}
