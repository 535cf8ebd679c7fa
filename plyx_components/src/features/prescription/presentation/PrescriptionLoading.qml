import QtQuick
import Plyx.Components

// What the player shows while its exercise or its video file is looked up: shimmering boxes where the
// header card, the count-down, the video and the controls will be.
PlyxScaffold {
    id: root

    objectName: "prescriptionLoading"
    headerColor: Theme.prescriptionsLight
    backgroundColor: Theme.colorOr(Theme.prescriptionsBackground, Theme.pageBackground)
    headerHeight: 72
    bodyTopPadding: 48

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: Math.max(height, skeleton.height)
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        Shimmer {
            width: scroller.width
            height: scroller.contentHeight
            baseColor: "#E0E0E0"
            highlightColor: "#F5F5F5"

            Column {
                id: skeleton
                width: parent.width
                spacing: 0

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 225
                    height: 110
                    radius: 20
                }
                Item {
                    width: 1
                    height: 24
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 100
                    height: 50
                }
                Item {
                    width: 1
                    height: 16
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 300
                    height: 300
                    radius: Theme.kSmallBorderRadiusCircular
                }
                Item {
                    width: 1
                    height: 40
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 300
                    height: 125
                    radius: Theme.kSmallBorderRadiusCircular
                }
                Item {
                    width: 1
                    height: 16
                }
            }

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                width: 160
                height: 20
            }
        }
    }
}
