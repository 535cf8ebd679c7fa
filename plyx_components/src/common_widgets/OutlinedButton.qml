import QtQuick
import QtQuick.Controls
import Plyx.Components

// The application's outlined button: 300 x 50, the configured corner radius, a 1 wide outline in the
// primary colour, label in labelLarge.
Button {
    id: control

    implicitWidth: Theme.buttonWidth
    implicitHeight: Theme.buttonHeight
    padding: 0
    // The background fills the whole 300 x 50, without the style's 6 above and below.
    topInset: 0
    bottomInset: 0
    hoverEnabled: false

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: Theme.outlinedButtonLabelStyle.font
        color: Theme.outlinedButtonLabelStyle.color
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        radius: Math.min(Theme.buttonRadius, height / 2)
        color: control.down ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12) : "transparent"
        border.width: Theme.outlinedButtonBorderWidth
        border.color: Theme.outlinedButtonBorderColor
    }
}
