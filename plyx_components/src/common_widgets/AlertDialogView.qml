import QtQuick
import QtQuick.Controls
import Plyx.Components

// The content of the leave confirmation. It closes nothing itself: its buttons only emit their signals.
Column {
    id: root

    property string title
    property string message
    property string stayLabel
    property string leaveLabel
    property color stayButtonColor: Theme.filledButtonBackground
    property color titleColor: Theme.plyxBlack

    signal stayClicked
    signal leaveClicked

    width: parent ? parent.width : implicitWidth

    Text {
        x: 40
        width: root.width - 80
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: root.title
        textFormat: Text.PlainText
        font: Theme.headlineMedium.font
        color: root.titleColor
    }
    Text {
        x: 40
        width: root.width - 80
        topPadding: 16
        bottomPadding: 16
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: root.message
        textFormat: Text.PlainText
        font: Theme.bodyLarge.font
        color: Theme.bodyLarge.color
    }
    Item {
        width: 1
        height: 16
    }
    FilledButton {
        objectName: "stayButton"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(Theme.buttonWidth, root.width)
        text: root.stayLabel
        backgroundColor: root.stayButtonColor
        onClicked: root.stayClicked()
    }
    TextButton {
        objectName: "leaveButton"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(Theme.buttonWidth, root.width)
        text: root.leaveLabel
        onClicked: root.leaveClicked()
    }
}
