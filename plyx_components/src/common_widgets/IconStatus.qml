import QtQuick
import Plyx.Components

// The round success badge: a check mark on a successState circle.
Item {
    id: root

    property real size: 25

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    ShadowBox {
        anchors.fill: parent
        radius: width / 2
        color: Theme.successState
        shadowColor: Theme.cardShadowColor
        shadowOffsetX: 0
        shadowOffsetY: 3
        shadowBlur: 6
    }

    Text {
        textFormat: Text.PlainText
        objectName: "checkIcon"
        anchors.centerIn: parent
        width: root.size - 8
        height: root.size - 8
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: Theme.iconCheck
        font.family: Theme.iconFontFamily
        font.pixelSize: root.size - 8
        color: "#FFFFFF"
    }
}
