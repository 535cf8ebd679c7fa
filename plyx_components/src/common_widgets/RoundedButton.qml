import QtQuick
import Plyx.Components

// A white round button showing a tinted SVG icon.
// A tap emits `tapped()`. With `doubleTapEnabled`, a double tap emits only `doubleTapped()`, and a single
// tap is reported once the double-tap interval has passed without a second tap; until then `tapPending`.
Item {
    id: root

    // Path of an SVG asset of the module, e.g. "assets/icon_arrow_back.svg".
    property string asset
    // Tint of the icon.
    property color color: Theme.iconsColor
    property bool hideDropShadow: Theme.hideDropShadow
    property real padding: 8
    property real size: 35
    property bool doubleTapEnabled: false
    // A single tap is held back, waiting for a possible second one.
    readonly property bool tapPending: singleTapDelay.running

    signal tapped
    signal doubleTapped

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    ShadowBox {
        anchors.fill: parent
        radius: width / 2
        color: "#FFFFFF"
        shadowColor: Theme.roundButtonShadowColor
        shadowOffsetX: 0
        shadowOffsetY: 3
        shadowBlur: 6
        // The button's own switch decides (its users pass the theme's flag or their own).
        shadowEnabled: !root.hideDropShadow
    }

    Rectangle {
        id: highlight
        anchors.fill: parent
        radius: width / 2
        color: "#000000"
        opacity: tap.pressed ? 0.12 : 0
        Behavior on opacity  {
            NumberAnimation {
                duration: 200
            }
        }
    }

    SvgIcon {
        objectName: "icon"
        anchors.fill: parent
        anchors.margins: root.padding
        asset: root.asset
        color: root.color
    }

    Timer {
        id: singleTapDelay
        // The platform's double-click interval (the style hints are untyped to the QML tools).
        readonly property var hints: Qt.styleHints
        interval: hints.mouseDoubleClickInterval
        onTriggered: root.tapped()
    }

    TapHandler {
        id: tap
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: {
            if (!root.doubleTapEnabled) {
                root.tapped();
            } else if (singleTapDelay.running) {
                singleTapDelay.stop();
                root.doubleTapped();
            } else {
                singleTapDelay.restart();
            }
        }
    }
}
