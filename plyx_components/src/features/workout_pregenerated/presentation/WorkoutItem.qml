pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// One template as a tile 160 wide: its picture filling a rounded card 160 by 160 (the empty-picture panel
// when it has none), and its name centred 8 below. A tap on the card emits `selected()`.
Column {
    id: root

    // The workoutTemplate value this item shows (typed as var: QML tooling does not know its 64-bit numbers).
    required property var workoutTemplate
    readonly property real kTileSize: 160

    signal selected

    width: root.kTileSize
    spacing: 8

    RoundedContainer {
        objectName: "workoutItemCard"
        width: root.kTileSize
        height: root.kTileSize
        color: Theme.colorOr(Theme.sessionsItemsBackground, "#FFFFFF")
        tappable: true
        onTapped: root.selected()

        Item {
            anchors.fill: parent
            layer.enabled: Effects.shaders
            clip: !Effects.shaders
            layer.effect: RoundedMask {
                radius: Theme.kMediumBorderRadiusCircular
            }

            CachedImage {
                objectName: "workoutItemImage"
                anchors.fill: parent
                imageUrl: root.workoutTemplate.linkToImage
                fillMode: Image.PreserveAspectCrop
                sourceSize: Qt.size(2 * root.kTileSize, 2 * root.kTileSize)
            }
        }
    }

    Text {
        objectName: "workoutItemName"
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: root.workoutTemplate.name
        font: Theme.bodyMedium.font
        color: Theme.plyxBlack
    }
}
