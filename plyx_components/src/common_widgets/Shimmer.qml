import QtQuick
import Qt5Compat.GraphicalEffects

// Paints its children's shapes with a band of `highlightColor` sweeping over `baseColor`.
Item {
    id: root

    default property alias content: shapes.data
    property color baseColor: "#E0E0E0"
    property color highlightColor: "#F5F5F5"
    property int period: 1500
    property real position

    implicitWidth: shapes.childrenRect.width
    implicitHeight: shapes.childrenRect.height

    Item {
        id: shapes
        anchors.fill: parent
        visible: false
    }

    Rectangle {
        id: sweep
        anchors.fill: parent
        visible: false
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop {
                position: 0
                color: root.baseColor
            }
            GradientStop {
                position: Math.max(0, root.position - 0.2)
                color: root.baseColor
            }
            GradientStop {
                position: root.position
                color: root.highlightColor
            }
            GradientStop {
                position: Math.min(1, root.position + 0.2)
                color: root.baseColor
            }
            GradientStop {
                position: 1
                color: root.baseColor
            }
        }
    }

    OpacityMask {
        anchors.fill: parent
        source: sweep
        maskSource: shapes
    }

    NumberAnimation on position  {
        from: -0.2
        to: 1.2
        duration: root.period
        loops: Animation.Infinite
        running: root.visible
    }
}
