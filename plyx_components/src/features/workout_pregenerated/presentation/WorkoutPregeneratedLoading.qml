pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The sessions page while its lists load: the page frame over a shimmering skeleton of the title and a
// two-column grid of six tiles.
StackScaffold {
    id: root

    headerColor: Theme.sessionLight
    backgroundColor: Theme.colorOr(Theme.sessionsBackground, "#FFFFFF")

    Flickable {
        id: scroller
        anchors.fill: parent
        flickableDirection: Flickable.VerticalFlick
        contentWidth: width
        contentHeight: shimmer.height

        Shimmer {
            id: shimmer
            objectName: "sessionsShimmer"
            width: scroller.width
            height: skeleton.height
            baseColor: "#E0E0E0"
            highlightColor: "#F5F5F5"

            Column {
                id: skeleton
                width: shimmer.width

                Item {
                    width: skeleton.width
                    height: 36 + 36

                    Rectangle {
                        objectName: "titleSkeleton"
                        x: 100
                        width: parent.width - 200
                        height: 36
                        color: "#FFFFFF"
                    }
                }

                Grid {
                    id: grid
                    objectName: "tileSkeletons"
                    x: 24
                    columns: 2
                    columnSpacing: 8
                    rowSpacing: 24

                    readonly property real cellWidth: Math.max(0, (skeleton.width - 48 - 8) / 2)

                    Repeater {
                        model: 6

                        Item {
                            width: grid.cellWidth
                            height: 180

                            Rectangle {
                                width: parent.width
                                height: parent.height - 16
                                radius: Theme.kMediumBorderRadiusCircular
                                color: "#FFFFFF"
                            }
                            Rectangle {
                                anchors.horizontalCenter: parent.horizontalCenter
                                anchors.bottom: parent.bottom
                                width: 80
                                height: 8
                                color: "#FFFFFF"
                            }
                        }
                    }
                }
            }
        }
    }
}
