pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Plyx.Components

// The view that follows a view model's state: only the view of the current state exists, also for views
// declared in a file with bound component behaviour, as this one is.
Item {
    id: root
    width: 390
    height: 844

    Component {
        id: asyncComponent
        AsyncContent {
            anchors.fill: parent
            content: Component {
                Rectangle {
                    objectName: "content"
                    color: "#2003A9F4"
                }
            }
        }
    }

    TestCase {
        name: "AsyncContent"
        when: windowShown

        function test_shownView_data() {
            return [{
                    "tag": "loading",
                    "loading": true,
                    "error": false,
                    "shown": "loading",
                    "marker": "asyncLoading"
                }, {
                    "tag": "error wins over loading",
                    "loading": true,
                    "error": true,
                    "shown": "error",
                    "marker": "asyncError"
                }, {
                    "tag": "error",
                    "loading": false,
                    "error": true,
                    "shown": "error",
                    "marker": "asyncError"
                }, {
                    "tag": "content",
                    "loading": false,
                    "error": false,
                    "shown": "content",
                    "marker": "content"
                }];
        }

        function test_shownView(data) {
            const view = createTemporaryObject(asyncComponent, root, {
                    "loading": data.loading,
                    "error": data.error
                });
            compare(view.shown, data.shown);
            const markers = ["asyncLoading", "asyncError", "content"];
            for (const marker of markers)
                compare(findChild(view, marker) !== null, marker === data.marker, marker);
        }

        // A state change replaces the view: the content made before a reload is gone while it loads.
        function test_followsTheState() {
            const view = createTemporaryObject(asyncComponent, root);
            verify(findChild(view, "content"));
            view.loading = true;
            verify(findChild(view, "asyncLoading"));
            tryVerify(function () {
                    return findChild(view, "content") === null;
                });
            view.loading = false;
            verify(findChild(view, "content"));
        }
    }
}
