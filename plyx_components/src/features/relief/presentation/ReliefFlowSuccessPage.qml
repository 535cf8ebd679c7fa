pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The end of the relief flow. Its two buttons are shown and usable but do nothing; the close button leaves
// the module.
ReliefFrame {
    id: root

    objectName: "reliefFlowSuccess"

    Text {
        objectName: "reliefConfirmation"
        width: parent.width
        leftPadding: 24
        rightPadding: 24
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "Confirmation message"
        font: Theme.headlineLarge.font
        color: Theme.plyxNavy
    }
    Item {
        width: 1
        height: 16
    }
    Text {
        width: parent.width
        leftPadding: 24
        rightPadding: 24
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "Based on user responses and re-assessments, giving option to go through another circuit or leave for now."
        font: Theme.bodyMedium.font
        color: Theme.bodyMedium.color
    }

    buttons: [
        FilledButton {
            objectName: "tryAnotherMoveButton"
            text: "Try another move".toUpperCase()
        },
        Item {
            width: 1
            height: 8
        },
        TextButton {
            objectName: "leaveForNowButton"
            text: "leave for now".toUpperCase()
        }
    ]
}
