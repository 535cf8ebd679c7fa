import QtQuick
import Plyx.Components

// The state icon at the end of a panel's header: a downward chevron while closed, a check mark while open.
// It changes at once and has no tap action.
Item {
    id: root

    property bool isExpanded: false
    property real size: 35
    property color collapsedColor: Theme.plyxBlack
    property color expandedColor: Theme.successState

    implicitWidth: size + 32
    implicitHeight: size + 48

    Accessible.ignored: true

    Text {
        textFormat: Text.PlainText
        objectName: "glyph"
        x: 16
        y: 24
        width: root.size
        height: root.size
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: root.isExpanded ? Theme.iconCheck : Theme.iconExpandMore
        font.family: Theme.iconFontFamily
        font.pixelSize: root.size
        color: root.isExpanded ? root.expandedColor : root.collapsedColor
    }
}
