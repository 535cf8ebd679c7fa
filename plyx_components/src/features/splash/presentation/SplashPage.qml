import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The waiting page until the host names a starting page.
Page {
    id: page
    objectName: "splash-page"
    readonly property string routeName: "splash-page"

    background: Rectangle { color: "#FFFFFF" }

    Column {
        anchors.centerIn: parent
        BusyIndicator {
            objectName: "splash-spinner"
            width: 80
            height: 80
            running: true
            Material.accent: "#F05449"
        }
    }
}
