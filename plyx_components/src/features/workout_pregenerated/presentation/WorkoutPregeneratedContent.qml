pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The loaded sessions page: the title over one vertical list that can always be dragged, even when it is
// shorter than the page. Below the title it shows, by the layout of its lines, the empty-state text, the grid
// of every template in two columns, or the recommended cards followed by one sideways row per category,
// which scroll with the page. The list builds only the lines in view, and a category row only the tiles in
// view; a category row keeps its place in its templates, so it comes back into view where it was left.
StackScaffold {
    id: root

    required property WorkoutPregeneratedLines lines

    signal workoutSelected(string workoutId)

    readonly property real kTileSize: 160

    headerColor: Theme.sessionLight
    backgroundColor: Theme.colorOr(Theme.sessionsBackground, "#FFFFFF")

    // A category row is as high as its tallest tile, whose name the lines find in this font and width.
    Binding {
        target: root.lines
        property: "nameFont"
        value: Theme.bodyMedium.font
    }
    Binding {
        target: root.lines
        property: "nameWidth"
        value: root.kTileSize
    }

    ListView {
        id: list
        objectName: "sessionsScroller"
        // Cut off at the top of the body, as a scrolling list is: what scrolls up ends there instead of
        // running over the header.
        clip: true
        anchors.fill: parent
        model: root.lines
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragAndOvershootBounds

        delegate: Item {
            id: line

            required property string kind
            required property int position
            required property real gap
            required property var first
            required property var second
            required property bool lastRow
            required property string name
            required property WorkoutTemplateCards templates
            required property string tallestName

            width: ListView.view.width
            height: line.kind === "gap" ? line.gap : part ? part.height : 0

            // A line keeps its kind for as long as it lives, so each makes only its own part.
            readonly property Item part: titleParts.count > 0 ? titleParts.itemAt(0) : emptyParts.count > 0 ? emptyParts.itemAt(0) : gridRowParts.count > 0 ? gridRowParts.itemAt(0) : headingParts.count > 0 ? headingParts.itemAt(0) : recommendedParts.count > 0 ? recommendedParts.itemAt(0) : categoryParts.count > 0 ? categoryParts.itemAt(0) : null

            Repeater {
                id: titleParts
                model: line.kind === "title" ? 1 : 0

                Item {
                    width: line.width
                    height: titleText.height + 40

                    ShadowText {
                        id: titleText
                        objectName: "sessionsTitle"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "Your Sessions"
                        font: Theme.headlineLarge.font
                        color: Theme.session
                        shadowOffsetY: 3
                        shadowBlur: 6
                    }
                }
            }

            Repeater {
                id: emptyParts
                model: line.kind === "empty" ? 1 : 0

                EmptyWorkouts {
                    width: line.width
                    objectName: "emptyWorkouts"
                }
            }

            // Two tiles 8 apart, 24 in from the sides, each centred in its half; the next row starts 24 below
            // the taller of them.
            Repeater {
                id: gridRowParts
                model: line.kind === "gridRow" ? 1 : 0

                Item {
                    id: row
                    width: line.width

                    readonly property real cellWidth: Math.max(0, (width - 48 - 8) / 2)

                    objectName: "gridRow" + line.position
                    height: childrenRect.height + (line.lastRow ? 0 : 24)

                    Repeater {
                        model: line.second.id !== undefined ? [line.first, line.second] : [line.first]

                        Item {
                            id: cell

                            required property var modelData
                            required property int index

                            x: 24 + index * (row.cellWidth + 8)
                            width: row.cellWidth
                            height: tile.height

                            WorkoutItem {
                                id: tile
                                objectName: "gridItem" + (2 * line.position + cell.index)
                                anchors.horizontalCenter: parent.horizontalCenter
                                workoutTemplate: cell.modelData
                                onSelected: root.workoutSelected(workoutTemplate.id)
                            }
                        }
                    }
                }
            }

            Repeater {
                id: headingParts
                model: line.kind === "heading" ? 1 : 0

                Text {
                    width: line.width
                    objectName: "recommendedHeading"
                    leftPadding: 16
                    bottomPadding: 16
                    textFormat: Text.PlainText
                    text: "Recommended for you"
                    font: Theme.labelMedium.font
                    color: Theme.plyxBlack
                }
            }

            Repeater {
                id: recommendedParts
                model: line.kind === "recommended" ? 1 : 0

                Item {
                    width: line.width
                    height: card.height + 8

                    WorkoutRecommendedItem {
                        id: card
                        objectName: "recommendedItem" + line.position
                        x: 16
                        width: parent.width - 32
                        workoutTemplate: line.first
                        onSelected: root.workoutSelected(workoutTemplate.id)
                    }
                }
            }

            // A category's name over the row of its tiles, which scrolls sideways inside the page's list.
            Repeater {
                id: categoryParts
                model: line.kind === "category" ? 1 : 0

                Item {
                    width: line.width
                    height: section.height

                    Column {
                        id: section
                        objectName: "categorySection" + line.position
                        x: 16
                        width: parent.width - 32
                        bottomPadding: 24

                        Text {
                            objectName: "categoryName" + line.position
                            width: parent.width
                            bottomPadding: 16
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: line.name
                            font: Theme.labelMedium.font
                            color: Theme.plyxBlack
                        }

                        SidewaysRow {
                            objectName: "categoryRow" + line.position
                            width: parent.width
                            // As high as the tile with the tallest name.
                            height: root.kTileSize + 8 + tallest.height
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            spacing: 8
                            // The last tile has 8 after it.
                            rightMargin: 8
                            items: line.templates

                            delegate: Item {
                                id: slot

                                required property int index
                                required property var workoutTemplate

                                width: categoryTile.width
                                height: categoryTile.height

                                WorkoutItem {
                                    id: categoryTile
                                    objectName: "categoryItem" + line.position + "_" + slot.index
                                    workoutTemplate: slot.workoutTemplate
                                    onSelected: root.workoutSelected(workoutTemplate.id)
                                }
                            }
                        }

                        // Laid out as the tallest tile's name, never shown.
                        Text {
                            id: tallest
                            visible: false
                            width: root.kTileSize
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
}
