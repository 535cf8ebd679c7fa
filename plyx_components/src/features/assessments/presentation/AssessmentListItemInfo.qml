pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// One row of the assessments list: a card with the thumbnail, the name (at most 2 lines) and the description
// (at most 4 lines), and the success badge when the row is completed. A tap emits `tapped()`.
RoundedContainer {
    id: root

    property string name
    property string description
    property string thumbnail
    property bool completed

    readonly property real kPadding: 12
    readonly property real kThumbnailSize: 82
    readonly property real kStatusSize: 25

    color: Theme.colorOr(Theme.assessmentsItemsBackground, Theme.plyxBeige)
    tappable: true
    height: Math.max(kThumbnailSize, texts.height, kStatusSize) + 2 * kPadding

    // The thumbnail on a white ground, clipped to a rounded square.
    Item {
        id: picture
        objectName: "rowThumbnail"
        x: root.kPadding
        anchors.verticalCenter: parent.verticalCenter
        width: root.kThumbnailSize
        height: root.kThumbnailSize

        Item {
            id: pictureContent
            anchors.fill: parent
            layer.enabled: Effects.shaders
            clip: !Effects.shaders
            layer.effect: RoundedMask {
                radius: Theme.kSmallBorderRadiusCircular
            }

            Rectangle {
                anchors.fill: parent
                color: "#FFFFFF"
            }
            CachedImage {
                objectName: "rowImage"
                anchors.fill: parent
                imageUrl: root.thumbnail
                fillMode: Image.PreserveAspectFit
                sourceSize: Qt.size(2 * root.kThumbnailSize, 2 * root.kThumbnailSize)
            }
        }
    }

    Column {
        id: texts
        x: picture.x + picture.width + 16
        width: status.x - 16 - x
        anchors.verticalCenter: parent.verticalCenter

        Text {
            objectName: "rowName"
            width: parent.width
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            text: root.name
            font: Theme.titleSmall.font
            color: Theme.plyxBlack
        }
        Item {
            width: 1
            height: 4
        }
        Text {
            objectName: "rowDescription"
            width: parent.width
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 4
            text: root.description
            font: Theme.bodyMedium.font
            color: Theme.plyxGrey
        }
    }

    // The badge of a completed row; otherwise the same width left empty.
    Item {
        id: status
        x: root.width - root.kPadding - width
        anchors.verticalCenter: parent.verticalCenter
        width: root.kStatusSize
        height: root.kStatusSize

        IconStatus {
            objectName: "rowCompleted"
            visible: root.completed
            size: root.kStatusSize
        }
    }
}
