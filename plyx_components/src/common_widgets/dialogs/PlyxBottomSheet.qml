import QtQuick
import QtQuick.Controls
import Plyx.Components

// The modal bottom sheet, shown by PlyxDialog.showBottomSheet: `child` on a white sheet that rises from the
// bottom edge, as tall as its content and at most 9/16 of the window, above a dimmed barrier; a tap on the
// barrier closes it, and so does dragging it down: let go past half its height, or flung down, it closes,
// otherwise it settles back. The content is not cut off at the sheet's edges, so it may place a button above the
// sheet's top edge.
PlyxPopup {
    id: popup

    dialogName: "PlyxBottomSheet"
    objectName: "bottomSheet"
    closePolicy: Popup.CloseOnPressOutside
    x: 0
    width: parent ? parent.width : 0
    height: Math.min(popup.contentItem.implicitHeight, parent ? parent.height * 9 / 16 : 0)
    y: parent ? parent.height - height : 0

    Overlay.modal: Rectangle {
        objectName: "barrier"
        color: "#8A000000"
    }
    // How far the sheet is dragged down.
    property real dragOffset: 0

    background: Rectangle {
        color: "#FFFFFF"
        transform: Translate {
            y: popup.dragOffset
        }
    }

    enter: Transition {
        NumberAnimation {
            property: "y"
            from: popup.parent ? popup.parent.height : 0
            to: popup.parent ? popup.parent.height - popup.height : 0
            duration: 250
            easing.type: Easing.OutCubic
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "y"
            to: popup.parent ? popup.parent.height : 0
            duration: 200
            easing.type: Easing.InCubic
        }
    }

    contentItem: ComponentSlot {
        objectName: "dialogContent"
        sourceComponent: popup.child
        transform: Translate {
            y: popup.dragOffset
        }
    }

    DragHandler {
        objectName: "sheetDrag"
        target: null
        xAxis.enabled: false
        onActiveTranslationChanged: {
            if (active)
                popup.dragOffset = Math.max(0, activeTranslation.y);
        }
        onActiveChanged: {
            if (active) {
                settle.stop();
                return;
            }
            if (popup.dragOffset > popup.height / 2 || centroid.velocity.y > 700)
                popup.close();
            else
                settle.start();
        }
    }

    NumberAnimation {
        id: settle
        target: popup
        property: "dragOffset"
        to: 0
        duration: 200
        easing.type: Easing.OutCubic
    }
}
