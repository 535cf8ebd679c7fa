pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The loaded prescriptions list: the title and the introduction, then one block per body segment (its label
// in upper case over a row of exercise cards that scrolls sideways), or the empty view when there is no
// segment. The list builds only the segments in view and each row only the cards in view; a row keeps its
// place in its cards, so it comes back into view where it was left. A card emits its index as the view model
// gave it; nothing here counts cards.
PlyxScaffold {
    id: root

    required property PrescriptionSegments segments

    readonly property real kBoxSize: 150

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

    // A row is as high as its tallest card, whose name the model finds in this font and width.
    Binding {
        target: root.segments
        property: "nameFont"
        value: Theme.bodyMedium.font
    }
    Binding {
        target: root.segments
        property: "nameWidth"
        value: 150
    }

    ListView {
        id: list
        objectName: "prescriptionsScroller"
        // Cut off at the top of the body, as a scrolling list is: what scrolls up ends there instead of
        // running over the header.
        clip: true
        anchors.fill: parent
        model: root.segments
        // Draggable also when the content is shorter than the page.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragAndOvershootBounds

        delegate: Item {
            id: line

            required property int index
            required property string kind
            required property int segmentIndex
            required property string label
            required property PrescriptionCards cards
            required property string tallestName

            width: ListView.view.width
            height: part ? part.height : 0

            // A line keeps its kind for as long as it lives, so each makes only its own part.
            readonly property Item part: titleParts.count > 0 ? titleParts.itemAt(0) : emptyParts.count > 0 ? emptyParts.itemAt(0) : segmentParts.count > 0 ? segmentParts.itemAt(0) : null

            Repeater {
                id: titleParts
                model: line.kind === "title" ? 1 : 0

                Item {
                    width: line.width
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
            }

            Repeater {
                id: emptyParts
                model: line.kind === "empty" ? 1 : 0

                PrescriptionsEmptyList {
                    width: line.width
                    objectName: "prescriptionsEmptyList"
                }
            }

            Repeater {
                id: segmentParts
                model: line.kind === "segment" ? 1 : 0

                Column {
                    id: block
                    width: line.width

                    objectName: "prescriptionsSegment" + line.segmentIndex
                    bottomPadding: 36

                    Text {
                        objectName: "prescriptionsSegmentLabel"
                        width: parent.width
                        leftPadding: 24
                        bottomPadding: 12
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: line.label
                        font: Theme.labelSmall.font
                        color: Theme.labelSmall.color
                    }

                    SidewaysRow {
                        id: cards
                        objectName: "prescriptionsCards" + line.segmentIndex
                        width: parent.width
                        // As high as the card with the tallest name.
                        height: root.kBoxSize + 12 + tallest.height
                        spacing: 8
                        // 16 before the first card and 8 after the last.
                        leftMargin: 16
                        rightMargin: 8
                        items: line.cards

                        delegate: Item {
                            id: slot

                            required property int flatIndex
                            required property string cardName
                            required property string image

                            width: card.width
                            height: card.height

                            PrescribedExeciseItem {
                                id: card
                                objectName: "prescribedExercise" + slot.flatIndex
                                flatIndex: slot.flatIndex
                                name: slot.cardName
                                imageUrl: slot.image
                                onTapped: root.cardTapped(flatIndex)
                            }
                        }
                    }

                    // Laid out as the tallest card's name, never shown.
                    Text {
                        id: tallest
                        visible: false
                        width: root.kBoxSize
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: line.tallestName
                        font: Theme.bodyMedium.font
                    }
                }
            }
        }
    }
}
