pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The loaded prescriptions list: the title and the introduction, then one block per body segment (its label
// in upper case over a row of exercise cards that scrolls sideways), or the empty view when there is no
// segment. A card emits its index as the view model gave it; nothing here counts cards.
PlyxScaffold {
    id: root

    // [{label, cards: [{index, exerciseId (its text), name, image}]}]
    required property var segments

    signal cardTapped(int index)

    headerColor: Theme.prescriptionsLight
    backgroundColor: Theme.colorOr(Theme.prescriptionsBackground, "#FFFFFF")
    headerHeight: 220
    bodyTopPadding: 72
    header: Item {
        width: parent.width
        height: back.y + back.height
        CustomBackButton {
            id: back
            y: 8
        }
    }

    Flickable {
        id: scroller
        objectName: "prescriptionsScroller"
        // Cut off at the top of the body, as a scrolling list is: what scrolls up ends there instead of
        // running over the header.
        clip: true
        anchors.fill: parent
        // Draggable also when the content is shorter than the page.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragAndOvershootBounds
        contentWidth: width
        contentHeight: content.height

        Column {
            id: content
            width: scroller.width

            Item {
                width: parent.width
                height: intro.height + 36

                Column {
                    id: intro
                    x: 56
                    width: parent.width - 112
                    spacing: 8

                    ShadowText {
                        objectName: "prescriptionsTitle"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "Prescriptions"
                        font: Theme.headlineLarge.font
                        color: Theme.prescriptions
                    }
                    Text {
                        objectName: "prescriptionsIntro"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: "Assessment-driven exercises curated for you. Try each one for a minute, or more!"
                        font: Theme.bodyMedium.font
                        color: Theme.bodyMedium.color
                    }
                }
            }

            Repeater {
                model: root.segments.length === 0 ? 1 : 0
                PrescriptionsEmptyList {
                    objectName: "prescriptionsEmptyList"
                    width: content.width
                }
            }

            Repeater {
                model: root.segments

                Column {
                    id: block

                    required property var modelData
                    required property int index

                    objectName: "prescriptionsSegment" + index
                    width: content.width
                    bottomPadding: 36

                    Text {
                        objectName: "prescriptionsSegmentLabel"
                        width: parent.width
                        leftPadding: 24
                        bottomPadding: 12
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: block.modelData.label
                        font: Theme.labelSmall.font
                        color: Theme.labelSmall.color
                    }

                    Flickable {
                        id: cards
                        objectName: "prescriptionsCards" + block.index
                        width: parent.width
                        height: cardRow.height
                        flickableDirection: Flickable.HorizontalFlick
                        contentWidth: cardRow.width
                        contentHeight: cardRow.height

                        Row {
                            id: cardRow
                            leftPadding: 16
                            spacing: 8
                            // After the last card too.
                            rightPadding: 8

                            Repeater {
                                model: block.modelData.cards

                                PrescribedExeciseItem {
                                    required property var modelData

                                    objectName: "prescribedExercise" + modelData.index
                                    flatIndex: modelData.index
                                    name: modelData.name
                                    imageUrl: modelData.image
                                    onTapped: root.cardTapped(flatIndex)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
