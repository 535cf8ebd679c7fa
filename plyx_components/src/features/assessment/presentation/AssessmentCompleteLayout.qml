pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The page of an assessment's completion dialog, shared by the single assessment and the series:
//   - the title card: `label` above "Complete";
//   - 100 below it, a row across the dialog: a white tab at each edge and, in the middle, the card that
//     holds `card` (a video, a picture) cut to corner radius 20, with the success badge over its top-right
//     corner;
//   - the buttons at the bottom, in a centred column with no spacing of its own (`buttons`).
//   AssessmentCompleteLayout {
//       label: "SQUAT"
//       card: CachedVideoPlayer { anchors.fill: parent; videoUrl: ... }
//       buttons: [TextButton { text: "See All Assessments" }]
//   }
Rectangle {
    id: root

    property string label
    // What the middle card shows; it fills the card.
    property alias card: cardSurface.data
    // The buttons, top to bottom.
    property alias buttons: buttonColumn.data

    objectName: "assessmentCompleteLayout"
    color: Theme.colorOr(Theme.assessmentCompleteBackground, Theme.assessmentsLight)

    // A side tab: a white strip with its inner corners rounded. The outer corners are square because they
    // lie past the dialog's edge, where nothing is drawn.
    component SideTab: Item {
        id: tab

        property bool leftSide: true

        width: 25
        height: 265

        ShadowBox {
            x: tab.leftSide ? -radius : 0
            width: tab.width + radius
            height: tab.height
            radius: 20
            color: "#FFFFFF"
            shadowColor: Theme.cardShadowColor
            shadowOffsetX: 2
            shadowOffsetY: 3
            shadowBlur: 6
        }
    }

    Item {
        id: body

        anchors.fill: parent
        anchors.topMargin: 16
        anchors.bottomMargin: 16

        Column {
            id: top

            width: parent.width

            RoundedContainer {
                objectName: "titleCard"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(335, top.width - 48)
                height: titleColumn.implicitHeight + 48

                Column {
                    id: titleColumn

                    y: 24
                    width: parent.width
                    spacing: 8

                    Text {
                        objectName: "completeLabel"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: root.label
                        font: Theme.titleMedium.font
                        color: Theme.colorOr(Theme.assessmentLabelMedium, Theme.assessments)
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        text: "Complete"
                        font: Theme.headlineLarge.font
                        color: Theme.plyxBlack
                    }
                }
            }

            Item {
                width: 1
                height: 100
            }

            Item {
                objectName: "completeRow"
                width: parent.width
                height: Math.max(265, cardBox.height)

                SideTab {
                    objectName: "leftTab"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                }

                // The card with 8 around it; the badge sits on the box's top-right corner, over the card's.
                Item {
                    id: cardBox

                    anchors.centerIn: parent
                    width: 285 + 16
                    height: 273 + 16

                    RoundedContainer {
                        objectName: "completeCard"
                        x: 8
                        y: 8
                        width: 285
                        height: 273

                        Item {
                            id: cardSurface

                            anchors.fill: parent
                            layer.enabled: Effects.shaders
                            clip: !Effects.shaders
                            layer.effect: RoundedMask {
                                radius: Theme.kMediumBorderRadiusCircular
                            }
                        }
                    }

                    IconStatus {
                        objectName: "successBadge"
                        size: 35
                        anchors.top: parent.top
                        anchors.right: parent.right
                    }
                }

                SideTab {
                    objectName: "rightTab"
                    leftSide: false
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }

        Column {
            id: buttonColumn

            objectName: "completeButtons"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
        }
    }
}
