import QtQuick
import Plyx.Components

// The page frame: a header band in `headerColor` behind a sheet with rounded top corners that starts
// `headerHeight` below the top. The body starts `bodyTopPadding` below the top; the header (optional) is
// drawn over it, 24 from the sides and `headerTopInset` from the top. Optional bottom bar, and a floating
// button docked at the bottom centre.
//   PlyxScaffold { headerColor: Theme.assessments; headerHeight: 220; bodyTopPadding: 72
//                  header: Row { CustomBackButton {} }  body: ListView { ... } }
Item {
    id: root

    property color headerColor
    property color backgroundColor: "#FFFFFF"
    property real headerHeight: 0
    property real bodyTopPadding: 0
    property real headerTopInset: 48
    property Item body: null
    property Item header: null
    property Item bottomBar: null
    property Item floatingButton: null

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
            height: root.header ? root.header.height : 0
        }
    }

    Item {
        id: bottomBarArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: root.bottomBar ? root.bottomBar.height : 0
    }

    Item {
        id: floatingArea
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.floatingButton ? root.floatingButton.width : 0
        height: root.floatingButton ? root.floatingButton.height : 0
        // Docked: centred on the top edge of the bottom bar, never below the page.
        y: Math.min(bottomBarArea.y - height / 2, root.height - height)
        z: 1
    }

    function place(item, area, fill) {
        if (!item)
            return;
        item.parent = area;
        item.anchors.left = area.left;
        item.anchors.right = area.right;
        if (fill) {
            item.anchors.top = area.top;
            item.anchors.bottom = area.bottom;
        }
    }

    onBodyChanged: place(body, bodyArea, true)
    onHeaderChanged: place(header, headerArea, false)
    onBottomBarChanged: place(bottomBar, bottomBarArea, false)
    onFloatingButtonChanged: if (floatingButton)
        floatingButton.parent = floatingArea
    Component.onCompleted: {
        place(body, bodyArea, true);
        place(header, headerArea, false);
        place(bottomBar, bottomBarArea, false);
        if (floatingButton)
            floatingButton.parent = floatingArea;
    }
}
