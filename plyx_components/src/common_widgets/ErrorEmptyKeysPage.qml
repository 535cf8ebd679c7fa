import QtQuick
import QtQuick.Controls

// Opened instead of a starting page that needs an id the host did not send.
Page {
    readonly property string routeName: "empty-keys"
    objectName: routeName

    background: Rectangle {
        color: "#FFFFFF"
    }

    Label {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: "apiKey & userId params are required"
    }
}
