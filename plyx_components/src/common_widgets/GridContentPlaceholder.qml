import QtQuick
import Plyx.Components

// Skeleton of a section of tiles: a bar over three 150 x 150 squares.
Item {
    implicitWidth: 16 + 3 * (150 + 8) + 16
    implicitHeight: column.height + 24

    Column {
        id: column
        x: 16
        width: parent.width - 32
        spacing: 16

        Rectangle {
            width: 180
            height: 12
            color: "#FFFFFF"
        }
        Item {
            width: parent.width
            height: 150
            clip: true

            Row {
                spacing: 8
                Repeater {
                    model: 3
                    Rectangle {
                        width: 150
                        height: 150
                        radius: Theme.kMediumBorderRadiusCircular
                        color: "#FFFFFF"
                    }
                }
            }
        }
    }
}
