import QtQuick
import QtQuick.Shapes
import Plyx.Components

// The score ring: a full circle from 3 o'clock, clockwise, its track in plyxNavy at 10% and its value
// stroke in plyxNavy, both with flat ends, and the score in its centre. The value is drawn from 0 up to
// `value` once, when the ring is made; later changes of the ring's size or of `value` take no replay.
Item {
    id: root

    // The score as given, shown in the centre.
    property string scoreText: "0"
    // The value drawn, 0..100.
    property real value: 0
    property real strokeWidth: 36
    property bool expanded: false
    // What the ring draws at this moment.
    property real drawnValue: 0

    readonly property real radius: Math.max(0, (Math.min(width, height) - strokeWidth) / 2)

    Component.onCompleted: {
        fill.to = root.value;
        fill.start();
    }
    onValueChanged: {
        if (!fill.running)
            root.drawnValue = root.value;
        else
            fill.to = root.value;
    }

    NumberAnimation {
        id: fill
        objectName: "ringFill"
        target: root
        property: "drawnValue"
        from: 0
        duration: 500
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
    }

    // The track: one closed ring, so its translucent stroke has no join to overlap at.
    Rectangle {
        objectName: "ringTrack"
        anchors.centerIn: parent
        width: 2 * root.radius + root.strokeWidth
        height: width
        radius: width / 2
        color: "transparent"
        border.width: root.strokeWidth
        border.color: Qt.rgba(Theme.plyxNavy.r, Theme.plyxNavy.g, Theme.plyxNavy.b, 0.1)
        antialiasing: true
    }

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            objectName: "ringValueStroke"
            strokeColor: Theme.plyxNavy
            strokeWidth: root.drawnValue > 0 ? root.strokeWidth : 0
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: root.radius
                radiusY: root.radius
                startAngle: 0
                sweepAngle: 360 * root.drawnValue / 100
            }
        }
    }

    ShadowText {
        objectName: "scoreText"
        anchors.centerIn: parent
        text: root.scoreText
        font: root.expanded ? Theme.displaySmall.font : Theme.displayLarge.font
        color: Theme.plyxNavy
    }
}
