pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// One recommended template as a card: its picture in a small white rounded box (the empty-picture panel
// when it has none), then its name on one line with its duration at the far end, and below them its
// description in at most three lines. Both texts end in an ellipsis when they are cut. A tap on the card
// emits `selected()`.
RoundedContainer {
    id: root

    // The workoutTemplate value this item shows (typed as var: QML tooling does not know its 64-bit numbers).
    required property var workoutTemplate
    readonly property real kPictureSize: 72

    signal selected

    height: row.height + 32
    color: Theme.colorOr(Theme.sessionsItemsBackground, "#FFFFFF")
    tappable: true
    onTapped: root.selected()

    Row {
        id: row
        x: 16
        y: 16
        width: root.width - 32
        spacing: 16

        RoundedContainer {
            objectName: "recommendedPictureCard"
            width: root.kPictureSize
            height: root.kPictureSize
            borderRadius: Theme.kSmallBorderRadiusCircular
            color: "#FFFFFF"

            Item {
                anchors.fill: parent
                layer.enabled: Effects.shaders
                clip: !Effects.shaders
                layer.effect: RoundedMask {
                    radius: Theme.kSmallBorderRadiusCircular
                }

                CachedImage {
                    objectName: "recommendedImage"
                    anchors.fill: parent
                    imageUrl: root.workoutTemplate.linkToImage
                    fillMode: Image.PreserveAspectCrop
                    sourceSize: Qt.size(2 * root.kPictureSize, 2 * root.kPictureSize)
                }
            }
        }

        Column {
            width: row.width - root.kPictureSize - row.spacing

            Item {
                width: parent.width
                height: Math.max(name.height, duration.height)

                Text {
                    id: name
                    objectName: "recommendedName"
                    width: 180
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: root.workoutTemplate.name
                    font: Theme.titleSmall.font
                    color: Theme.plyxNavy
                }
                Text {
                    id: duration
                    objectName: "recommendedDuration"
                    anchors.right: parent.right
                    textFormat: Text.PlainText
                    text: root.workoutTemplate.duration + " min"
                    font: Theme.labelSmall.font
                    color: Theme.session
                }
            }
            Item {
                width: 1
                height: 8
            }
            Text {
                objectName: "recommendedDescription"
                width: 200
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: root.workoutTemplate.description
                font: Theme.bodyMedium.font
                color: Theme.plyxGrey
            }
        }
    }
}
