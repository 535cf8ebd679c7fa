pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Plyx.Components

// The player of one prescribed exercise: the header card with the sound and info buttons, the count-down,
// the looping video, and the controls or, with the info button, the exercise's instructions. The count-down,
// the video and the spoken clips start together once the video has initialised.
// At the end of the count-down (and on the next button) it calls `finishAction` when one is given; otherwise
// it offers the next prescription of the list in a full-screen preview, which replaces this page.
Item {
    id: root

    required property prescribedExercise exercise
    required property string videoFile
    property var finishAction: null
    property var index: null

    property bool showInfo: false
    // The page that shows the player, found once the player is in place.
    property PlyxPage page: null
    readonly property bool shown: root.page === null || !root.page.leaving
    // The open sound dialog and preview, or null.
    property var soundDialog: null
    property var previewDialog: null
    // What the preview offers: {index, exerciseId, exercise}.
    property var nextTarget: ({})
    // The player's view model, for tests.
    readonly property alias playerModel: player

    objectName: "prescriptionContent"

    // The count-down reached 0: the dialogs close first, then the end action runs, unless the page left.
    function endAction(): void {
        root.closeSound(false);
        if (!root.shown)
            return;
        if (typeof root.finishAction === "function")
            root.finishAction.call(root);
        else
            root.showNextPrescription();
    }

    function showNextPrescription(): void {
        if (!root.shown || root.previewDialog)
            return;
        const next = player.next();
        if (next.index === undefined)
            return;
        root.nextTarget = next;
        root.previewDialog = PlyxDialog.showFullScreen(root, previewComponent);
    }

    // The preview's back button: the player stays as it is.
    function closePreview(): void {
        const dialog = root.previewDialog;
        root.previewDialog = null;
        if (dialog)
            dialog.close();
    }

    // Closes the preview, then puts the next prescription's page in place of this page. Only the first call
    // counts.
    function goToNextPrescription(): void {
        if (!root.previewDialog)
            return;
        root.closePreview();
        if (root.shown && root.page)
            ModuleNavigation.replacePage(root.page, "prescription", {
                    "index": root.nextTarget.index,
                    "exerciseId": root.nextTarget.exerciseId
                });
    }

    function goToPrevious(): void {
        const previous = player.previous;
        if (!player.hasPrevious || !root.shown || !root.page)
            return;
        ModuleNavigation.replacePage(root.page, "prescription", {
                "index": previous.index,
                "exerciseId": previous.exerciseId
            });
    }

    function next(): void {
        player.pause();
        if (typeof root.finishAction === "function")
            root.finishAction.call(root);
        else
            root.showNextPrescription();
    }

    function toggleInfo(): void {
        player.toggleTimer();
        root.showInfo = !root.showInfo;
    }

    function openSound(): void {
        if (root.soundDialog || !root.shown)
            return;
        if (!root.showInfo)
            player.pause();
        root.soundDialog = PlyxDialog.show(root, soundComponent, () => root.closeSound(true));
    }

    // Closes the sound dialog; with `resume`, and unless the instructions are shown, the playlist is laid out
    // again from the switches and everything runs on.
    function closeSound(resume: bool): void {
        const dialog = root.soundDialog;
        if (!dialog)
            return;
        root.soundDialog = null;
        dialog.close();
        if (resume && !root.showInfo && root.shown)
            player.play(true);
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

    onShownChanged: {
        if (!root.shown) {
            player.halt();
            root.closeSound(false);
        }
    }

    PrescriptionPlayerModel {
        id: player
        objectName: "prescriptionPlayer"
        exercise: root.exercise
        videoFile: root.videoFile
        index: root.index
        onEnded: root.endAction()
    }

    Component {
        id: soundComponent

        PrescriptionAudioSettingsContent {
            onConfirmed: root.closeSound(true)
        }
    }

    Component {
        id: previewComponent

        PrescriptionPreviewDialog {
            exercise: root.nextTarget.exercise
            index: root.nextTarget.index
            onBackRequested: root.closePreview()
            onNextRequested: root.goToNextPrescription()
        }
    }

    PlyxScaffold {
        anchors.fill: parent
        headerColor: Theme.prescriptionsLight
        backgroundColor: Theme.colorOr(Theme.prescriptionsBackground, Theme.pageBackground)
        headerHeight: 72
        bodyTopPadding: 80
        bottomBar: PoweredByBottom {
            width: parent.width
            backgroundColor: Theme.colorOr(Theme.prescriptionsBackground, Theme.pageBackground)
        }

        header: Item {
            objectName: "prescriptionHeader"
            width: parent.width
            height: Math.max(back.y + back.height, titleCard.height, buttons.y + buttons.height)

            CustomBackButton {
                id: back
                objectName: "backButton"
                y: 8
            }

            RoundedContainer {
                id: titleCard

                objectName: "prescriptionTitleCard"
                x: back.width + 16
                width: parent.width - back.width - buttons.width - 32
                height: titleColumn.implicitHeight + 32
                borderRadius: 20

                Column {
                    id: titleColumn
                    x: 16
                    y: 16
                    width: titleCard.width - 32
                    spacing: 8

                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        text: "PRESCRIPTION"
                        font: Theme.labelMedium.font
                        color: Theme.prescriptions
                    }
                    Text {
                        objectName: "prescriptionName"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: root.exercise.name
                        font: Theme.headlineMedium.font
                        color: Theme.headlineMedium.color
                    }
                }
            }

            Column {
                id: buttons
                anchors.right: parent.right
                y: 8
                spacing: 12

                RoundedButton {
                    objectName: "soundButton"
                    asset: "assets/icon_sound.svg"
                    color: Theme.iconsColor
                    hideDropShadow: Theme.hideDropShadow
                    onTapped: root.openSound()
                }
                RoundedButton {
                    objectName: "infoButton"
                    asset: root.showInfo ? "assets/clock_icon.svg" : "assets/icon_info.svg"
                    color: Theme.iconsColor
                    hideDropShadow: Theme.hideDropShadow
                    onTapped: root.toggleInfo()
                }
            }
        }

        Flickable {
            id: scroller
            anchors.fill: parent
            contentHeight: body.height
            boundsBehavior: Flickable.DragOverBounds
            clip: true

            Column {
                id: body
                width: scroller.width
                spacing: 0

                Item {
                    width: 1
                    height: 104
                }

                Item {
                    objectName: "countDownArea"
                    anchors.horizontalCenter: parent.horizontalCenter
                    // Only the swap for the instructions animates the box: it spans the row, whose width is
                    // set once laid out, rather than the text, whose digits differ in width and would
                    // animate it again every second.
                    property real openness: root.showInfo ? 0 : 1
                    width: parent.width * openness
                    height: 55 * openness
                    clip: true

                    Behavior on openness  {
                        NumberAnimation {
                            duration: 500
                        }
                    }

                    ShadowText {
                        id: countDownText
                        objectName: "countDownText"
                        anchors.centerIn: parent
                        visible: !root.showInfo
                        text: TextHelpers.toMinutesFormat(player.seconds)
                        font: Theme.displayMedium.font
                        color: Theme.prescriptions
                        shadowColor: Theme.cardShadowColor
                        shadowOffsetY: 3
                        shadowBlur: 6
                    }
                }

                Item {
                    objectName: "videoBox"
                    width: parent.width
                    height: 375

                    readonly property bool ready: player.videoController !== null && player.videoController.isInitialized

                    VideoSurface {
                        objectName: "prescriptionVideo"
                        anchors.fill: parent
                        visible: parent.ready
                        controller: player.videoController
                    }
                    LoadingFadingCircle {
                        objectName: "videoLoading"
                        anchors.centerIn: parent
                        visible: !parent.ready
                    }
                }

                Item {
                    width: 1
                    height: 16
                }

                Item {
                    width: parent.width
                    height: Math.max(instructions.opacity > 0 ? instructions.height : 0, controls.opacity > 0 ? controls.height : 0)

                    InstructionsList {
                        id: instructions
                        objectName: "prescriptionInstructions"
                        // The list keeps its own 40 on each side; only the controls are set in by 24.
                        width: parent.width
                        height: Math.min(implicitHeight, 270)
                        clip: true
                        instructions: player.cueLabels
                        color: Theme.prescriptions
                        opacity: root.showInfo ? 1 : 0
                        visible: opacity > 0
                        Behavior on opacity  {
                            NumberAnimation {
                                duration: 500
                            }
                        }
                    }

                    VideoPlayerControls {
                        id: controls
                        objectName: "prescriptionControls"
                        x: 24
                        width: parent.width - 48
                        isRunning: player.running
                        hasPrevious: player.hasPrevious
                        opacity: root.showInfo ? 0 : 1
                        visible: opacity > 0
                        onRestart: player.restart()
                        onPrevious: root.goToPrevious()
                        onPlayPause: player.playPause()
                        onNext: root.next()
                        Behavior on opacity  {
                            NumberAnimation {
                                duration: 500
                            }
                        }
                    }
                }
            }
        }
    }
}
