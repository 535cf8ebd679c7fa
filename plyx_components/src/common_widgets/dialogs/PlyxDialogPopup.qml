import QtQuick
import QtQuick.Controls
import Plyx.Components

// The module's modal dialog, shown by PlyxDialog.show: a white rounded card holding `child`, with a round
// close button over its top right corner, above a dimmed barrier that a tap does not dismiss.
// The close button calls `closeAction` when one is given, otherwise it closes the dialog.
PlyxPopup {
    id: popup

    // Called by the close button instead of closing; a function or null.
    property var closeAction: null

    dialogName: "PlyxDialog"
    objectName: "plyxDialog"
    closePolicy: Popup.NoAutoClose
    x: 40
    width: parent ? parent.width - 80 : 0
    height: Math.min(frame.implicitHeight, parent ? parent.height - 48 : 0)
    y: parent ? Math.max(24, (parent.height - height) / 2) : 0

    Overlay.modal: Rectangle {
        objectName: "barrier"
        color: "#80000000"
    }
    background: Item {
    }

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 200
            easing.type: Easing.Linear
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: 200
            easing.type: Easing.Linear
        }
    }

    // The popup's children go into its content item.
    Item {
        id: frame
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        implicitHeight: card.y + card.height
        clip: true

        Rectangle {
            id: card
            y: 16
            width: parent.width
            height: content.height + 64
            radius: Theme.kMediumBorderRadiusCircular
            color: "#FFFFFF"

            ComponentSlot {
                id: content
                objectName: "dialogContent"
                x: 16
                y: 32
                width: parent.width - 32
                sourceComponent: popup.child
            }
        }

        RoundedButton {
            objectName: "dialogCloseButton"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.rightMargin: 24
            asset: "assets/icon_close.svg"
            color: Theme.iconsColor
            hideDropShadow: Theme.hideDropShadow
            onTapped: {
                if (typeof popup.closeAction === "function")
                    popup.closeAction.call(popup);
                else
                    popup.close();
            }
        }
    }
}
