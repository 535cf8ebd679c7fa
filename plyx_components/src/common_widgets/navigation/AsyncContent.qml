import QtQuick
import Plyx.Components

// Shows one of three views after the state of a view model: `loadingView` while it loads, `errorView` when it
// failed (by default the shared ErrorScreen), and `content` otherwise. Only the shown view exists. The views
// may come from a file with bound component behaviour.
//   AsyncContent { anchors.fill: parent; loading: model.loading; error: model.error
//                  loadingView: Component { ListTileContentPlaceholder {} }
//                  content: Component { ListView { model: model.rows } } }
Item {
    id: root

    property bool loading: false
    property bool error: false
    property Component content: null
    property Component loadingView: defaultLoading
    property Component errorView: defaultError

    // Which view is shown: "loading", "error" or "content".
    readonly property string shown: root.error ? "error" : root.loading ? "loading" : "content"

    Component {
        id: defaultLoading
        LoadingWidget {
            objectName: "asyncLoading"
        }
    }
    Component {
        id: defaultError
        ErrorScreen {
            objectName: "asyncError"
        }
    }

    ComponentSlot {
        id: view
        objectName: "asyncView"
        anchors.fill: parent
        fill: true
        sourceComponent: root.shown === "error" ? root.errorView : root.shown === "loading" ? root.loadingView : root.content
    }
}
