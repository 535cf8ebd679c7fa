pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// One section per category, in order: its name over a row of its templates' tiles that scrolls sideways
// inside the page's vertical list.
Column {
    id: root

    // [{name, workoutTemplates: [workoutTemplate]}]
    required property var categories
    // The number of sections shown.
    readonly property int count: sections.count

    signal workoutSelected(string workoutId)

    topPadding: 32
    bottomPadding: 32

    Repeater {
        id: sections
        model: root.categories

        Column {
            id: section

            required property var modelData
            required property int index

            objectName: "categorySection" + section.index
            x: 16
            width: root.width - 32
            bottomPadding: 24

            Text {
                objectName: "categoryName" + section.index
                width: parent.width
                bottomPadding: 16
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: section.modelData.name
                font: Theme.labelMedium.font
                color: Theme.plyxBlack
            }

            Flickable {
                id: row
                objectName: "categoryRow" + section.index
                width: parent.width
                height: tiles.height
                clip: true
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                contentWidth: tiles.width
                contentHeight: tiles.height

                // The number of tiles in the row.
                readonly property int count: rowTiles.count

                Row {
                    id: tiles
                    spacing: 8
                    // After the last tile too.
                    rightPadding: 8

                    Repeater {
                        id: rowTiles
                        model: section.modelData.workoutTemplates

                        WorkoutItem {
                            id: tile

                            required property var modelData
                            required property int index

                            objectName: "categoryItem" + section.index + "_" + tile.index
                            workoutTemplate: tile.modelData
                            onSelected: root.workoutSelected(tile.workoutTemplate.id)
                        }
                    }
                }
            }
        }
    }
}
