import QtQuick
import Plyx.Components

// The loading page: a spinner in successState, and with `showTexts` the "Tailoring to you..." texts;
// the "Powered by" footer at the bottom.
Item {
    id: root

    property bool showTexts: false

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    Column {
        anchors.centerIn: body
        width: body.width

        LoadingFadingCircle {
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.successState
            size: 80
            duration: 1200
        }
        Item {
            visible: root.showTexts
            width: 1
            height: 48
        }
        Text {
            textFormat: Text.PlainText
            objectName: "loadingTitle"
            visible: root.showTexts
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: "Tailoring to you..."
            font: Theme.headlineMedium.font
            color: Theme.plyxNavy
        }
        Item {
            visible: root.showTexts
            width: 1
            height: 16
        }
        Text {
            textFormat: Text.PlainText
            visible: root.showTexts
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Just a moment while we personalize your session."
            font: Theme.bodyLarge.font
            color: Theme.plyxGrey
        }
    }

    Item {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: footer.top
    }

    PoweredByBottom {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
