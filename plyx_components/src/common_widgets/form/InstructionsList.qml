pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// A vertical timeline of instruction texts, one node per text, joined by thin lines; as tall as its content
// and scrollable when given less room.
ListView {
    id: root

    property var instructions: []
    // The colour of the nodes' dots.
    property color color: Theme.plyxBlack

    readonly property color connectorColor: Qt.rgba(Theme.plyxBlack.r, Theme.plyxBlack.g, Theme.plyxBlack.b, 128 / 255)
    readonly property real nodeSize: 16
    readonly property real nodeSpacing: 8

    width: parent ? parent.width : implicitWidth
    implicitWidth: 375
    implicitHeight: contentHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: instructions

    delegate: Item {
        id: entry
        required property int index
        required property var modelData

        x: 40
        width: ListView.view.width - 80
        height: Math.max(text.implicitHeight + 32, root.nodeSize + 2 * root.nodeSpacing)

        // The line from the node above, and the line to the node below.
        Rectangle {
            objectName: "connectorBefore"
            visible: entry.index > 0
            x: root.nodeSize / 2
            width: 1
            y: 0
            height: root.nodeSpacing
            color: root.connectorColor
        }
        Rectangle {
            objectName: "connectorAfter"
            visible: entry.index < root.count - 1
            x: root.nodeSize / 2
            width: 1
            y: root.nodeSpacing + root.nodeSize + root.nodeSpacing
            height: entry.height - y
            color: root.connectorColor
        }

        ShadowBox {
            objectName: "node"
            y: root.nodeSpacing
            width: root.nodeSize
            height: root.nodeSize
            radius: width / 2
            color: "#FFFFFF"
            shadowColor: Theme.cardShadowColor
            shadowOffsetY: 2
            shadowBlur: 4

            Rectangle {
                anchors.centerIn: parent
                width: 10
                height: 10
                radius: width / 2
                color: "transparent"
                border.width: 1
                border.color: root.color
            }
        }

        Text {
            id: text
            textFormat: Text.PlainText
            objectName: "instruction"
            x: root.nodeSize + 16
            y: 16
            width: entry.width - x
            text: entry.modelData
            wrapMode: Text.Wrap
            font: Theme.bodyMedium.font
            color: Theme.bodyMedium.color
        }
    }
}
