pragma ComponentBehavior: Bound
import QtQuick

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

    // The shapes are drawn once into a layer; only the band moves.
    Item {
        id: shapes
        anchors.fill: parent
        layer.enabled: true
        layer.effect: ShaderEffect {
            // Set by the layer.
            property variant source
            readonly property color baseColor: root.baseColor
            readonly property color highlightColor: root.highlightColor
            readonly property real position: root.position

            fragmentShader: Qt.resolvedUrl("effects/shimmer.frag.qsb")
        }
    }

    NumberAnimation on position  {
        from: -0.2
        to: 1.2
        duration: root.period
        loops: Animation.Infinite
        running: root.visible
    }
}
