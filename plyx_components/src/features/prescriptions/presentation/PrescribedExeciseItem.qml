pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// One exercise card of the prescriptions list: a white rounded card holding the 150 by 150 picture (the
// empty-picture panel when there is no address, nothing when the picture cannot be loaded), and the name
// centred below it. A tap on the card emits `tapped()`.
Column {
    id: root

    required property int flatIndex
    property string name
    property string imageUrl

    readonly property real kBoxSize: 150

    signal tapped

    width: kBoxSize
    spacing: 12

    RoundedContainer {
        id: card
        objectName: "prescribedExerciseCard"
        width: root.kBoxSize
        height: root.kBoxSize
        tappable: true
        onTapped: root.tapped()

        EmptyImage {
            objectName: "prescribedExerciseEmptyImage"
            anchors.fill: parent
            visible: root.imageUrl.length === 0
        }

        Item {
            anchors.fill: parent
            visible: root.imageUrl.length > 0
            layer.enabled: visible && Effects.shaders
            clip: !Effects.shaders
            layer.effect: RoundedMask {
                radius: Theme.kMediumBorderRadiusCircular
            }

            CachedImage {
                objectName: "prescribedExerciseImage"
                anchors.fill: parent
                imageUrl: root.imageUrl
                fillMode: Image.PreserveAspectCrop
                sourceSize: Qt.size(2 * root.kBoxSize, 2 * root.kBoxSize)
                hideOnError: true
            }
        }
    }

    Text {
        objectName: "prescribedExerciseName"
        width: root.kBoxSize
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: root.name
        font: Theme.bodyMedium.font
        color: Theme.bodyMedium.color
    }
}
