pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// Every template as a tile in a grid of two columns, 8 apart, with 24 between rows; the tiles of a row
// start on the same line and the next row starts below the taller of them.
Item {
    id: root

    // workoutTemplate values, in order.
    required property var workouts
    readonly property real cellWidth: Math.max(0, (root.width - 48 - 8) / 2)
    // The number of tiles shown.
    readonly property int count: tiles.count

    signal workoutSelected(string workoutId)

    implicitHeight: grid.height

    Grid {
        id: grid
        objectName: "workoutsGrid"
        x: 24
        columns: 2
        columnSpacing: 8
        rowSpacing: 24

        Repeater {
            id: tiles
            model: root.workouts

            Item {
                id: cell

                required property var modelData
                required property int index

                width: root.cellWidth
                height: tile.height

                WorkoutItem {
                    id: tile
                    objectName: "gridItem" + cell.index
                    anchors.horizontalCenter: parent.horizontalCenter
                    workoutTemplate: cell.modelData
                    onSelected: root.workoutSelected(tile.workoutTemplate.id)
                }
            }
        }
    }
}
