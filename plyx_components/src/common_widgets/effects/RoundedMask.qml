import QtQuick

// A layer effect that cuts its item to a rounded rectangle with an anti-aliased edge. The layer is turned on
// only where the scene graph runs shaders; elsewhere the item is clipped to its own rectangle, with square
// corners:
//   Item { layer.enabled: Effects.shaders; clip: !Effects.shaders; layer.effect: RoundedMask { radius: 20 } }
ShaderEffect {
    property real radius: 0
    // Set by the layer.
    property variant source

    readonly property size effectSize: Qt.size(width, height)
    readonly property real cornerRadius: Math.max(0, Math.min(radius, width / 2, height / 2))

    fragmentShader: Qt.resolvedUrl("rounded_mask.frag.qsb")
}
