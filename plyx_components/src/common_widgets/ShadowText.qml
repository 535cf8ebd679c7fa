pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import Plyx.Components

// A title text casting one drop shadow, by default 0x29000000 one pixel down with a blur of 2. The shadow
// follows the colour theme: with `hideDropShadow` it is left out. The text is always plain text.
Text {
    id: root

    property color shadowColor: Theme.cardShadowColor
    property real shadowOffsetX: 0
    property real shadowOffsetY: 1
    property real shadowBlur: 2
    property bool hideDropShadow: Theme.hideDropShadow
    // Whether a shadow is drawn at all.
    readonly property bool shadowShown: !hideDropShadow && shadowColor.a > 0

    textFormat: Text.PlainText
    layer.enabled: shadowShown
    layer.effect: DropShadow {
        objectName: "textShadow"
        horizontalOffset: root.shadowOffsetX
        verticalOffset: root.shadowOffsetY
        radius: root.shadowBlur
        samples: 2 * Math.ceil(root.shadowBlur) + 1
        color: root.shadowColor
        transparentBorder: true
    }
}
