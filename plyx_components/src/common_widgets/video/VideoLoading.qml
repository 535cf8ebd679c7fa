import QtQuick
import Plyx.Components

// Stands in for a video while it loads: a white rounded box under a sweeping shimmer, filling its room.
Shimmer {
    baseColor: "#E0E0E0"
    highlightColor: "#F5F5F5"

    Rectangle {
        anchors.fill: parent
        radius: Theme.kMediumBorderRadiusCircular
        color: "#FFFFFF"
    }
}
