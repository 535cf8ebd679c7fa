import QtQuick

// The drop shadow of a rounded box that fills this item, and with a `fillColor` the box itself over it, in
// one pass: `color`, `offsetX` and `offsetY`, `blur` (a blur radius, as Qt's drop shadow reads it: a Gaussian
// of deviation (blur + 1) / 3.3333), `spread` and `radius`. The shadow is computed from the box's outline,
// never from a rendering of the box, so it costs one quad whatever the blur and does not change when the
// box's content does.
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
        visible: root.color.a > 0 || root.fillColor.a > 0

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
}
