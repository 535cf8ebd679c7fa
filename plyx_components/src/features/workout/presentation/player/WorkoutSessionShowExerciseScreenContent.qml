pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The exercise step of the workout player, once its video has been looked up: the block name, the exercise
// name, the count-down, the looping video, and below either the step counter with the controls or the
// exercise's instructions. Made for one step and never reused: its view model owns the video, the count-down
// and the clips of that step, starts them together once the video has initialised, and moves the player on
// at most once (the end of the count-down, next or previous).
// The sound dialog's confirm closes the dialog itself; the back button asks before leaving, and leaving
// closes the player page. Once `stopped` (the page starts to leave, or the page let this screen go) nothing
// plays and nothing acts any more.
Item {
    id: root

    required property real serial
    required property workoutExercise workoutExercise
    required property workout workout
    required property int movesToGo
    required property int currentNumberExercise
    required property int totalExercises
    required property string currentBlocName
    // The cached file of the step's video, or empty to play it from its address.
    required property string videoFile
    property bool stopped: false

    // The open sound and leave dialogs, or null.
    property var soundDialog: null
    property var leaveDialog: null
    property bool leaveTaken: false
    readonly property alias exerciseModel: step
    readonly property bool showInfo: step.showInfo

    objectName: "workoutExerciseContent"

    function openSound(): void {
        if (root.stopped || root.soundDialog)
            return;
        step.openSound();
        root.soundDialog = PlyxDialog.show(root, soundComponent, () => root.closeSound());
    }

    // The confirm button and the dialog's own close button: the dialog closes, and unless the instructions
    // are shown everything plays on with the opening clips laid out again.
    function closeSound(): void {
        const dialog = root.soundDialog;
        if (!dialog)
            return;
        root.soundDialog = null;
        dialog.close();
        if (!root.stopped)
            step.closeSound();
    }

    // The back button, and the platform's back gesture.
    function goBack(): void {
        if (root.stopped || root.leaveDialog)
            return;
        step.openLeave();
        root.leaveDialog = PlyxDialog.show(root, leaveComponent);
    }

    function closeLeave(): void {
        const dialog = root.leaveDialog;
        root.leaveDialog = null;
        if (dialog)
            dialog.close();
    }

    function stay(): void {
        if (!root.leaveDialog)
            return;
        root.closeLeave();
        if (!root.stopped)
            step.stay();
    }

    // "Leave Anyway": the dialog closes and the player page goes, once.
    function leave(): void {
        if (!root.leaveDialog || root.leaveTaken)
            return;
        root.leaveTaken = true;
        root.closeLeave();
        step.leave();
        if (!root.stopped)
            ModuleNavigation.popOrLeave();
    }

    onStoppedChanged: {
        if (!root.stopped)
            return;
        step.leave();
        root.closeSound();
        root.closeLeave();
    }
    Component.onCompleted: {
        if (root.stopped)
            step.leave();
    }

    WorkoutExerciseModel {
        id: step
        objectName: "workoutExerciseModel"
        workoutExercise: root.workoutExercise
        currentNumberExercise: root.currentNumberExercise
        serial: root.serial
        videoFile: root.videoFile
    }

    Component {
        id: soundComponent

        AudioSettingsContent {
            onConfirmed: root.closeSound()
        }
    }

    Component {
        id: leaveComponent

        AlertDialogView {
            objectName: "exerciseLeaveDialog"
            title: "Leave without finishing?"
            message: "If you leave now, this session won't be saved."
            stayLabel: "Stay and Finish"
            leaveLabel: "Leave Anyway"
            stayButtonColor: Theme.colorOr(Theme.ctaButtonActivated, Theme.session)
            titleColor: Theme.plyxNavy
            onStayClicked: root.stay()
            onLeaveClicked: root.leave()
        }
    }

    PlyxScaffold {
        anchors.fill: parent
        headerColor: "#FFFFFF"
        headerHeight: 200
        bodyTopPadding: 72

        header: Item {
            objectName: "exerciseHeader"
            width: parent.width
            height: Math.max(back.y + back.height, blockName.implicitHeight, buttons.y + buttons.height)

            RoundedButton {
                id: back
                objectName: "exerciseBackButton"
                y: 8
                asset: "assets/icon_arrow_back.svg"
                color: Theme.iconsColor
                hideDropShadow: Theme.hideDropShadow
                onTapped: root.goBack()
            }

            Text {
                id: blockName
                objectName: "exerciseBlockName"
                x: back.width
                width: parent.width - back.width - buttons.width
                padding: 16
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: root.currentBlocName.toUpperCase()
                font: Theme.bodyMedium.font
                color: Theme.bodyMedium.color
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
                    onTapped: {
                        if (!root.stopped)
                            step.toggleInfo();
                    }
                }
            }
        }

        Flickable {
            id: scroller
            anchors.fill: parent
            // Always scrollable: at least a pixel more than the view.
            contentHeight: Math.max(body.height, scroller.height + 1)
            boundsBehavior: Flickable.DragOverBounds
            clip: true

            Column {
                id: body
                width: scroller.width
                spacing: 0

                Column {
                    id: upper
                    width: parent.width
                    spacing: 0

                    Item {
                        width: 1
                        height: 24
                    }

                    Item {
                        width: parent.width
                        height: 72

                        ShadowText {
                            objectName: "exerciseName"
                            anchors.centerIn: parent
                            width: parent.width - 124
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            text: root.workoutExercise.exerciseData.name
                            font: Theme.headlineMedium.font
                            color: Theme.plyxNavy
                            shadowColor: "#29000000"
                            shadowOffsetY: 1
                            shadowBlur: 2
                        }
                    }

                    Item {
                        objectName: "countDownArea"
                        anchors.horizontalCenter: parent.horizontalCenter
                        // Only the swap for the instructions animates the box: it spans the row, whose width
                        // is set once laid out, rather than the text, whose digits differ in width and would
                        // animate it again every second.
                        property real openness: root.showInfo ? 0 : 1
                        width: parent.width * openness
                        height: 8 + 55 * openness
                        clip: true

                        Behavior on openness  {
                            NumberAnimation {
                                duration: 500
                                easing.type: Easing.Linear
                            }
                        }

                        ShadowText {
                            id: countDownText
                            objectName: "countDownText"
                            y: 8
                            height: 55
                            anchors.horizontalCenter: parent.horizontalCenter
                            verticalAlignment: Text.AlignVCenter
                            visible: !root.showInfo
                            text: TextHelpers.toMinutesFormat(step.seconds)
                            font: Theme.displayMedium.font
                            color: Theme.colorOr(Theme.sessionWorkoutCountdown, Theme.session)
                            shadowColor: "#29000000"
                            shadowOffsetY: 3
                            shadowBlur: 6
                        }
                    }

                    Item {
                        id: videoBox
                        objectName: "exerciseVideoBox"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: step.videoSide(root.Window.height)
                        height: width

                        readonly property bool ready: step.videoController !== null && step.videoController.isInitialized

                        VideoSurface {
                            objectName: "exerciseVideo"
                            anchors.fill: parent
                            visible: videoBox.ready
                            controller: videoBox.ready ? step.videoController : null
                        }
                    }
                }

                // The rest of the visible height, the lower half at its bottom.
                Item {
                    id: lower
                    width: parent.width
                    height: Math.max(scroller.height - upper.height, lowerStack.height + 16)

                    Item {
                        id: lowerStack
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 16
                        width: parent.width
                        height: Math.max(instructionsBox.opacity > 0 ? instructionsBox.height : 0, controlsColumn.opacity > 0 ? controlsColumn.height : 0)

                        Item {
                            id: instructionsBox
                            objectName: "exerciseInstructionsBox"
                            width: parent.width
                            height: 270
                            opacity: root.showInfo ? 1 : 0
                            visible: opacity > 0

                            Behavior on opacity  {
                                NumberAnimation {
                                    duration: 500
                                    easing.type: Easing.Linear
                                }
                            }

                            InstructionsList {
                                objectName: "exerciseInstructions"
                                // The list keeps its own 40 on each side; only the controls are set in by 24.
                                width: parent.width
                                height: parent.height
                                clip: true
                                instructions: step.cueLabels
                                color: Theme.session
                            }
                        }

                        Column {
                            id: controlsColumn
                            objectName: "exerciseControlsPanel"
                            width: parent.width
                            spacing: 0
                            opacity: root.showInfo ? 0 : 1
                            visible: opacity > 0

                            Behavior on opacity  {
                                NumberAnimation {
                                    duration: 500
                                    easing.type: Easing.Linear
                                }
                            }

                            Item {
                                x: 60
                                width: parent.width - 120
                                height: Math.max(modality.height, counter.height)

                                IconLabel {
                                    id: modality
                                    objectName: "exerciseModality"
                                    width: Math.min(implicitWidth, parent.width / 2)
                                    asset: "assets/type_icon.svg"
                                    label: root.workout.workoutTemplateBody.workoutModality
                                    size: 28
                                    largeLabel: true
                                }
                                IconLabel {
                                    id: counter
                                    objectName: "exerciseMoveLabel"
                                    anchors.right: parent.right
                                    width: Math.min(implicitWidth, parent.width / 2)
                                    asset: "assets/stat_icon.svg"
                                    label: step.moveLabel(root.movesToGo, root.currentNumberExercise, root.totalExercises)
                                    size: 28
                                    largeLabel: true
                                }
                            }

                            VideoPlayerControls {
                                objectName: "exerciseControls"
                                x: 24
                                width: parent.width - 48
                                isRunning: step.running
                                hasPrevious: root.currentNumberExercise > 1
                                enabled: !root.showInfo
                                onRestart: step.restart()
                                onPrevious: step.previous()
                                onPlayPause: step.playPause()
                                onNext: step.next()
                            }
                        }
                    }
                }
            }
        }
    }
}
