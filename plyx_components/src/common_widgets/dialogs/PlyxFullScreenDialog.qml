import QtQuick
import QtQuick.Controls
import Plyx.Components

// The full-screen dialog, shown by PlyxDialog.showFullScreen: `child` over the whole window, with no space
// around it and no elevation. It fades in and out.
PlyxPopup {
    id: popup

    dialogName: "PlyxFullScreenDialog"
    objectName: "fullScreenDialog"
    closePolicy: Popup.NoAutoClose
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    background: Rectangle {
        color: Theme.pageBackground
    }

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 150
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: 150
        }
    }

    // The content fills the dialog.
    contentItem: ComponentSlot {
        objectName: "dialogContent"
        sourceComponent: popup.child
        onItemChanged: {
            const made = (popup.contentItem as ComponentSlot).item;
            if (made)
                made.height = Qt.binding(() => popup.availableHeight);
        }
    }
}
