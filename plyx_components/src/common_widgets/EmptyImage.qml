import QtQuick
import Plyx.Components

// Stands for a missing picture: a beige panel with the empty-picture drawing and "No image found".
Item {
    clip: true

    Rectangle {
        anchors.fill: parent
        radius: Theme.kSmallBorderRadiusCircular
        color: Theme.plyxBeige

        Image {
            anchors.fill: parent
            anchors.margins: 8
            source: Theme.assetUrl("assets/empty_video.svg")
            sourceSize.width: Math.max(1, width)
            sourceSize.height: Math.max(1, height)
            fillMode: Image.PreserveAspectFit
        }
    }

    // In a box narrower than the words they wrap, as wide as the box.
    Text {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width)
        wrapMode: Text.Wrap
        text: "No image found"
        font: Theme.titleSmall.font
        color: Theme.titleSmall.color
    }
}
