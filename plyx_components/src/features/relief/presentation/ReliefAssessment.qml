pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// An assessment step of the relief flow: the assessment screen, which hands its answers on with `confirmed`
// (the assessment value map) instead of submitting them.
Item {
    id: root

    required property string assessmentId
    readonly property string shown: step.error ? "error" : step.loading ? "loading" : "content"

    signal confirmed(var values)

    objectName: "reliefAssessment"

    AssessmentPageModel {
        id: step
        assessmentId: root.assessmentId
    }

    Repeater {
        model: root.shown === "loading" ? 1 : 0

        AssessmentLoading {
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

        AssessmentContent {
            anchors.fill: parent
            assessment: step.assessment
            confirmHook: values => root.confirmed(values)
        }
    }
}
