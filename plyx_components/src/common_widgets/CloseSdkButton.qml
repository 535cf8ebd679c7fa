import QtQuick
import QtQuick.Controls
import Plyx.Components

// The white close action of an app bar: leaves the module. 16 of space follow it on the right.
Row {
    ToolButton {
        id: button
        objectName: "closeSdkButton"
        anchors.verticalCenter: parent.verticalCenter
        icon.source: Theme.assetUrl("assets/icon_close.svg")
        icon.width: 20
        icon.height: 20
        icon.color: "#FFFFFF"
        onClicked: ModuleNavigation.exitSDK()
    }
    Item {
        width: 16
        height: 1
    }
}
