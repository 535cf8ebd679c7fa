pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// One prescribed exercise: looks its video up in the file cache, then plays it in the player (from the
// cached file when there is one, from the address otherwise). `finishAction`, when set, is a function the
// player calls at the end of the count-down and on its next button instead of offering the next
// prescription; `index` is the exercise's place in the prescriptions list, or null.
Item {
    id: root

    required property prescribedExercise exercise
    property var finishAction: null
    property var index: null

    readonly property string shown: file.error ? "error" : file.loading ? "loading" : "content"

    objectName: "prescriptionScreen"

    CachedFileModel {
        id: file
        address: root.exercise.exerciseVideo
    }

    Repeater {
        model: root.shown === "loading" ? 1 : 0

        PrescriptionLoading {
            anchors.fill: parent
        }
    }

    Repeater {
        model: root.shown === "error" ? 1 : 0

        ErrorScreen {
            objectName: "prescriptionVideoError"
            anchors.fill: parent
        }
    }

    Repeater {
        model: root.shown === "content" ? 1 : 0

        PrescriptionContent {
            anchors.fill: parent
            exercise: root.exercise
            videoFile: file.localFile
            finishAction: root.finishAction
            index: root.index
        }
    }
}
