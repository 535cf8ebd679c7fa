pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// A plain stand-in for the exercise screen of the player, until that screen takes its place: the step's
// name, a next control and a back control. It takes what the exercise screen takes and asks the page for
// the same things: `nextRequested` (the end of the step or its next control), `previousRequested` and
// `leaveRequested` (its back button, which asks before leaving); `resume()` is called when the user stays.
Item {
    id: root

    // The serial number of the player's state this screen shows.
    required property real serial
    required property workoutExercise workoutExercise
    required property workout workout
    required property int movesToGo
    required property int currentNumberExercise
    required property int totalExercises
    required property string currentBlocName

    property bool released: false

    signal nextRequested
    signal previousRequested
    signal leaveRequested

    objectName: "exerciseScreenStandIn"

    function release(): void {
        root.released = true;
    }

    // What the back button does.
    function goBack(): void {
        if (!root.released)
            root.leaveRequested();
    }

    // The user stayed after being asked to leave.
    function resume(): void {
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colorOr(Theme.sessionWorkoutBackground, Theme.plyxBeige)
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16

        Text {
            objectName: "standInBlockName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: root.currentBlocName.toUpperCase()
            font: Theme.bodyMedium.font
            color: Theme.bodyMedium.color
        }
        Text {
            objectName: "standInName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: root.workoutExercise.exerciseData.name
            font: Theme.headlineMedium.font
            color: Theme.plyxNavy
        }
        Text {
            objectName: "standInCounter"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: root.movesToGo === 0 ? "Last move" : "Move " + root.currentNumberExercise + " of " + root.totalExercises
            font: Theme.bodyMedium.font
            color: Theme.bodyMedium.color
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 24

            RoundedButton {
                objectName: "standInBack"
                asset: "assets/icon_arrow_back.svg"
                onTapped: root.goBack()
            }
            RoundedButton {
                objectName: "standInPrevious"
                visible: root.currentNumberExercise > 1
                asset: "assets/previous_icon.svg"
                onTapped: {
                    if (!root.released)
                        root.previousRequested();
                }
            }
            RoundedButton {
                objectName: "standInNext"
                asset: "assets/icon_arrow_next.svg"
                onTapped: {
                    if (!root.released)
                        root.nextRequested();
                }
            }
        }
    }
}
