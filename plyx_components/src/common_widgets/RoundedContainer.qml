import QtQuick
import Plyx.Components

// A rounded card. Its children are laid out on the card; its implicit size follows them.
// Shadow: a caller's `boxShadow` ({color, offsetX, offsetY, blur}) is always drawn; otherwise the card's
// own 0x29000000 shadow (2 right, 3 down, blur 6), left out with the theme's `hideDropShadow`.
// With `tappable`, a tap emits `tapped()` and shows a highlight inside the rounded shape.
Item {
    id: root

    default property alias content: surface.data
    property real borderRadius: Theme.kMediumBorderRadiusCircular
    property color color: "#FFFFFF"
    property var boxShadow: null
    property bool tappable: false

    signal tapped

    implicitWidth: surface.childrenRect.width
    implicitHeight: surface.childrenRect.height

    ShadowBox {
        objectName: "cardShadow"
        anchors.fill: parent
        color: root.color
        radius: root.borderRadius
        shadowColor: root.boxShadow ? root.boxShadow.color : Theme.cardShadowColor
        shadowOffsetX: root.boxShadow ? (root.boxShadow.offsetX || 0) : 2
        shadowOffsetY: root.boxShadow ? (root.boxShadow.offsetY || 0) : 3
        shadowBlur: root.boxShadow ? (root.boxShadow.blur || 0) : 6
        shadowEnabled: root.boxShadow ? true : !Theme.hideDropShadow
    }

    Rectangle {
        anchors.fill: parent
        radius: root.borderRadius
        antialiasing: true
        color: "#000000"
        opacity: root.tappable && tap.pressed ? 0.08 : 0
        Behavior on opacity  {
            NumberAnimation {
                duration: 200
            }
        }
    }

    Item {
        id: surface
        anchors.fill: parent
    }

    TapHandler {
        id: tap
        enabled: root.tappable
        onTapped: root.tapped()
    }
}
