pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The assessments list while it loads: the list's frame with a shimmering title bar and five row skeletons.
PlyxScaffold {
    id: root

    headerColor: Theme.assessmentsLight
    backgroundColor: Theme.colorOr(Theme.assessmentsBackground, "#FFFFFF")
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
        // Draggable although it is shorter than the page.
        flickableDirection: Flickable.VerticalFlick
        contentWidth: width
        contentHeight: shimmer.height

        Shimmer {
            id: shimmer
            width: scroller.width
            height: skeleton.height
            baseColor: "#E0E0E0"
            highlightColor: "#F5F5F5"

            Column {
                id: skeleton
                width: shimmer.width

                Item {
                    width: parent.width
                    height: 36 + 36
                    Rectangle {
                        objectName: "titleSkeleton"
                        x: 100
                        width: parent.width - 200
                        height: 36
                        color: "#FFFFFF"
                    }
                }
                Repeater {
                    model: 5
                    ListTileContentPlaceholder {
                        x: 16
                        width: skeleton.width - 32
                    }
                }
            }
        }
    }
}
