import QtQuick
import Plyx.Components

// A rounded white tile whose header unfolds its content. Its open state is its controller's: a tap on an
// enabled tile toggles the controller, then runs `tapAction`; a disabled tile ignores touches, but its
// controller still opens and closes it.
// `title`, `trailing` and `content` are components; `index` is the item index an ExpandedTileList gives it.
// A list sets the controller, the animation and the tap action of every tile it makes, whatever the tile
// itself asked for.
Item {
    id: root

    property Component title: null
    property Component trailing: null
    property Component content: null
    property bool tileEnabled: true
    property ExpandedTileController controller: null
    property int index: -1
    property int expansionDuration: 200
    // The cubic curve of the opening and closing, as [x1, y1, x2, y2].
    property list<real> expansionCurve: [0.25, 0.1, 0.25, 1.0]
    // Run after the controller was toggled by a tap; none by default.
    property var tapAction: null

    // The shown state: the controller's, following its every notification.
    readonly property bool isExpanded: controller ? controller.isExpanded : false

    readonly property real radius: Theme.kMediumBorderRadiusCircular

    width: parent ? parent.width : implicitWidth
    implicitWidth: 375
    implicitHeight: tile.height + 8

    ShadowBox {
        objectName: "tileShadow"
        anchors.fill: tile
        radius: root.radius
        color: "#FFFFFF"
        shadowColor: Theme.cardShadowColor
        shadowOffsetX: root.isExpanded ? 4 : 2
        shadowOffsetY: root.isExpanded ? 6 : 3
        shadowBlur: root.isExpanded ? 12 : 6
    }

    Item {
        id: tile
        x: 16
        y: 4
        width: root.width - 32
        height: header.height + contentArea.height

        Item {
            id: header
            objectName: "header"
            width: parent.width
            height: headerRow.height + 48

            // Every corner rounded while closed, only the top ones while open.
            Rectangle {
                anchors.fill: parent
                radius: root.radius
                color: headerTap.pressed ? "#EEEEEE" : "#FFFFFF"
            }
            Rectangle {
                visible: root.isExpanded
                anchors.bottom: parent.bottom
                width: parent.width
                height: Math.min(parent.height / 2, root.radius)
                color: headerTap.pressed ? "#EEEEEE" : "#FFFFFF"
            }

            Item {
                id: headerRow
                x: 24
                y: 24
                width: parent.width - 48
                height: Math.max(titleLoader.height, trailingLoader.height)

                ComponentSlot {
                    id: titleLoader
                    x: 8
                    width: trailingLoader.x - 4 - x
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: root.title
                }
                ComponentSlot {
                    id: trailingLoader
                    x: parent.width - width - 4
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: root.trailing
                }
            }

            TapHandler {
                id: headerTap
                objectName: "headerTap"
                enabled: root.tileEnabled
                gesturePolicy: TapHandler.ReleaseWithinBounds
                onTapped: {
                    if (root.controller)
                        root.controller.toggle();
                    const action = root.tapAction;
                    if (typeof action === "function")
                        action();
                }
                // A long press is taken and does nothing.
                onLongPressed: {
                }
            }
        }

        Item {
            id: contentArea
            objectName: "contentArea"
            anchors.top: header.bottom
            width: parent.width
            height: root.isExpanded ? contentBox.height : 0
            clip: true
            Behavior on height  {
                NumberAnimation {
                    duration: root.expansionDuration
                    easing.type: Easing.Bezier
                    easing.bezierCurve: [root.expansionCurve[0], root.expansionCurve[1], root.expansionCurve[2], root.expansionCurve[3], 1.0, 1.0]
                }
            }

            // White, with rounded bottom corners.
            Item {
                id: contentBox
                width: parent.width
                height: contentLoader.height + 24

                Rectangle {
                    anchors.fill: parent
                    radius: root.radius
                    color: "#FFFFFF"
                }
                Rectangle {
                    width: parent.width
                    height: Math.min(parent.height / 2, root.radius)
                    color: "#FFFFFF"
                }

                ComponentSlot {
                    id: contentLoader
                    objectName: "content"
                    x: 24
                    width: parent.width - 48
                    active: root.isExpanded
                    sourceComponent: root.content
                }
            }
        }
    }
}
