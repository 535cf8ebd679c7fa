pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Plyx.Components

// The loaded health score page: the title, the score card with its ring, and the body segments with their
// flag squares. With more than four segments "SEE ALL" lists them all; the title then shrinks away and the
// card and the ring get smaller, each over 500 ms. The content stays in place through that change (only the
// listed flags are replaced), so the ring keeps its drawn value instead of filling again from 0.
StackScaffold {
    id: root

    // The score as given; the ring draws `ringValue`, the score held within 0..100.
    property string scoreText: "0"
    property real ringValue: 0
    // The listed flags: {label, status, color}.
    property var flags: []
    property bool offersAllFlags: false
    // Whether every flag is listed.
    property bool isExpanded: false

    // A tap on "SEE ALL" (true) or "SEE LESS" (false).
    signal listToggled(bool showAll)

    function toggleList() {
        root.isExpanded = !root.isExpanded;
        root.listToggled(root.isExpanded);
    }

    headerColor: Theme.healthScoreLight
    backgroundColor: Theme.colorOr(Theme.healthScoreBackground, "#FFFFFF")

    Flickable {
        id: scroll
        objectName: "healthScoreScroll"
        // Cut off at the top of the body, as a scrolling list is: what scrolls up ends there instead of
        // running over the header.
        clip: true
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: scroll.width

            Item {
                objectName: "healthScoreHeader"
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.isExpanded ? 0 : title.implicitWidth
                height: root.isExpanded ? 0 : title.implicitHeight
                clip: true
                Behavior on width  {
                    NumberAnimation {
                        duration: 500
                    }
                }
                Behavior on height  {
                    NumberAnimation {
                        duration: 500
                    }
                }

                Column {
                    id: title
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: !root.isExpanded

                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        source: Theme.assetUrl("assets/plyx_logo_small.png")
                        height: 16
                        width: sourceSize.height > 0 ? sourceSize.width * 16 / sourceSize.height : 0
                        fillMode: Image.PreserveAspectFit
                    }
                    Item {
                        width: 1
                        height: 8
                    }
                    ShadowText {
                        objectName: "healthScoreTitle"
                        anchors.horizontalCenter: parent.horizontalCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: "Health Score"
                        font: Theme.headlineLarge.font
                        color: Theme.plyxNavy
                    }
                    Item {
                        width: 1
                        height: 24
                    }
                }
            }

            Item {
                objectName: "scoreCard"
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.isExpanded ? 200 : 275
                height: root.isExpanded ? 180 : 235
                Behavior on width  {
                    NumberAnimation {
                        duration: 500
                    }
                }
                Behavior on height  {
                    NumberAnimation {
                        duration: 500
                    }
                }

                RoundedContainer {
                    anchors.fill: parent
                    borderRadius: 20
                    color: "#FFFFFF"

                    Item {
                        anchors.fill: parent
                        clip: true

                        Column {
                            width: parent.width

                            Item {
                                width: 1
                                height: root.isExpanded ? 16 : 24
                            }
                            Item {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: root.isExpanded ? 130 : 180
                                height: width
                                Behavior on width  {
                                    NumberAnimation {
                                        duration: 500
                                    }
                                }

                                HealthScoreRing {
                                    objectName: "healthScoreRing"
                                    anchors.fill: parent
                                    scoreText: root.scoreText
                                    value: root.ringValue
                                    strokeWidth: root.isExpanded ? 24 : 36
                                    expanded: root.isExpanded
                                }
                            }
                            Item {
                                width: parent.width
                                height: outOf.implicitHeight + 16

                                Text {
                                    id: outOf
                                    anchors.right: parent.right
                                    anchors.rightMargin: 16
                                    text: "/100"
                                    textFormat: Text.PlainText
                                    font: Theme.labelMedium.font
                                    color: Theme.plyxNavy
                                }
                            }
                        }
                    }
                }
            }

            Item {
                width: 1
                height: root.isExpanded ? 0 : 24
                Behavior on height  {
                    NumberAnimation {
                        duration: 500
                    }
                }
            }

            Item {
                width: column.width
                height: Math.max(heading.implicitHeight, seeAll.visible ? seeAll.height : 0) + 48

                Text {
                    id: heading
                    x: 24
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Body Segments"
                    textFormat: Text.PlainText
                    font: Theme.headlineSmall.font
                    color: Theme.plyxNavy
                }

                Button {
                    id: seeAll
                    objectName: "seeAllButton"
                    anchors.right: parent.right
                    anchors.rightMargin: 24
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.offersAllFlags
                    width: 95
                    implicitHeight: 36
                    padding: 0
                    hoverEnabled: false
                    text: root.isExpanded ? "SEE LESS" : "SEE ALL"
                    onClicked: root.toggleList()

                    contentItem: Item {
                        Row {
                            anchors.centerIn: parent
                            spacing: 4

                            Text {
                                objectName: "seeAllLabel"
                                anchors.verticalCenter: parent.verticalCenter
                                text: seeAll.text
                                textFormat: Text.PlainText
                                font: Theme.labelMedium.font
                                color: Theme.plyxNavy
                            }
                            SvgIcon {
                                objectName: "seeAllIcon"
                                anchors.verticalCenter: parent.verticalCenter
                                width: 16
                                height: 16
                                asset: root.isExpanded ? "assets/icon_arrow_up.svg" : "assets/icon_arrow_down.svg"
                                color: Theme.iconsColor
                            }
                        }
                    }
                    background: Rectangle {
                        radius: 4
                        color: seeAll.down ? Qt.rgba(Theme.plyxNavy.r, Theme.plyxNavy.g, Theme.plyxNavy.b, 0.12) : "transparent"
                    }
                }
            }

            Column {
                id: flagList
                objectName: "bodyFlagList"
                x: 24
                width: column.width - 48

                // The number of rows listed.
                readonly property int rows: flagRows.count

                Repeater {
                    id: flagRows
                    model: root.flags

                    Item {
                        id: row
                        required property var modelData
                        required property int index

                        width: flagList.width
                        height: rowCard.height + 8

                        RoundedContainer {
                            id: rowCard
                            objectName: "flagRow" + row.index
                            width: row.width
                            height: Math.max(label.implicitHeight, 26) + 32
                            borderRadius: Theme.kSmallBorderRadiusCircular
                            color: row.index % 2 === 0 ? Theme.plyxBeige : "#FFFFFF"

                            Text {
                                id: label
                                objectName: "flagLabel" + row.index
                                anchors.left: parent.left
                                anchors.right: square.left
                                anchors.leftMargin: 16
                                anchors.rightMargin: 16
                                anchors.verticalCenter: parent.verticalCenter
                                text: row.modelData.label
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.bodyLarge.font
                                color: Theme.plyxNavy
                            }

                            Item {
                                id: square
                                objectName: "flagSquare" + row.index
                                anchors.right: parent.right
                                anchors.rightMargin: 16
                                anchors.verticalCenter: parent.verticalCenter
                                width: 26
                                height: 26

                                readonly property color color: row.modelData.color

                                // Two fixed shadows, drawn whatever the theme says about shadows.
                                ShadowBox {
                                    objectName: "flagLightShadow" + row.index
                                    anchors.fill: parent
                                    radius: 5
                                    color: square.color
                                    shadowColor: "#FFFFFFFF"
                                    shadowOffsetY: -4
                                    shadowBlur: 4
                                    shadowEnabled: true
                                }
                                ShadowBox {
                                    objectName: "flagDarkShadow" + row.index
                                    anchors.fill: parent
                                    radius: 5
                                    color: square.color
                                    shadowColor: "#FFBDBDBD"
                                    shadowOffsetY: 4
                                    shadowBlur: 4
                                    shadowEnabled: true
                                }
                            }
                        }
                    }
                }
            }

            Item {
                width: 1
                height: 24
            }
        }
    }
}
