import QtQuick
import Plyx.Components

// One answer button of the session builder: a white box of `size` (narrower when `maxWidth` is smaller),
// with a `session` border while chosen, and its text centred, wrapping within the box. A tap anywhere on it
// emits `tapped()`.
Item {
    id: root

    property size size: Qt.size(75, 75)
    property real maxWidth: Infinity
    property string text
    property bool isSelected: false

    signal tapped

    width: Math.max(0, Math.min(root.size.width, root.maxWidth))
    height: root.size.height

    ShadowBox {
        anchors.fill: parent
        radius: Theme.kSmallBorderRadiusCircular
        color: "#FFFFFF"
        shadowColor: Theme.cardShadowColor
        shadowOffsetX: 0
        shadowOffsetY: 2
        shadowBlur: 4
    }
    Rectangle {
        objectName: "answerBorder"
        anchors.fill: parent
        radius: Theme.kSmallBorderRadiusCircular
        color: "transparent"
        border.width: 1
        border.color: root.isSelected ? Theme.session : "#FFFFFF"
    }
    Text {
        objectName: "answerText"
        anchors.centerIn: parent
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: root.text
        font.family: Theme.bodyMedium.font.family
        font.pixelSize: Theme.bodyMedium.font.pixelSize
        font.letterSpacing: Theme.bodyMedium.font.letterSpacing
        font.weight: root.isSelected ? Font.Bold : Theme.bodyMedium.font.weight
        color: root.isSelected ? Theme.plyxNavy : Theme.bodyMedium.color
    }
    TapHandler {
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: root.tapped()
    }
}
