import QtQuick
import Plyx.Components

// What the prescriptions list shows when the user has no prescribed exercise yet.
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
            objectName: "prescriptionsEmptyTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: "You won't have any prescriptions\u2026 yet!"
            font: Theme.titleLarge.font
            color: Theme.plyxNavy
        }
        Item {
            width: 1
            height: 16
        }
        Text {
            objectName: "prescriptionsEmptyText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: "Complete your assessments to get exercises prescribed for you."
            font: Theme.bodyMedium.font
            color: Theme.plyxNavy
        }
    }
}
