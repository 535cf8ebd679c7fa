pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The relief flow of `reliefId`, one step at a time as the backend chooses them: a spinner during every
// request, the shared error page when a request fails (or names a node without a page), an assessment, a
// prescribed exercise, an information page, or the confirmation page at the end. Every step is made afresh,
// and only the view shown exists. The flow stays where it is when the page is left and opened again.
PlyxPage {
    id: page

    required property string reliefId
    readonly property string shown: flow.error ? "error" : flow.loading ? "loading" : flow.step

    routeName: "relief-flow"

    // The step shown now: its number and the assessment or exercise it shows (the id's text). A new number
    // makes a new step.
    function currentStep(): var {
        return {
            "step": flow.stepNumber,
            "pageId": flow.pageId
        };
    }

    // A step asks to move on; nothing moves once the page has started to leave.
    function confirm(stepNumber: int, values: var): void {
        if (!page.leaving)
            flow.confirmAnswers(stepNumber, values);
    }

    function finish(stepNumber: int): void {
        if (!page.leaving)
            flow.finishStep(stepNumber);
    }

    ReliefFlowModel {
        id: flow
        objectName: "reliefFlowModel"
        reliefId: page.reliefId
    }

    Repeater {
        model: page.shown === "loading" ? 1 : 0

        Item {
            anchors.fill: parent

            LoadingFadingCircle {
                objectName: "reliefFlowLoading"
                anchors.centerIn: parent
            }
        }
    }

    Repeater {
        model: page.shown === "error" ? 1 : 0

        ErrorScreen {
            objectName: "reliefFlowError"
            anchors.fill: parent
        }
    }

    Repeater {
        model: page.shown === "success" ? 1 : 0

        ReliefFlowSuccessPage {
            anchors.fill: parent
        }
    }

    Repeater {
        model: page.shown === "assessment" ? [page.currentStep()] : []

        ReliefAssessment {
            required property var modelData

            anchors.fill: parent
            assessmentId: modelData.pageId
            onConfirmed: values => page.confirm(modelData.step, values)
        }
    }

    Repeater {
        model: page.shown === "prescription" ? [page.currentStep()] : []

        ReliefPrescription {
            required property var modelData

            anchors.fill: parent
            exerciseId: modelData.pageId
            onFinished: page.finish(modelData.step)
        }
    }

    Repeater {
        model: page.shown === "infographic" ? [page.currentStep()] : []

        Text {
            objectName: "reliefInfographic"
            textFormat: Text.PlainText
            text: "Infographic"
            font: Theme.bodyMedium.font
            color: Theme.bodyMedium.color
        }
    }
}
