pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The introduction of a block: "STARTING IN" over a count-down from `seconds` + 1, and a card with
// "Phase n / total" and the block's name. The welcome clip plays once from the start on the screen's own
// audio player, and stops when the application goes to the background (the count-down runs on). The end of
// the count-down and the next button ask to move on (`nextRequested`), the back button to go back
// (`backRequested`); the page decides what that means.
// `release()` stops the count-down, the clip and the lifecycle registration at once, when the page replaces
// the screen; the screen asks for nothing afterwards.
Item {
    id: root

    // The serial number of the player's state this screen shows.
    required property real serial
    required property int seconds
    required property int currentBlock
    required property int totalBlocks
    required property workoutBlock block

    property bool released: false

    signal nextRequested
    signal backRequested

    objectName: "phaseScreen"

    function release(): void {
        if (root.released)
            return;
        root.released = true;
        countDown.release();
        clip.release();
    }

    // What the back button does.
    function goBack(): void {
        if (!root.released)
            root.backRequested();
    }

    Component.onCompleted: countDown.start()
    Component.onDestruction: root.release()

    WorkoutScreenClip {
        id: clip
        objectName: "phaseClip"
        asset: "assets/audio/audio-welcome.mp3"
        stopsInBackground: true
    }

    CountDown {
        id: countDown
        presetMs: (root.seconds + 1) * 1000
        onEnded: {
            if (!root.released)
                root.nextRequested();
        }
    }

    WorkoutSessionCountDownFrame {
        anchors.fill: parent
        label: "starting in"
        seconds: countDown.seconds
        sidePadding: 40
        onNextTapped: {
            if (!root.released)
                root.nextRequested();
        }
        onBackTapped: root.goBack()

        Item {
            width: 1
            height: 150
        }

        RoundedContainer {
            objectName: "phaseCard"
            width: parent.width
            height: phaseTexts.height + 180

            Column {
                id: phaseTexts
                y: 90
                width: parent.width
                spacing: 0

                ShadowText {
                    objectName: "phaseNumber"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: TextHelpers.toTitleCase("Phase " + root.currentBlock + " / " + root.totalBlocks)
                    font: Theme.labelMedium.font
                    color: Theme.labelMedium.color
                }
                ShadowText {
                    objectName: "phaseName"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: TextHelpers.toTitleCase(root.block.blockName)
                    font: Theme.headlineMedium.font
                    color: Theme.plyxNavy
                }
            }
        }
    }
}
