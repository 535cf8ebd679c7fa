pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The page "health-score": the user's movement health score on a ring and the flagged body segments. It
// shows the loading view while score and flags load (again for another user, so the content is made anew
// then), the shared error page when either request failed, and the content otherwise. Only the view shown
// exists; each is made by a repeater of this file, so that it may use the view model.
PlyxPage {
    id: page
    routeName: "health-score"

    readonly property string shown: viewModel.error ? "error" : viewModel.loading ? "loading" : "content"

    HealthScoreViewModel {
        id: viewModel
        objectName: "healthScoreViewModel"
    }

    Repeater {
        model: page.shown === "loading" ? 1 : 0
        HealthScoreScreenLoading {
            objectName: "healthScoreLoading"
            width: page.availableWidth
            height: page.availableHeight
        }
    }

    Repeater {
        model: page.shown === "error" ? 1 : 0
        ErrorScreen {
            objectName: "healthScoreError"
            width: page.availableWidth
            height: page.availableHeight
        }
    }

    Repeater {
        model: page.shown === "content" ? 1 : 0
        HealthScoreScreenContent {
            objectName: "healthScoreContent"
            width: page.availableWidth
            height: page.availableHeight
            scoreText: viewModel.scoreText
            ringValue: viewModel.ringValue
            flags: viewModel.flags
            offersAllFlags: viewModel.offersAllFlags
            onListToggled: showAll => viewModel.setList(showAll)
        }
    }
}
