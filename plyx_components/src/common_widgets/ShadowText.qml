pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// A title text casting one drop shadow, by default 0x29000000 one pixel down with a blur of 2. The shadow
// follows the colour theme: with `hideDropShadow` it is left out. The text is always plain text. Where the
// scene graph runs no shaders (Effects.shaders), the shadow is the same text in the shadow's colour, moved by
// the offset and not blurred, under the text.
Text {
    id: root

    property color shadowColor: Theme.cardShadowColor
    property real shadowOffsetX: 0
    property real shadowOffsetY: 1
    property real shadowBlur: 2
    property bool hideDropShadow: Theme.hideDropShadow
    // Whether a shadow is drawn at all.
    readonly property bool shadowShown: !hideDropShadow && shadowColor.a > 0

    textFormat: Text.PlainText
    layer.enabled: shadowShown && Effects.shaders
    // The layer reaches as far as the shadow does.
    layer.sourceRect: Qt.rect(-shadowMargin, -shadowMargin, width + 2 * shadowMargin, height + 2 * shadowMargin)
    // The layer's texture covers the source rectangle, larger than the text: the effect draws it over that
    // whole rectangle, so the text keeps its size and the shadow is not cut at the text's edges.
    layer.effect: Item {
        // Set by the layer.
        property variant source

        ShaderEffect {
            id: shadowed
            objectName: "textShadow"
            x: -root.shadowMargin
            y: -root.shadowMargin
            width: parent.width + 2 * root.shadowMargin
            height: parent.height + 2 * root.shadowMargin
            property variant source: parent.source
            readonly property color shadowColor: root.shadowColor
            readonly property size pixelStep: Qt.size(1 / Math.max(1, width), 1 / Math.max(1, height))
            readonly property point offset: Qt.point(root.shadowOffsetX, root.shadowOffsetY)
            readonly property real sigma: root.shadowSigma
            readonly property real kernelRadius: Math.min(8, Math.ceil(root.shadowBlur))

            fragmentShader: Qt.resolvedUrl("effects/text_shadow.frag.qsb")
        }

        // The blur runs only when the text changes: its result is kept in a texture, so a frame redrawn for
        // anything else (a playing video) only copies it.
        ShaderEffectSource {
            x: shadowed.x
            y: shadowed.y
            width: shadowed.width
            height: shadowed.height
            sourceItem: shadowed
            hideSource: true
        }
    }

    // A Gaussian as Qt's drop shadow reads a blur radius; a sharp shadow still gets an anti-aliased edge.
    readonly property real shadowSigma: Math.max(0.4, (shadowBlur + 1) / 3.3333)
    readonly property real shadowMargin: Math.ceil(Math.min(8, Math.ceil(shadowBlur)) + Math.max(Math.abs(shadowOffsetX), Math.abs(shadowOffsetY))) + 1

    // Without shaders: the text again in the shadow's colour, under this one. It holds no text while it is
    // not shown, so it lays nothing out.
    Text {
        readonly property bool shown: root.shadowShown && !Effects.shaders

        objectName: "plainTextShadow"
        x: root.shadowOffsetX
        y: root.shadowOffsetY
        z: -1
        width: root.width
        height: root.height
        visible: shown
        textFormat: Text.PlainText
        text: shown ? root.text : ""
        font: root.font
        color: root.shadowColor
        wrapMode: root.wrapMode
        elide: root.elide
        maximumLineCount: root.maximumLineCount
        horizontalAlignment: root.horizontalAlignment
        verticalAlignment: root.verticalAlignment
        lineHeight: root.lineHeight
        lineHeightMode: root.lineHeightMode
        fontSizeMode: root.fontSizeMode
        minimumPixelSize: root.minimumPixelSize
        minimumPointSize: root.minimumPointSize
    }
}
