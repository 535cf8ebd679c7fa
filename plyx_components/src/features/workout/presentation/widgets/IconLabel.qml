import QtQuick
import Plyx.Components

// An icon tinted in iconsColor followed, 8 to its right, by a text in bodyMedium (bodyLarge with
// `largeLabel`). Given a width, the text wraps within what the icon leaves of it.
Item {
    id: root

    property string asset
    property string label
    property real size: 24
    property bool largeLabel: false

    readonly property var labelStyle: root.largeLabel ? Theme.bodyLarge : Theme.bodyMedium

    implicitWidth: root.size + 8 + text.implicitWidth
    implicitHeight: Math.max(root.size, text.height)

    SvgIcon {
        objectName: "iconLabelIcon"
        anchors.verticalCenter: parent.verticalCenter
        width: root.size
        height: root.size
        asset: root.asset
        color: Theme.iconsColor
    }

    Text {
        id: text
        objectName: "iconLabelText"
        x: root.size + 8
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, root.width - x)
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: root.label
        font: root.labelStyle.font
        color: root.labelStyle.color
    }
}
