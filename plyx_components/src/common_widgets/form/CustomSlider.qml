import QtQuick
import QtQuick.Controls
import Plyx.Components

// A one-handle slider over a wide gradient track, in whole steps from `min` to `max`, starting at `values[0]`.
// It reports only when the handle is let go: `dragCompleted(handlerIndex, lowerValue, upperValue)` with the
// handle's index (0), the whole step it rests on, and no upper value. Nothing is reported while it moves.
Item {
    id: root
    objectName: "custom-slider"

    property var values: [0]
    property real min: 0
    property real max: 0

    // The position shown now (a whole step once the handle is let go).
    readonly property real value: slider.value
    readonly property bool pressed: slider.pressed

    signal dragCompleted(int handlerIndex, real lowerValue, var upperValue)

    readonly property color sliderColor: Theme.colorOr(Theme.sliderInputColor, Theme.assessments)
    readonly property color backgroundColor: Theme.colorOr(Theme.sliderInputBackgroundColor, "#F6E0A6")
    readonly property color handleColor: Theme.colorOr(Theme.sliderInputIconColor, Theme.assessments)
    readonly property real handleSize: 40
    readonly property real trackHeight: 24

    width: parent ? parent.width : implicitWidth
    implicitWidth: 300
    implicitHeight: handleSize * 1.3 + 8

    Slider {
        id: slider
        objectName: "slider"
        anchors.fill: parent
        padding: root.handleSize / 2
        topPadding: 0
        bottomPadding: 0
        from: root.min
        to: Math.max(root.min, root.max)
        stepSize: 1
        snapMode: Slider.SnapOnRelease
        value: root.values && root.values.length > 0 ? root.values[0] : root.min
        ToolTip.visible: false

        onPressedChanged: {
            if (!pressed)
                root.dragCompleted(0, value, undefined);
        }

        // The track and the handle are declared here and handed over, so their ids are known at once.
        background: track
        handle: knob

        Item {
            id: track
            x: slider.leftPadding
            y: (slider.height - height) / 2
            width: slider.availableWidth
            height: root.trackHeight

            readonly property real split: slider.visualPosition * width

            // After the handle: plain background colour.
            ShadowBox {
                x: parent.split
                width: parent.width - parent.split
                height: parent.height
                radius: Math.min(Theme.kBigBorderRadiusCircular, height / 2)
                color: root.backgroundColor
                shadowColor: Theme.cardShadowColor
                shadowOffsetY: 3
                shadowBlur: 6
            }

            // From the start to the handle: background colour at the bottom left to slider colour at the top right.
            ShadowBox {
                id: active
                width: parent.split
                height: parent.height
                radius: Math.min(Theme.kBigBorderRadiusCircular, height / 2)
                color: root.backgroundColor
                shadowColor: Theme.cardShadowColor
                shadowOffsetY: 3
                shadowBlur: 6
                visible: width > 0
            }
            GradientBox {
                anchors.fill: active
                visible: active.visible
                radius: active.radius
                startPoint: Qt.point(0, height)
                endPoint: Qt.point(width, 0)
                startColor: root.backgroundColor
                endColor: root.sliderColor
            }
        }

        Item {
            id: knob
            objectName: "handle"
            x: slider.leftPadding + slider.visualPosition * slider.availableWidth - width / 2
            y: (slider.height - height) / 2
            width: root.handleSize
            height: root.handleSize
            scale: slider.pressed ? 1.3 : 1
            Behavior on scale  {
                NumberAnimation {
                    duration: 700
                    easing.type: Easing.OutElastic
                    easing.amplitude: 1
                    easing.period: 0.4
                }
            }

            ShadowBox {
                anchors.fill: parent
                radius: width / 2
                color: root.handleColor
                shadowColor: Theme.cardShadowColor
                shadowOffsetY: 3
                shadowBlur: 6
            }

            // Two chevrons side by side, pointing away from each other: the left one moved 8 to the right and
            // the right one 4 to the left, the pair fitted into 0.7 of the handle.
            Item {
                id: chevrons
                readonly property real glyph: 20
                anchors.centerIn: parent
                width: 2 * glyph - 12
                height: glyph
                scale: Math.min(1, 0.7 * root.handleSize / width)

                Text {
                    textFormat: Text.PlainText
                    x: 8 - 8
                    width: chevrons.glyph
                    height: chevrons.glyph
                    text: Theme.iconGlyph(0xE093)
                    font.family: Theme.iconFontFamily
                    font.pixelSize: chevrons.glyph
                    color: "#FFFFFF"
                }
                Text {
                    textFormat: Text.PlainText
                    x: chevrons.glyph - 4 - 8
                    width: chevrons.glyph
                    height: chevrons.glyph
                    text: Theme.iconGlyph(0xE09C)
                    font.family: Theme.iconFontFamily
                    font.pixelSize: chevrons.glyph
                    color: "#FFFFFF"
                }
            }
        }
    }
}
