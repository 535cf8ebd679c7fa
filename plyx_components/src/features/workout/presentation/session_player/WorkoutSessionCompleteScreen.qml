pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The end of a session: the workout's name over "Complete" in a card, and four rows: the declared duration,
// the number of steps played (repetitions included), the body area and the focus. The completion clip plays
// once on the screen's own audio player; going to the background does not stop it. The close button asks to
// close the player and the overview beneath it (`closeRequested`, once).
// `release()` stops the clip and the lifecycle registration at once, when the page replaces the screen or
// starts to leave; the screen asks for nothing afterwards.
Item {
    id: root

    // The serial number of the player's state this screen shows.
    required property real serial
    required property workout workout
    required property int totalExercises
    // The workout's declared duration with its unit, e.g. "20 min".
    required property string durationLabel

    property bool released: false
    readonly property color backgroundColor: Theme.colorOr(Theme.sessionWorkoutBackground, Theme.plyxBeige)

    signal closeRequested

    objectName: "completeScreen"

    function release(): void {
        if (root.released)
            return;
        root.released = true;
        clip.release();
    }

    function close(): void {
        if (root.released)
            return;
        root.closeRequested();
    }

    // The back gesture closes as the close button does.
    function goBack(): void {
        root.close();
    }

    Component.onDestruction: root.release()

    WorkoutScreenClip {
        id: clip
        objectName: "completeClip"
        asset: "assets/audio/audio-complete.mp3"
    }

    Rectangle {
        objectName: "sessionScreenBackground"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: footer.top
        color: root.backgroundColor
    }

    Flickable {
        id: scroller
        objectName: "completeScroller"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: footer.top
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        contentHeight: column.height
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        Column {
            id: column
            width: scroller.width
            spacing: 0

            Item {
                width: 1
                height: 60
            }
            RoundedButton {
                objectName: "completeCloseButton"
                anchors.right: parent.right
                asset: "assets/icon_close.svg"
                color: Theme.iconsColor
                hideDropShadow: Theme.hideDropShadow
                onTapped: root.close()
            }
            Item {
                width: 1
                height: 32
            }
            RoundedContainer {
                objectName: "completeCard"
                width: parent.width
                height: cardTexts.height + 80
                color: Theme.colorOr(Theme.sessionsItemsBackground, "#FFFFFF")

                Column {
                    id: cardTexts
                    x: 80
                    y: 40
                    width: Math.max(0, parent.width - 160)
                    spacing: 0

                    ShadowText {
                        objectName: "completeWorkoutName"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: TextHelpers.toTitleCase(root.workout.workoutTemplateBody.workoutName)
                        font: Theme.labelMedium.font
                        color: Theme.plyxNavy
                        shadowOffsetY: 2
                        shadowBlur: 4
                    }
                    Item {
                        width: 1
                        height: 8
                    }
                    ShadowText {
                        objectName: "completeTitle"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "Complete"
                        font: Theme.headlineLarge.font
                        color: Theme.plyxNavy
                    }
                }
            }
            Item {
                width: 1
                height: 36
            }
            Repeater {
                model: [["assets/clock_icon.svg", "Time", root.durationLabel], ["assets/stat_icon.svg", "Exercises", String(root.totalExercises)], ["assets/icon_body.svg", "Body Area", root.workout.workoutTemplateBody.workoutAreaOfBody], ["assets/type_icon.svg", "Focus", root.workout.workoutTemplateBody.workoutModality]]

                CardListTile {
                    required property var modelData
                    required property int index

                    objectName: "completeRow" + index
                    width: column.width
                    asset: modelData[0]
                    title: modelData[1]
                    value: modelData[2]
                }
            }
        }
    }

    PoweredByBottom {
        id: footer
        objectName: "sessionScreenFooter"
        anchors.bottom: parent.bottom
        width: parent.width
        backgroundColor: root.backgroundColor
    }
}
