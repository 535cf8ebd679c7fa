pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Plyx.Components

// The screen on which one assessment is answered: a header with the back button, the assessment's label and
// the information button, then the question with the side being answered, the directions, the input kind
// and the confirm button.
//   AssessmentContent { assessment: record }                          // submits, then opens the
//                                                                      // completion dialog
//   AssessmentContent { assessment: record; confirmHook: values => ... } // hands the answers on instead
// `confirmHook`, when set, is a function taking the assessment value map ({"<id>": "<answer>"}, or
// {"<id>": {"left_value", "right_value"}}); the confirm button calls it once per press with the answers
// and does nothing else: nothing is submitted, the status stays initial and no dialog opens.
// An assessment with a video opens its information sheet by itself 700 ms after the content is first drawn,
// if the content is still shown then; the information button opens it again.
Item {
    id: root

    required property assessment assessment
    property var confirmHook: null

    readonly property bool hasVideo: root.assessment.assessmentVideo !== ""
    // The page that shows the content, found once the content is in place.
    property PlyxPage page: null
    // Whether the content is still shown: its page is not leaving.
    readonly property bool shown: root.page === null || !root.page.leaving
    // Whether its page is the current page of the stack.
    readonly property bool current: root.shown && (root.page === null || root.page.StackView.status !== StackView.Inactive)
    // The open information sheet and completion dialog, or null.
    property var infoSheet: null
    property var completeDialog: null

    objectName: "assessmentContent"

    function openInfo(): void {
        if (!root.hasVideo || !root.shown || root.infoSheet)
            return;
        root.infoSheet = PlyxDialog.showBottomSheet(root, infoComponent);
    }

    function closeInfo(): void {
        if (root.infoSheet)
            root.infoSheet.close();
    }

    function openCompletion(): void {
        if (!root.current)
            return;
        const dialog = PlyxDialog.showFullScreen(root, completeComponent);
        if (dialog) {
            dialog.closesOnBack = false;
            root.completeDialog = dialog;
        }
    }

    function confirm(): void {
        if (typeof root.confirmHook === "function")
            root.confirmHook.call(root, input.mapValues);
        else
            input.confirmAnswer();
    }

    Component.onCompleted: {
        for (let item = root.parent; item; item = item.parent) {
            const found = item as PlyxPage;
            if (found) {
                root.page = found;
                break;
            }
        }
    }

    AssessmentInputModel {
        id: input
        assessment: root.assessment
        onSucceeded: {
            if (typeof root.confirmHook !== "function")
                root.openCompletion();
        }
    }

    // The information sheet waits for the first frame of the content, then 700 ms.
    Connections {
        id: firstFrame
        target: root.hasVideo ? root.Window.window : null
        function onFrameSwapped() {
            firstFrame.enabled = false;
            infoDelay.start();
        }
    }
    DelayTimer {
        id: infoDelay
        durationMs: 700
        onElapsed: root.openInfo()
    }

    Component {
        id: infoComponent

        AssessmenInfoDialog {
            assessment: root.assessment
            onCloseRequested: root.closeInfo()
        }
    }

    Component {
        id: completeComponent

        AssessmentCompleteDialog {
            assessment: root.assessment
            assessmentId: input.assessmentId
            onCloseRequested: {
                if (root.completeDialog)
                    root.completeDialog.close();
            }
        }
    }

    Component {
        id: questionComponent

        // Wrapped, so the slot's width does not feed back into the text's own width.
        Item {
            implicitHeight: question.implicitHeight

            Text {
                id: question

                objectName: "assessmentQuestion"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                // Rich text built from escaped runs: the question in plyxBlack, the side in the assessments colour.
                textFormat: Text.RichText
                font: Theme.headlineMedium.font
                color: Theme.headlineMedium.color
                text: TextHelpers.generateListText(input.sideLabel, root.assessment.isBilateral, Theme.recolored("headlineMedium", Theme.plyxBlack), Theme.recolored("headlineMedium", Theme.assessments), root.assessment.assessmentQuestion !== "" ? root.assessment.assessmentQuestion : root.assessment.label)
            }
        }
    }

    Component {
        id: directionsComponent

        Item {
            implicitHeight: directions.implicitHeight

            Text {
                id: directions

                objectName: "assessmentDirections"
                width: parent.width
                leftPadding: 16
                rightPadding: 16
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font: Theme.bodyLarge.font
                color: Theme.plyxGrey
                // Without a video the directions repeat the question, with its side filled in as the question shows it.
                text: root.hasVideo ? root.assessment.answeringDirections : TextHelpers.fillInSide(input.sideLabel, root.assessment.assessmentQuestion)
            }
        }
    }

    PlyxScaffold {
        anchors.fill: parent
        headerColor: Theme.assessmentsLight
        backgroundColor: Theme.colorOr(Theme.assessmentsBackground, Theme.pageBackground)
        headerHeight: 72
        bodyTopPadding: 80

        header: Item {
            objectName: "assessmentHeader"
            width: parent.width
            height: Math.max(back.y + back.height, labelBox.height, root.hasVideo ? trailing.y + trailing.height : 0)

            CustomBackButton {
                id: back
                y: 8
            }

            Rectangle {
                id: labelBox

                objectName: "assessmentLabelBox"
                x: back.width + 16
                width: parent.width - back.width - trailing.width - 32
                height: labelText.implicitHeight + 32
                radius: 10
                color: "#FFFFFF"

                Text {
                    id: labelText

                    objectName: "assessmentLabel"
                    x: 16
                    y: 16
                    width: parent.width - 32
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: root.hasVideo ? root.assessment.label.toUpperCase() : "Question "
                    font: Theme.titleMedium.font
                    color: Theme.colorOr(Theme.assessmentLabelMedium, Theme.assessments)
                }
            }

            // With a video, the information button; without one, an empty box as wide, so the label stays
            // centred.
            RoundedButton {
                id: trailing

                objectName: "infoButton"
                visible: root.hasVideo
                anchors.right: parent.right
                y: 8
                asset: "assets/icon_info.svg"
                color: Theme.iconsColor
                hideDropShadow: Theme.hideDropShadow
                onTapped: root.openInfo()
            }
            Item {
                objectName: "infoPlaceholder"
                visible: !root.hasVideo
                anchors.right: parent.right
                width: 35
                height: 0
            }
        }

        AssessmentInputContent {
            objectName: "assessmentInputContent"
            anchors.fill: parent
            inputKey: input.inputKey
            assessment: root.assessment
            title: questionComponent
            directions: directionsComponent
            buttonText: input.caption
            confirmEnabled: input.valid
            status: input.status
            onAnswered: value => input.addAnswer(value)
            onPressed: root.confirm()
        }
    }
}
