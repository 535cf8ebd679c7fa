pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// "Continue" to the assessment after `assessmentId` in its section of the assessments list, or nothing
// (no size) when there is none. A tap counts an assessment start, asks for the completion dialog to close
// (`closeRequested`) and puts the next assessment's page in place of the finished one, so the stack does
// not grow.
Item {
    id: root

    // The id as its decimal text, like every id QML holds.
    required property string assessmentId
    readonly property bool hasNext: next.nextId !== null && next.nextId !== undefined

    signal closeRequested

    objectName: "nextAssessmentButton"
    implicitWidth: root.hasNext ? button.implicitWidth : 0
    implicitHeight: root.hasNext ? button.implicitHeight : 0
    visible: root.hasNext

    NextAssessmentModel {
        id: next
        assessmentId: root.assessmentId
    }

    FilledButton {
        id: button

        objectName: "continueButton"
        anchors.fill: parent
        text: "Continue"
        onClicked: {
            if (!root.hasNext)
                return;
            const nextId = next.nextId;
            UsageDataManager.incrementAssessmentsStarted();
            root.closeRequested();
            ModuleNavigation.replace("assessment", {
                    "assessmentId": nextId
                });
        }
    }
}
