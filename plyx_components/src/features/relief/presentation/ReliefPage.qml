pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The introduction to the relief flow of `reliefId`. "GET STARTED" opens the flow, where it was left if it
// was opened before.
PlyxPage {
    id: page

    required property string reliefId

    routeName: "relief"

    // Only from the current page, so a second tap during the push opens nothing more.
    function getStarted(): void {
        if (page.active)
            ModuleNavigation.push("relief-flow", {
                    "reliefId": page.reliefId
                });
    }

    ReliefFrame {
        anchors.fill: parent

        Text {
            objectName: "reliefWelcome"
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: "Welcome message"
            font: Theme.headlineLarge.font
            color: Theme.plyxNavy
        }
        Item {
            width: 1
            height: 16
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, parent.width)
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: "A bit of context to let them know what they're in for."
            font: Theme.bodyMedium.font
            color: Theme.bodyMedium.color
        }

        buttons: [
            FilledButton {
                objectName: "getStartedButton"
                text: "GET STARTED"
                onClicked: page.getStarted()
            }
        ]
    }
}
