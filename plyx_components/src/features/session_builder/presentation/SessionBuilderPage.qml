pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The page "session-builder": four question tiles that open one after the other as questions are answered,
// and "BUILD SESSION", which opens the session loading page. It shows the loading view while the questions
// load (also when they load again after the loading step discarded the answers), the shared error page when
// either request failed, and the questions otherwise. Only the view shown exists, so the questions' view is
// made anew, with its list counter at 0, every time they are shown.
PlyxPage {
    id: page
    routeName: "session-builder"

    readonly property string shown: builderModel.error ? "error" : builderModel.loading ? "loading" : "content"

    SessionBuilderViewModel {
        id: builderModel
        objectName: "sessionBuilderViewModel"
    }

    Repeater {
        model: page.shown === "loading" ? 1 : 0
        SessionBuilderLoading {
            objectName: "sessionBuilderLoading"
            width: page.availableWidth
            height: page.availableHeight
        }
    }

    Repeater {
        model: page.shown === "error" ? 1 : 0
        ErrorScreen {
            objectName: "sessionBuilderError"
            width: page.availableWidth
            height: page.availableHeight
        }
    }

    Repeater {
        model: page.shown === "content" ? 1 : 0
        SessionBuilderInput {
            objectName: "sessionBuilderInput"
            width: page.availableWidth
            height: page.availableHeight
            viewModel: builderModel
            acting: !page.leaving
        }
    }
}
