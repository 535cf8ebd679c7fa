import QtQuick
import QtQuick.Layouts
import Plyx.Components

// A title and subtitle with a round check box at the end. The tile only shows `value`: a tap on the check box
// emits `changed(!value)` and the tile keeps showing `value` until its owner sets the new one.
Item {
    id: root

    property string title
    property string subtitle
    // The title's colour and the check box's outline.
    property color color: Theme.plyxBlack
    property bool value: false

    signal changed(bool value)

    width: parent ? parent.width : implicitWidth
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 0

            Text {
                textFormat: Text.PlainText
                objectName: "title"
                Layout.fillWidth: true
                text: root.title
                wrapMode: Text.Wrap
                font: Theme.headlineSmall.font
                color: root.color
            }
            Text {
                textFormat: Text.PlainText
                objectName: "subtitle"
                Layout.fillWidth: true
                text: root.subtitle
                wrapMode: Text.Wrap
                font: Theme.bodySmall.font
                color: Theme.bodySmall.color
            }
        }

        Item {
            id: checkCircle
            objectName: "checkBox"
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 25
            implicitHeight: 25

            ShadowBox {
                anchors.fill: parent
                radius: width / 2
                color: "#FFFFFF"
                shadowColor: Theme.roundButtonShadowColor
                shadowOffsetX: 0
                shadowOffsetY: 3
                shadowBlur: 6
            }

            // An 18-wide round check box scaled by 1.4: filled when checked, outlined in the tile's colour.
            Rectangle {
                objectName: "checkMark"
                anchors.centerIn: parent
                width: 18
                height: 18
                scale: 1.4
                radius: width / 2
                color: root.value ? Theme.successState : "transparent"
                border.width: 2
                border.color: root.color

                Text {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    visible: root.value
                    text: Theme.iconCheck
                    font.family: Theme.iconFontFamily
                    font.pixelSize: 14
                    color: "#FFFFFF"
                }
            }

            TapHandler {
                gesturePolicy: TapHandler.ReleaseWithinBounds
                onTapped: root.changed(!root.value)
            }
        }
    }
}
