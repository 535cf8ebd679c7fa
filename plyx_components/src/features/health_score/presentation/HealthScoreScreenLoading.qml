pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The health score page while score and flags load: the page frame over a shimmering skeleton of the title,
// the score card, the heading and four rows.
StackScaffold {
    id: root

    headerColor: Theme.healthScoreLight
    backgroundColor: Theme.colorOr(Theme.healthScoreBackground, "#FFFFFF")

    Shimmer {
        anchors.fill: parent
        baseColor: "#E0E0E0"
        highlightColor: "#F5F5F5"

        Column {
            width: root.width

            TitlePlaceholder {
                anchors.horizontalCenter: parent.horizontalCenter
                barWidth: 200
            }
            Item {
                width: 1
                height: 24
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 275
                height: 245
                radius: 10
                color: "#FFFFFF"
            }
            Item {
                width: 1
                height: 48
            }
            Rectangle {
                x: 24
                width: 200
                height: 24
                color: "#FFFFFF"
            }
            Item {
                width: 1
                height: 16
            }
            Repeater {
                model: 4
                Item {
                    width: root.width
                    height: 58
                    Rectangle {
                        x: 24
                        width: parent.width - 48
                        height: 50
                        radius: 10
                        color: "#FFFFFF"
                    }
                }
            }
        }
    }
}
