import QtQuick
import QtQuick.Controls
import Plyx.Components

// Opened instead of a starting page that needs an id the host did not send.
PlyxPage {
    routeName: "empty-keys"
    backgroundColor: "#FFFFFF"

    Label {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: "apiKey & userId params are required"
    }
}
