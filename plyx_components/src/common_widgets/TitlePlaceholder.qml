import QtQuick

// Skeleton of a title: a white bar `barWidth` wide and 24 high over one 100 wide and 12 high.
Item {
    id: root

    property real barWidth: 200

    implicitWidth: column.width + 32
    implicitHeight: column.height

    Column {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.barWidth
            height: 24
            color: "#FFFFFF"
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 100
            height: 12
            color: "#FFFFFF"
        }
    }
}
