import QtQuick
import Plyx.Components

// The "Powered by" footer bar.
Rectangle {
    id: root

    property color backgroundColor: "#FFFFFF"

    implicitHeight: 60
    height: 60
    color: backgroundColor

    Row {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -8 // centred in the bar above its 16 of bottom space
        spacing: 4

        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: "Powered by"
            font: Theme.bodyMedium.font
            color: Theme.bodyMedium.color
        }
        Image {
            anchors.verticalCenter: parent.verticalCenter
            // Through the module's picture provider: the splash page's first frame loads no image plug-in.
            source: Theme.pictureUrl("assets/plyx_logo_small.png")
            height: 16
            width: implicitHeight > 0 ? Math.round(implicitWidth * 16 / implicitHeight) : 0
            // Decoded at twice its shown height: sharp without mipmaps, which are slow to build on
            // software renderers.
            sourceSize.height: 32
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
    }
}
