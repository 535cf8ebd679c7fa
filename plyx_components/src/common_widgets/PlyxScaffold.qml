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

    // The page's own background, seen only behind the bottom bar (and through a translucent header band).
    Rectangle {
        y: root.headerColor.a === 1 ? bottomBarArea.y : 0
        width: root.width
        height: root.height - y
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

        // The sheet, with square bottom corners running past the bottom of the page. An opaque sheet is its
        // rounded top edge over a plain rectangle: only the edge needs blending, so a frame redrawn for a
        // playing video does not blend the whole page again.
        Rectangle {
            id: sheet
            objectName: "sheet"
            readonly property bool opaque: root.backgroundColor.a === 1
            y: root.headerHeight
            width: root.width
            height: opaque ? 2 * radius : root.height + radius
            radius: 20
            color: root.backgroundColor
        }
        Rectangle {
            objectName: "sheetBody"
            visible: sheet.opaque
            y: sheet.y + sheet.radius
            width: root.width
            height: Math.max(0, root.height - y)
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
