import QtQuick
import Plyx.Components

// Skeleton of a list row: an 80 x 80 square and two bars.
Item {
    implicitWidth: 16 + 80 + 12 + 200 + 16
    implicitHeight: 108 + 12

    Row {
        x: 16
        width: parent.width - 32
        height: 108
        spacing: 12

        Rectangle {
            width: 80
            height: 80
            radius: Theme.kSmallBorderRadiusCircular
            color: "#FFFFFF"
        }
        Column {
            Rectangle {
                width: 100
                height: 15
                color: "#FFFFFF"
            }
            Item {
                width: 1
                height: 8
            }
            Rectangle {
                width: 200
                height: 10
                color: "#FFFFFF"
            }
        }
    }
}
