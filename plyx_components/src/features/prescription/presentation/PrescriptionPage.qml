pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The page of one prescribed exercise, by id (its decimal text), with its place in the prescriptions list (or null): the
// loading page while the exercise loads, the shared error page when it cannot be loaded, and then the
// player. Only the view shown exists.
PlyxPage {
    id: page

    required property var index
    required property string exerciseId
    readonly property string shown: model.error ? "error" : model.loading ? "loading" : "content"

    routeName: "prescription"

    PrescriptionPageModel {
        id: model
        exerciseId: page.exerciseId
    }

    Repeater {
        model: page.shown === "loading" ? 1 : 0

        PrescriptionLoading {
            anchors.fill: parent
        }
    }

    Repeater {
        model: page.shown === "error" ? 1 : 0

        ErrorScreen {
            objectName: "prescriptionError"
            anchors.fill: parent
        }
    }

    Repeater {
        model: page.shown === "content" ? 1 : 0

        PrescriptionScreen {
            anchors.fill: parent
            exercise: model.exercise
            index: page.index
        }
    }
}
