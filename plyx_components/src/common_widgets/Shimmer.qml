pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// Paints its children's shapes with a band of `highlightColor` sweeping over `baseColor`. Where the scene
// graph runs no shaders (Effects.shaders), every Rectangle among the shapes it is made with is painted in one
// colour that moves from `baseColor` to `highlightColor` and back in the same period.
Item {
    id: root

    default property alias content: shapes.data
    property color baseColor: "#E0E0E0"
    property color highlightColor: "#F5F5F5"
    property int period: 1500
    property real position
    // The shapes' colour where there are no shaders.
    readonly property color plainColor: {
        const t = 1 - Math.abs(2 * Math.max(0, Math.min(1, position)) - 1);
        return Qt.rgba(baseColor.r + (highlightColor.r - baseColor.r) * t, baseColor.g + (highlightColor.g - baseColor.g) * t, baseColor.b + (highlightColor.b - baseColor.b) * t, baseColor.a + (highlightColor.a - baseColor.a) * t);
    }

    // Gives every Rectangle below `item` the plain colour.
    function paintPlainly(item: Item): void {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (child instanceof Rectangle)
                (child as Rectangle).color = Qt.binding(() => root.plainColor);
            paintPlainly(child);
        }
    }

    implicitWidth: shapes.childrenRect.width
    implicitHeight: shapes.childrenRect.height

    // Once the shapes are made, repeated ones included.
    Component.onCompleted: {
        if (!Effects.shaders)
            paintPlainly(shapes);
    }

    // The shapes are drawn once into a layer; only the band moves.
    Item {
        id: shapes
        anchors.fill: parent
        layer.enabled: Effects.shaders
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
