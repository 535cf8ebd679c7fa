import QtQuick
import Plyx.Components

// "completed/total complete", e.g. "3/7 complete".
Text {
    property int completed
    property int total

    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    text: completed + "/" + total + " complete"
    font: Theme.bodyLarge.font
    color: Theme.plyxGrey
}
