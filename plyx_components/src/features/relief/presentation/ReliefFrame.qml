pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The frame of the relief flow's introduction and confirmation pages, on the assessments' light colour: the
// close button at the top right, the picture card, then the page's texts (the frame's children) and, at the
// bottom, its buttons.
//   ReliefFrame {
//       Text { text: "Welcome message" }
//       buttons: [FilledButton { text: "GET STARTED" }]
//   }
Rectangle {
    id: root

    // The texts under the picture, top to bottom, centred.
    default property alias content: texts.data
    // The buttons at the bottom, top to bottom, centred.
    property alias buttons: buttonColumn.data

    color: Theme.assessmentsLight

    Column {
        id: top

        width: parent.width

        Item {
            width: parent.width
            height: close.height

            CustomCloseButton {
                id: close

                objectName: "reliefCloseButton"
                anchors.right: parent.right
                anchors.rightMargin: 24
            }
        }

        Item {
            width: 1
            height: 64
        }

        RoundedContainer {
            objectName: "reliefPictureCard"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 180
            height: 180
            borderRadius: 20

            SvgIcon {
                x: 16
                y: 16
                width: 148
                height: 148
                asset: "assets/empty_image.svg"
                tinted: false
            }
        }

        Item {
            width: 1
            height: 176
        }

        Column {
            id: texts

            width: parent.width
        }
    }

    Column {
        id: buttonColumn

        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
