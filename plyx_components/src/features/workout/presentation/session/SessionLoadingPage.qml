pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The page "quorix-session-loading": the personalising loader while the workout is fetched, an error view
// when that failed, and, once the workout is there, the overview in this page's place. It gives way once,
// and only while it is the current page: as soon as it has come in when the workout was there before it
// (the overview then waits for the page's transition), or as soon as the workout arrives.
PlyxPage {
    id: page
    routeName: "quorix-session-loading"

    readonly property string shown: viewModel.error ? "error" : viewModel.hasWorkout ? "workout" : "loading"
    readonly property bool givesWay: viewModel.hasWorkout && page.active
    property bool gaveWay: false

    function showOverview(): void {
        if (page.gaveWay || !page.givesWay)
            return;
        if (ModuleNavigation.replacePage(page, "quorix-session-overview", {}) !== null)
            page.gaveWay = true;
    }

    function goBack(): void {
        if (!page.leaving)
            ModuleNavigation.popOrLeave();
    }

    // Not from inside the change: giving way makes the page leave, which changes `givesWay` again.
    onGivesWayChanged: {
        if (page.givesWay)
            nextTurn.start();
    }

    Timer {
        id: nextTurn
        interval: 0
        onTriggered: page.showOverview()
    }

    SessionLoadingViewModel {
        id: viewModel
        objectName: "sessionLoadingViewModel"
    }

    Repeater {
        model: page.shown === "loading" ? 1 : 0
        LoadingWidget {
            objectName: "sessionLoadingView"
            width: page.availableWidth
            height: page.availableHeight
            showTexts: true
        }
    }

    Repeater {
        model: page.shown === "error" ? 1 : 0
        Item {
            objectName: "sessionLoadingError"
            width: page.availableWidth
            height: page.availableHeight

            Column {
                anchors.centerIn: parent
                width: parent.width
                spacing: 16

                Text {
                    objectName: "sessionLoadingErrorText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: "Workout not found with attributes selected"
                    font: Theme.bodyLarge.font
                    color: Theme.bodyLarge.color
                }
                FilledButton {
                    objectName: "sessionLoadingGoBack"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "GO BACK"
                    onClicked: page.goBack()
                }
            }
        }
    }
}
