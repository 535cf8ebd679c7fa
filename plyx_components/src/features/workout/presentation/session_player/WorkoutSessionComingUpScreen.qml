pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The count-down before an exercise: "GET READY" before the first step and "TAKE A REST" before every later
// one, over a count-down from `seconds` + 1, then the next exercise's name and its looping video in a
// 300 by 300 card. It plays no sound. The end of the count-down and the next button ask to move on
// (`nextRequested`), the back button to go back (`backRequested`).
// `release()` stops the count-down at once, when the page replaces the screen; the screen asks for nothing
// afterwards.
Item {
    id: root

    // The serial number of the player's state this screen shows.
    required property real serial
    required property int seconds
    required property workoutExercise workoutExercise
    required property int currentNumberExercise

    property bool released: false

    signal nextRequested
    signal backRequested

    objectName: "comingUpScreen"

    function release(): void {
        if (root.released)
            return;
        root.released = true;
        countDown.release();
    }

    // What the back button does.
    function goBack(): void {
        if (!root.released)
            root.backRequested();
    }

    Component.onCompleted: countDown.start()
    Component.onDestruction: root.release()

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
        label: root.currentNumberExercise === 1 ? "get ready" : "take a rest"
        seconds: countDown.seconds
        onNextTapped: {
            if (!root.released)
                root.nextRequested();
        }
        onBackTapped: root.goBack()

        Item {
            width: 1
            height: 70
        }
        ShadowText {
            objectName: "comingUpTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: TextHelpers.toTitleCase("NEXT EXERCISE")
            font: Theme.labelMedium.font
            color: Theme.plyxNavy
        }
        Item {
            width: 1
            height: 8
        }
        ShadowText {
            objectName: "comingUpName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.workoutExercise.exerciseData.name
            font: Theme.headlineMedium.font
            color: Theme.plyxNavy
        }
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 372
            height: 372

            RoundedContainer {
                objectName: "comingUpVideoBox"
                x: 36
                y: 36
                width: 300
                height: 300

                // The video fills the card, clipped to its rounded corners.
                Item {
                    width: 300
                    height: 300
                    layer.enabled: Effects.shaders
                    clip: !Effects.shaders
                    layer.effect: RoundedMask {
                        radius: Theme.kMediumBorderRadiusCircular
                    }

                    CachedVideoPlayerWidget {
                        objectName: "comingUpVideo"
                        anchors.fill: parent
                        videoUrl: root.workoutExercise.exerciseData.exerciseVideoUrl
                    }
                }
            }
        }
    }
}
