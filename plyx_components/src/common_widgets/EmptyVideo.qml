import QtQuick
import QtQuick.Layouts
import Plyx.Components

// Stands for a missing video. It takes all the room left in the ColumnLayout or RowLayout it is put in.
Item {
    Layout.fillWidth: true
    Layout.fillHeight: true

    Rectangle {
        anchors.fill: parent
        anchors.margins: 16
        radius: Theme.kSmallBorderRadiusCircular
        color: Theme.plyxBeige
        clip: true

        Image {
            anchors.centerIn: parent
            source: Theme.assetUrl("assets/empty_video.svg")
            sourceSize.height: 85
            height: 85
            fillMode: Image.PreserveAspectFit
        }

        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: "No video found for this exercise"
            font: Theme.titleSmall.font
            color: Theme.titleSmall.color
        }
    }
}
