import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The smallest honest Material application: the module's window size, one running BusyIndicator.
ApplicationWindow {
    width: 390
    height: 844
    visible: true
    title: "Startup baseline"
    color: "#FFFFFF"

    Material.theme: Material.Light

    BusyIndicator {
        anchors.centerIn: parent
        running: true
    }
}
