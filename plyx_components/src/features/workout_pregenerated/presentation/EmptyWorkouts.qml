import QtQuick
import Plyx.Components

// What the sessions page shows when there is no session at all: a short text, 150 below the title.
Item {
    id: root

    implicitHeight: column.height

    Column {
        id: column
        x: 76
        width: root.width - 152

        Item {
            width: 1
            height: 150
        }
        Text {
            objectName: "emptyWorkoutsText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: "You don\u2019t have any sessions yet!"
            font: Theme.titleLarge.font
            color: Theme.plyxNavy
        }
    }
}
