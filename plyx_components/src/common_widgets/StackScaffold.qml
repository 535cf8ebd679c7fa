import QtQuick
import Plyx.Components

// The page frame with a fixed header: a back-button row 36 from the top, the sheet 200 below the top and
// the body 72 below it. Users give `headerColor`, `backgroundColor` and the body as children.
PlyxScaffold {
    headerHeight: 200
    bodyTopPadding: 72
    headerTopInset: 36
    header: Item {
        width: parent.width
        height: 72
        CustomBackButton {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
