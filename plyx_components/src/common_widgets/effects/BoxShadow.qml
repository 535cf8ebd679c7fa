pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The drop shadow of a rounded box that fills this item, and with a `fillColor` the box itself over it, in
// one pass: `color`, `offsetX` and `offsetY`, `blur` (a blur radius, as Qt's drop shadow reads it: a Gaussian
// of deviation (blur + 1) / 3.3333), `spread` and `radius`. The shadow is computed from the box's outline,
// never from a rendering of the box, so it costs one quad whatever the blur and does not change when the
// box's content does. Where the scene graph runs no shaders (Effects.shaders), the shadow is drawn unblurred:
// the box's outline moved by its offset and grown by its spread, in a few steps that fade outwards across
// the blur, with the box over it.
Item {
    id: root

    property color color: "#29000000"
    property color fillColor: "transparent"
    property real offsetX: 0
    property real offsetY: 0
    property real blur: 0
    property real spread: 0
    property real radius: 0

    // A sharp shadow still gets an anti-aliased edge.
    readonly property real sigma: Math.max(0.4, blur > 0 ? (blur + 1) / 3.3333 : 0)
    readonly property real margin: Math.ceil(3 * sigma + Math.max(0, spread) + Math.max(Math.abs(offsetX), Math.abs(offsetY))) + 1

    ShaderEffect {
        objectName: "boxShadowEffect"
        // Centred on the box, wide enough for the shadow wherever its offset takes it.
        x: -root.margin
        y: -root.margin
        width: root.width + 2 * root.margin
        height: root.height + 2 * root.margin
        visible: Effects.shaders && (root.color.a > 0 || root.fillColor.a > 0)

        readonly property color shadowColor: root.color
        readonly property color fillColor: root.fillColor
        readonly property size effectSize: Qt.size(width, height)
        readonly property size boxSize: Qt.size(Math.max(0, root.width + 2 * root.spread), Math.max(0, root.height + 2 * root.spread))
        readonly property real cornerRadius: Math.max(0, Math.min(root.radius + root.spread, boxSize.width / 2, boxSize.height / 2))
        readonly property real sigma: root.sigma
        readonly property point shadowOffset: Qt.point(root.offsetX, root.offsetY)
        readonly property size fillSize: Qt.size(root.width, root.height)
        readonly property real fillRadius: Math.max(0, Math.min(root.radius, root.width / 2, root.height / 2))

        fragmentShader: Qt.resolvedUrl("box_shadow.frag.qsb")
    }

    // Without shaders: the shadow in a few unblurred steps, from the box's outline outwards, then the box.
    Repeater {
        objectName: "plainShadow"
        // How far each step reaches past the box's outline, in deviations of the blur, and its share of the
        // shadow's colour; a sharp shadow is one step, the outline itself.
        model: Effects.shaders || root.color.a <= 0 ? [] : root.blur > 0 ? [[-1, 0.6], [0.5, 0.25], [1.5, 0.15]] : [[0, 1]]

        Rectangle {
            required property var modelData
            // Whole pixels, so that the steps lie alike on every side.
            readonly property real grow: Math.round(root.spread + modelData[0] * root.sigma)

            x: root.offsetX - grow
            y: root.offsetY - grow
            width: Math.max(0, root.width + 2 * grow)
            height: Math.max(0, root.height + 2 * grow)
            radius: Math.max(0, Math.min(root.radius + grow, width / 2, height / 2))
            antialiasing: true
            color: Qt.rgba(root.color.r, root.color.g, root.color.b, root.color.a * modelData[1])
        }
    }

    Rectangle {
        objectName: "plainBox"
        anchors.fill: parent
        visible: !Effects.shaders && root.fillColor.a > 0
        radius: Math.max(0, Math.min(root.radius, width / 2, height / 2))
        antialiasing: true
        color: root.fillColor
    }
}
