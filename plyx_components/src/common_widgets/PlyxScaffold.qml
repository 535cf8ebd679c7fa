import QtQuick
import Plyx.Components

// The page frame: a header band in `headerColor` behind a sheet with rounded top corners that starts
// `headerHeight` below the top. The body starts `bodyTopPadding` below the top; the header (optional) is
// drawn over it, 24 from the sides and `headerTopInset` from the top. Optional bottom bar, and a floating
// button docked at the bottom centre.
// The children of the scaffold are its body; the header, the bottom bar and the floating button are slots.
// Body items fill the body area (anchors.fill: parent), header and bottom bar items take its width
// (width: parent.width); each area is as tall as what it holds.
//   PlyxScaffold { headerColor: Theme.assessments; headerHeight: 220; bodyTopPadding: 72
//                  header: Row { width: parent.width; CustomBackButton {} }
//                  ListView { anchors.fill: parent } }
Item {
    id: root

    property color headerColor
    property color backgroundColor: "#FFFFFF"
    property real headerHeight: 0
    property real bodyTopPadding: 0
    property real headerTopInset: 48
    default property alias body: bodyArea.data
    property alias header: headerArea.data
    property alias bottomBar: bottomBarArea.data
    property alias floatingButton: floatingArea.data

    // The page's own background, seen only behind the bottom bar.
    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    Rectangle {
        id: box
        objectName: "headerBand"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: bottomBarArea.top
        color: root.headerColor
        clip: true

        Rectangle {
            id: sheet
            objectName: "sheet"
            y: root.headerHeight
            width: root.width
            // As tall as the screen, with square bottom corners running past the bottom of the page.
            height: root.height + radius
            radius: 20
            color: root.backgroundColor
        }

        Item {
            id: bodyArea
            anchors.fill: parent
            anchors.topMargin: root.bodyTopPadding
        }

        Item {
            id: headerArea
            x: 24
            y: root.headerTopInset
            width: parent.width - 48
            height: childrenRect.height
        }
    }

    Item {
        id: bottomBarArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: childrenRect.height
    }

    Item {
        id: floatingArea
        anchors.horizontalCenter: parent.horizontalCenter
        width: childrenRect.width
        height: childrenRect.height
        // Docked: centred on the top edge of the bottom bar, never below the page.
        y: Math.min(bottomBarArea.y - height / 2, root.height - height)
        z: 1
    }
}
