pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The session builder while its questions load: the page frame over a shimmering skeleton of the title bar
// and four question cards.
PlyxScaffold {
    id: root

    headerColor: Theme.sessionLight
    backgroundColor: Theme.colorOr(Theme.sessionsBackground, "#FFFFFF")
    headerHeight: 200
    bodyTopPadding: 72
    header: Item {
        width: parent.width
        height: back.y + back.height
        CustomBackButton {
            id: back
            y: 8
        }
    }

    Shimmer {
        anchors.fill: parent
        baseColor: "#E0E0E0"
        highlightColor: "#F5F5F5"

        Column {
            id: cards
            x: 24
            y: 24
            width: root.width - 48

            Rectangle {
                objectName: "titlePlaceholder"
                x: 60
                width: parent.width - 120
                height: 30
                color: "#FFFFFF"
            }
            Repeater {
                model: 4
                Item {
                    width: cards.width
                    height: 85 + 8
                    Rectangle {
                        width: cards.width
                        height: 85
                        radius: Theme.kMediumBorderRadiusCircular
                        color: "#FFFFFF"
                    }
                }
            }
        }
    }
}
