import QtQuick
import Plyx.Components

// The shared failure page. "GO BACK" closes the current page, or leaves the module on the first page.
PlyxScaffold {
    id: root

    headerColor: "#1AF05449"
    headerHeight: 200
    bodyTopPadding: 72

    Item {
        anchors.fill: parent

        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 24
            anchors.rightMargin: 24

            AppBarSpacing {
            }

            RoundedContainer {
                width: parent.width
                height: 230

                Column {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: 24
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 0

                    Text {
                        textFormat: Text.PlainText
                        width: parent.width
                        leftPadding: 16
                        rightPadding: 16
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "Something went wrong."
                        font.family: Theme.headlineSmall.font.family
                        font.pixelSize: Theme.headlineSmall.font.pixelSize
                        font.letterSpacing: Theme.headlineSmall.font.letterSpacing
                        font.weight: Font.ExtraBold
                        color: Theme.plyxNavy
                    }
                    Item {
                        width: 1
                        height: 48
                    }
                    FilledButton {
                        objectName: "goBackButton"
                        width: parent.width
                        text: "GO BACK"
                        // Decided at the tap: the stack may have changed since the page was built.
                        onClicked: ModuleNavigation.popOrLeave()
                    }
                }
            }
        }
    }
}
