pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The prescriptions list while it loads: the list's frame with shimmering title bars and three rows of
// card skeletons. It cannot be dragged.
PlyxScaffold {
    id: root

    headerColor: Theme.prescriptionsLight
    backgroundColor: Theme.colorOr(Theme.prescriptionsBackground, "#FFFFFF")
    headerHeight: 220
    bodyTopPadding: 72
    header: Item {
        width: parent.width
        height: back.y + back.height
        CustomBackButton {
            id: back
            y: 8
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        interactive: false
        contentWidth: width
        contentHeight: shimmer.height
        clip: true

        Shimmer {
            id: shimmer
            width: scroller.width
            height: skeleton.height
            baseColor: "#E0E0E0"
            highlightColor: "#F5F5F5"

            Column {
                id: skeleton
                width: shimmer.width

                Column {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8
                    bottomPadding: 36

                    Rectangle {
                        objectName: "titleSkeleton"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 150
                        height: 36
                        color: "#FFFFFF"
                    }
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 250
                        height: 16
                        color: "#FFFFFF"
                    }
                }
                Repeater {
                    model: 3
                    GridContentPlaceholder {
                        width: skeleton.width
                    }
                }
            }
        }
    }
}
