pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// A prescribed exercise step of the relief flow: the player, which reports `finished` at the end of its
// count-down and on its next button instead of offering the next prescription.
Item {
    id: root

    required property string exerciseId
    readonly property string shown: step.error ? "error" : step.loading ? "loading" : "content"

    signal finished

    objectName: "reliefPrescription"

    PrescriptionPageModel {
        id: step
        exerciseId: root.exerciseId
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
            objectName: "reliefStepError"
            anchors.fill: parent
        }
    }

    Repeater {
        model: root.shown === "content" ? 1 : 0

        PrescriptionScreen {
            anchors.fill: parent
            exercise: step.exercise
            finishAction: () => root.finished()
        }
    }
}
