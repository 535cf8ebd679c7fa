pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Plyx.Components

// The information sheet of an assessment, shown in the modal bottom sheet: a grab handle, the assessment's
// looping video in a square, its cues as a timeline and the "Powered by" footer. With the colour theme's
// `showAssessmentPreviewCloseIcon` a round close button sits above the sheet's top edge; `closeRequested`
// asks the opener to close the sheet.
Item {
    id: root

    required property assessment assessment
    readonly property bool smallScreen: Theme.isSmallScreen(root.Window.height)
    readonly property real videoSize: root.smallScreen ? 200 : 300

    signal closeRequested

    objectName: "assessmentInfoSheet"
    implicitWidth: parent ? parent.width : 390
    implicitHeight: sheet.implicitHeight

    Rectangle {
        id: sheet

        width: root.width
        implicitHeight: column.implicitHeight
        color: "#FFFFFF"
        radius: 20

        // The bottom corners are square: the lower half of the rounded box is covered by a square one.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.height / 2
            color: "#FFFFFF"
        }

        Column {
            id: column

            x: 24
            width: parent.width - 48

            Item {
                width: parent.width
                height: 8 + 1.5 + 8

                Rectangle {
                    objectName: "grabHandle"
                    anchors.centerIn: parent
                    width: 48
                    height: 1.5
                    color: "#1F000000"
                }
            }

            Item {
                width: parent.width
                height: root.videoSize

                CachedVideoPlayer {
                    objectName: "infoVideo"
                    anchors.centerIn: parent
                    width: root.videoSize
                    height: root.videoSize
                    videoUrl: root.assessment.assessmentVideo
                }
            }

            Item {
                width: parent.width
                height: root.smallScreen ? 200 : 250

                InstructionsList {
                    objectName: "infoCues"
                    anchors.fill: parent
                    instructions: root.assessment.cues
                    color: Theme.assessments
                }
            }

            PoweredByBottom {
                width: parent.width
            }
        }
    }

    RoundedButton {
        objectName: "infoCloseButton"
        visible: Theme.showAssessmentPreviewCloseIcon
        x: sheet.width - 32 - width
        y: -16
        asset: "assets/icon_close.svg"
        color: Theme.iconsColor
        hideDropShadow: Theme.hideDropShadow
        onTapped: root.closeRequested()
    }
}
