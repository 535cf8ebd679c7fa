pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The fading-circle spinner: twelve dots on a circle, each fading out in turn, one round per `duration`.
Item {
    id: root

    property color color: Theme.iconsColor
    property real size: 50
    property int duration: 1200
    property bool running: visible

    property real phase

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    NumberAnimation on phase  {
        from: 0
        to: 1
        duration: root.duration
        loops: Animation.Infinite
        running: root.running
    }

    Repeater {
        model: 12
        Item {
            id: dot
            required property int index
            anchors.fill: parent
            rotation: index * 30

            Rectangle {
                readonly property real age: ((root.phase - dot.index / 12) % 1 + 1) % 1
                anchors.horizontalCenter: parent.horizontalCenter
                y: 0
                width: root.size * 0.15
                height: width
                radius: width / 2
                color: root.color
                opacity: 1 - age
            }
        }
    }
}
