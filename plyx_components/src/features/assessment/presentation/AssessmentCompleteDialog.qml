pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The completion dialog of a single assessment, shown full screen once its answers are stored: the label,
// the assessment's video and the success badge, and the way on. Opened on the module's starting page
// "assessment", one "All Done" button leaves the module; otherwise "Continue" goes to the next assessment
// of the list (when there is one) and "See All Assessments" goes back to the list.
// Its buttons ask the dialog to close through `closeRequested`; the page that opened it closes it.
AssessmentCompleteLayout {
    id: root

    required property assessment assessment
    // The assessment's id, for the next assessment.
    required property string assessmentId
    // Set once a button has acted: each acts at most once.
    property bool acted: false

    signal closeRequested

    objectName: "assessmentCompleteDialog"
    label: root.assessment.assessmentVideo !== "" ? root.assessment.label.toUpperCase() : "Question "

    StartingPageModel {
        id: keys
    }

    card: CachedVideoPlayer {
        objectName: "completeVideo"
        anchors.fill: parent
        videoUrl: root.assessment.assessmentVideo
    }

    buttons: ComponentSlot {
        objectName: "completeButtonsSlot"
        width: Theme.buttonWidth
        // Chosen once the starting page is known, so the next assessment is looked up only when it is offered.
        sourceComponent: keys.loading ? null : keys.startingPage === "assessment" ? allDone : continueOrList
    }

    Component {
        id: allDone

        FilledButton {
            objectName: "allDoneButton"
            text: "All Done"
            onClicked: {
                if (root.acted)
                    return;
                root.acted = true;
                ModuleNavigation.exitSDK();
            }
        }
    }

    Component {
        id: continueOrList

        Column {
            NextAssessmentButton {
                anchors.horizontalCenter: parent.horizontalCenter
                assessmentId: root.assessmentId
                onCloseRequested: {
                    root.acted = true;
                    root.closeRequested();
                }
            }
            Item {
                width: 1
                height: 8
            }
            TextButton {
                objectName: "seeAllAssessmentsButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "See All Assessments"
                onClicked: {
                    if (root.acted)
                        return;
                    root.acted = true;
                    ModuleNavigation.popUntil("assessments");
                }
            }
        }
    }
}
