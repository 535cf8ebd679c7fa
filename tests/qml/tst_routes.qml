import QtQuick
import QtQuick.Controls
import QtTest
import Plyx.Components

// The table of routes makes a page's component on the page's first use. A page whose file cannot be loaded
// opens nothing: the navigator logs why, returns null and leaves the stack as it was, and the next attempt
// tries again.
Item {
    id: root
    width: 390
    height: 844

    StackView {
        id: stack
        objectName: "navigator"
        anchors.fill: parent
        property StackNavigator pages: StackNavigator {
            view: stack
            routes: Routes {
                table: ({
                        "plain": {
                            "source": Qt.resolvedUrl("data/PlainPage.qml"),
                            "parameters": []
                        },
                        "missing-file": {
                            "source": Qt.resolvedUrl("data/NoSuchPage.qml"),
                            "parameters": []
                        },
                        "unknown-type": {
                            "source": Qt.resolvedUrl("data/UnknownTypePage.qml"),
                            "parameters": []
                        }
                    })
            }
        }
        Component.onCompleted: ModuleNavigation.setNavigator(stack.pages)
    }

    Routes {
        id: freshRoutes
        table: ({
                "plain": {
                    "source": Qt.resolvedUrl("data/PlainPage.qml"),
                    "parameters": []
                }
            })
    }

    TestCase {
        name: "Routes"
        when: windowShown

        function cleanup() {
            tryCompare(stack, "busy", false);
            stack.clear(StackView.Immediate);
        }

        function test_brokenPageOpensNothing_data() {
            return [{
                    "tag": "missing file",
                    "route": "missing-file",
                    "reason": /NoSuchPage\.qml/
                }, {
                    "tag": "unknown type",
                    "route": "unknown-type",
                    "reason": /NoSuchWidget is not a type/
                }];
        }

        function test_brokenPageOpensNothing(data) {
            verify(ModuleNavigation.pushFirst("plain", {}) !== null);
            tryCompare(stack, "depth", 1);
            const plain = stack.currentItem;
            compare(plain.objectName, "plain");
            for (const move of ["push", "replace", "push"]) {
                ignoreWarning(new RegExp("the page of the route " + data.route + " cannot be loaded: .*" + data.reason.source));
                ignoreWarning(new RegExp("no page for the route " + data.route));
                compare(ModuleNavigation[move](data.route, {}), null, move);
            }
            compare(stack.depth, 1);
            compare(stack.currentItem, plain);
            verify(!plain.leaving);
        }

        // A page's component is made once, on its first use, and kept.
        function test_componentIsMadeOnFirstUse() {
            compare(Object.keys(freshRoutes.components), []);
            const first = freshRoutes.page("plain");
            verify(first !== null);
            compare(Object.keys(freshRoutes.components), ["plain"]);
            compare(freshRoutes.page("plain"), first);
        }
    }
}
