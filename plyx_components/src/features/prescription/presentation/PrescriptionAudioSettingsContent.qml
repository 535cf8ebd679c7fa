import QtQuick
import Plyx.Components

// The prescription player's audio settings, the content of its sound dialog: the three switches and the
// confirm button, which emits `confirmed`. A row's check box inverts its switch, whatever value it reports.
Item {
    id: root

    signal confirmed

    objectName: "prescriptionAudioSettings"
    width: parent ? parent.width : implicitWidth
    implicitWidth: 300
    implicitHeight: column.implicitHeight

    PrescriptionAudioSettingsModel {
        id: settings
    }

    Column {
        id: column
        width: parent.width
        spacing: 0

        Text {
            objectName: "audioSettingsTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: "Audio Settings"
            font: Theme.headlineMedium.font
            color: Theme.plyxNavy
        }
        Item {
            width: 1
            height: 8
        }
        Text {
            objectName: "audioSettingsIntro"
            width: 240
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: "Select the types of audio you'd like to hear during each exercise."
            font: Theme.bodyMedium.font
            color: Theme.bodyMedium.color
        }
        Item {
            width: 1
            height: 48
        }
        Column {
            x: 24
            width: parent.width - 48
            spacing: 28

            CircleCheckboxListTile {
                objectName: "audioNameRow"
                color: Theme.plyxNavy
                title: "Exercise Name"
                subtitle: "Exercise name at beginning of set"
                value: settings.audioName
                onChanged: settings.toggleAudioName()
            }
            CircleCheckboxListTile {
                objectName: "timingCuesRow"
                color: Theme.plyxNavy
                title: "Timing Cues"
                subtitle: "Countdowns and half-way notifications"
                value: settings.timingCues
                onChanged: settings.toggleTimingCues()
            }
            CircleCheckboxListTile {
                objectName: "formTipsRow"
                color: Theme.plyxNavy
                title: "Form Tips"
                subtitle: "Guidance on setting up each exercise "
                value: settings.formTips
                onChanged: settings.toggleFormTips()
            }
        }
        Item {
            width: 1
            height: 80
        }
        FilledButton {
            objectName: "confirmAudioSettings"
            anchors.horizontalCenter: parent.horizontalCenter
            // Never wider than the card's content.
            width: Math.min(Theme.buttonWidth, root.width)
            text: "CONFIRM"
            onClicked: root.confirmed()
        }
    }
}
