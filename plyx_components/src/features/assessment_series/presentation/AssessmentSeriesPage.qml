pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Plyx.Components

// One assessment series, a question at a time: the counter "QUESTION n/total" between a back button (the
// previous question, or closing the page on the first) and a close button (which asks before leaving), and
// the input of the question on screen with "Continue", or "Complete" on the last question, which submits
// every answer. A successful submission opens the series' completion dialog. A series whose state cannot
// be made (not in the list, without questions, the list failed) shows the error page.
PlyxPage {
    id: page

    required property string seriesId

    routeName: "assessment-series"
    backgroundColor: Theme.colorOr(Theme.assessmentsBackground, Theme.pageBackground)
    handlesBack: true
    onBackRequested: page.goBack()
    onLeavingChanged: {
        if (page.leaving)
            series.release();
    }

    // The dialogs this page opened, while they are open.
    property Popup leaveDialog: null
    property Popup completeDialog: null

    // The previous question; on the first, or without a series to show, closes the page without asking.
    function goBack() {
        if (page.leaving)
            return;
        if (!series.error && series.currentNumberQuestion > 1)
            series.setPreviousAssessment();
        else
            ModuleNavigation.popOrLeave();
    }

    function askToLeave() {
        if (page.leaving || page.leaveDialog !== null)
            return;
        page.leaveDialog = PlyxDialog.show(page, leaveContent, undefined) as Popup;
    }

    function closeLeaveDialog() {
        if (page.leaveDialog !== null)
            page.leaveDialog.close();
        page.leaveDialog = null;
    }

    // Closes the open dialogs, then the page; every answer goes with it.
    function leave() {
        page.closeLeaveDialog();
        if (page.completeDialog !== null)
            page.completeDialog.close();
        page.completeDialog = null;
        if (!page.leaving)
            ModuleNavigation.popOrLeave();
    }

    AssessmentSeriesViewModel {
        id: series
        seriesId: page.seriesId
        onSubmissionSucceeded: {
            if (!page.active || page.completeDialog !== null)
                return;
            const dialog = PlyxDialog.showFullScreen(page, completeContent) as PlyxPopup;
            if (dialog) {
                // Like the single assessment's completion, only its button closes it.
                dialog.closesOnBack = false;
                page.completeDialog = dialog;
            }
        }
    }

    // What is shown: the error page when the series has no state, else the question. Only the shown view
    // exists; each is made by a repeater of this file, so that it may use the view model.
    readonly property string shown: series.error ? "error" : series.loading ? "loading" : "content"

    Repeater {
        model: page.shown === "error" ? 1 : 0
        ErrorScreen {
            objectName: "seriesError"
            width: page.availableWidth
            height: page.availableHeight
        }
    }

    Repeater {
        model: page.shown === "content" ? 1 : 0
        PlyxScaffold {
            width: page.availableWidth
            height: page.availableHeight
            headerColor: Theme.assessmentsLight
            // Without an assessments background the sheet has no colour of its own.
            backgroundColor: Theme.colorOr(Theme.assessmentsBackground, "transparent")
            headerHeight: 72
            bodyTopPadding: 80

            header: Item {
                width: parent.width
                height: Math.max(backButton.y + backButton.height, counter.height, closeButton.y + closeButton.height)

                RoundedButton {
                    id: backButton
                    objectName: "seriesBackButton"
                    y: 8
                    asset: "assets/icon_arrow_back.svg"
                    color: Theme.iconsColor
                    hideDropShadow: Theme.hideDropShadow
                    onTapped: page.goBack()
                }

                Rectangle {
                    id: counter
                    objectName: "questionCounterBox"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(counterText.implicitWidth + 32, parent.width - 2 * (backButton.width + 16))
                    height: counterText.implicitHeight + 32
                    radius: 10
                    color: "#FFFFFF"

                    Text {
                        id: counterText
                        objectName: "questionCounter"
                        anchors.fill: parent
                        anchors.margins: 16
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: ("Question " + series.currentNumberQuestion + "/" + series.totalQuestions).toUpperCase()
                        font: Theme.titleMedium.font
                        color: Theme.colorOr(Theme.assessmentLabelMedium, Theme.assessments)
                    }
                }

                RoundedButton {
                    id: closeButton
                    objectName: "seriesCloseButton"
                    anchors.right: parent.right
                    y: 8
                    asset: "assets/icon_close.svg"
                    color: Theme.iconsColor
                    hideDropShadow: Theme.hideDropShadow
                    onTapped: page.askToLeave()
                }
            }

            AssessmentInputContent {
                objectName: "seriesInput"
                anchors.fill: parent
                inputKey: series.currentAssessmentKey
                assessment: series.currentAssessment
                title: Component {
                    Text {
                        objectName: "seriesQuestion"
                        leftPadding: 24
                        rightPadding: 24
                        topPadding: 24
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: series.currentAssessment.label
                        font: Theme.displaySmall.font
                        color: Theme.plyxBlack
                    }
                }
                initialValue: series.currentAnswerQuestion
                buttonText: series.currentNumberQuestion === series.totalQuestions ? "Complete" : "Continue"
                confirmEnabled: series.currentAnswerQuestion !== ""
                status: series.status
                onAnswered: value => series.addAnswer(value)
                onPressed: {
                    if (series.isValid)
                        series.submitAnswers();
                    else
                        series.setNextAssessment();
                }
            }
        }
    }

    Component {
        id: leaveContent

        AlertDialogView {
            title: "Leave without finishing?"
            message: "If you leave now, your responses won't be saved."
            stayLabel: "Stay and Finish"
            leaveLabel: "Leave Anyway"
            stayButtonColor: Theme.colorOr(Theme.ctaButtonActivated, Theme.assessments)
            titleColor: Theme.plyxNavy
            onStayClicked: page.closeLeaveDialog()
            onLeaveClicked: page.leave()
        }
    }

    Component {
        id: completeContent

        AssessmentSeriesCompleteDialog {
            seriesName: series.seriesName
            seriesThumbnail: series.seriesThumbnail
            onSeeAllAssessments: page.leave()
        }
    }
}
