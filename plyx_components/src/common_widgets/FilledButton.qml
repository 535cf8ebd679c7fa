import QtQuick
import QtQuick.Controls
import Plyx.Components

// The application's filled button: 300 x 50, the configured corner radius, elevation 6 (0 with
// `hideDropShadow`), label in labelLarge white, background ctaButtonActivated / ctaButtonDeactivated.
Button {
    id: control

    property color backgroundColor: Theme.filledButtonBackground

    implicitWidth: Theme.buttonWidth
    implicitHeight: Theme.buttonHeight
    padding: 0
    // The background fills the whole 300 x 50, without the style's 6 above and below.
    topInset: 0
    bottomInset: 0
    hoverEnabled: false

    contentItem: Text {
        textFormat: Text.PlainText
        text: control.text
        font: Theme.filledButtonLabelStyle.font
        color: Theme.filledButtonLabelStyle.color
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    // Declared here and handed over, so the ids inside are known at once.
    background: backdrop

    Item {
        id: backdrop

        ShadowBox {
            id: fill
            anchors.fill: parent
            radius: Math.min(Theme.buttonRadius, height / 2)
            color: control.enabled ? control.backgroundColor : Theme.filledButtonDisabledBackground
            shadowColor: "#40000000"
            shadowEnabled: control.enabled && Theme.filledButtonElevation > 0
            shadowOffsetY: control.down ? 4 : 3
            shadowBlur: control.down ? 10 : 6
        }
        Rectangle {
            anchors.fill: parent
            radius: fill.radius
            color: "#FFFFFF"
            opacity: control.down ? 0.24 : 0
            Behavior on opacity  {
                NumberAnimation {
                    duration: 200
                }
            }
        }
    }
}
