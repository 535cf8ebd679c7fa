pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The page "movement-health-dashboard": one card per feature that the host's dashboard items name, always
// in the same order (assessments, prescriptions, session builder, pre-made sessions, health score), on a
// sheet that rises 200 below the top of the page over dashboardLight. A card opens its feature's page over
// this one; the close button leaves the module. The page fetches nothing.
PlyxPage {
    id: page
    routeName: "movement-health-dashboard"
    backgroundColor: Theme.dashboardLight

    // A page that is covered or leaving opens nothing: a second tap during the push does not push again.
    function openCard(route: string) {
        if (!page.active)
            return;
        ModuleNavigation.push(route, {});
    }

    HealthDashboardViewModel {
        id: viewModel
        objectName: "healthDashboardViewModel"
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.dashboardLight
        clip: true

        Rectangle {
            objectName: "dashboardSheet"
            y: 200
            width: page.width
            // As tall as the screen, with square bottom corners running past the bottom of the page.
            height: page.height + radius
            radius: 20
            color: Theme.colorOr(Theme.dashboardBackground, "#FFFFFF")
        }

        Flickable {
            id: scroller
            objectName: "dashboardScroller"
            y: 64
            width: parent.width
            height: Math.max(0, parent.height - 64)
            contentWidth: width
            contentHeight: column.height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                x: 16
                width: Math.max(0, scroller.width - 32)

                Item {
                    width: column.width
                    height: Math.max(title.height, close.height)

                    Text {
                        id: title
                        objectName: "dashboardTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, parent.width - close.width)
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: "Movement\nHealth Dashboard"
                        font: Theme.headlineMedium.font
                        color: Theme.plyxNavy
                    }
                    CustomCloseButton {
                        id: close
                        objectName: "dashboardCloseButton"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }

                Item {
                    width: 1
                    height: 38
                }

                Column {
                    objectName: "dashboardCards"
                    width: column.width
                    spacing: 12
                    bottomPadding: 12

                    Repeater {
                        model: viewModel.cards
                        HealthDashboardCard {
                            required property var modelData
                            objectName: "dashboardCard-" + modelData.key
                            width: column.width
                            asset: modelData.asset
                            title: modelData.title
                            text: modelData.text
                            onTapped: page.openCard(modelData.route)
                        }
                    }
                }
            }
        }
    }
}
