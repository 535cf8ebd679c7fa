pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Plyx.Components

// One exercise of a workout as a row card: its picture in a rounded 64 by 64 card, its name filling the
// rest of the row, and an information button that emits `infoTapped()`. The card is sessionsItemsBackground
// with corners of 10 and a shadow 3 down, left out with the theme's hideDropShadow.
RoundedContainer {
    id: root

    property string title
    property string imageUrl

    signal infoTapped

    color: Theme.colorOr(Theme.sessionsItemsBackground, "#FFFFFF")
    borderRadius: Theme.kSmallBorderRadiusCircular
    boxShadow: ({
            "color": Theme.hideDropShadow ? "transparent" : Theme.cardShadowColor,
            "offsetX": 0,
            "offsetY": 3,
            "blur": 6
        })
    implicitWidth: 300
    implicitHeight: Math.max(picture.height + 16, name.height, info.height)

    RoundedContainer {
        id: picture
        objectName: "listItemExercisePicture"
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 64
        height: 64
        borderRadius: Theme.kSmallBorderRadiusCircular

        Item {
            anchors.fill: parent
            layer.enabled: Effects.shaders
            clip: !Effects.shaders
            layer.effect: RoundedMask {
                radius: Theme.kSmallBorderRadiusCircular
            }

            CachedImage {
                objectName: "listItemExerciseImage"
                anchors.fill: parent
                imageUrl: root.imageUrl
                fillMode: Image.PreserveAspectCrop
                sourceSize: Qt.size(128, 128)
            }
        }
    }

    Text {
        id: name
        objectName: "listItemExerciseTitle"
        x: picture.x + picture.width + 8
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, info.x - x)
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        textFormat: Text.PlainText
        text: root.title
        font: Theme.titleSmall.font
        color: Theme.plyxNavy
    }

    ToolButton {
        id: info
        objectName: "listItemExerciseInfo"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        icon.source: Theme.assetUrl("assets/icon_info.svg")
        icon.width: 24
        icon.height: 24
        icon.color: Theme.iconsColor
        onClicked: root.infoTapped()
    }
}
