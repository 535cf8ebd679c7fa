import QtQuick
import QtQuick.Controls
import QtTest
import Plyx.Components

// Going back, and leaving the module: the host gets the usage counters and a close request.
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
        }
        Component.onCompleted: ModuleNavigation.setNavigator(stack.pages)
    }

    Component {
        id: backButtonPage
        Item {
            property string routeName: "back"
            CustomBackButton {
                objectName: "trigger"
                x: 24
                y: 48
            }
        }
    }
    Component {
        id: errorPage
        ErrorScreen {
            property string routeName: "error"
        }
    }
    Component {
        id: closeButtonPage
        Item {
            property string routeName: "close"
            CustomCloseButton {
                objectName: "trigger"
                x: 24
                y: 48
            }
        }
    }
    Component {
        id: closeSdkButtonPage
        Item {
            property string routeName: "close-sdk"
            CloseSdkButton {
                objectName: "trigger"
                x: 200
                y: 0
            }
        }
    }
    Component {
        id: plainPage
        Item {
            property string routeName: "plain"
        }
    }

    TestCase {
        name: "Leaving"
        when: windowShown

        function init() {
            // A running transition blocks input to the pages.
            tryCompare(stack, "busy", false);
            stack.clear(StackView.Immediate);
            hostProbe.reset();
            moduleControl.enterAgain();
        }

        function openAtDepth(page, depth) {
            for (var i = 1; i < depth; ++i)
                stack.push(plainPage, {}, StackView.Immediate);
            var top = stack.push(page, {}, StackView.Immediate);
            compare(stack.depth, depth);
            waitForRendering(top);
            return top;
        }

        function trigger(page, triggerName) {
            var item = findChild(page, triggerName);
            verify(item, "no " + triggerName + " on the page");
            verify(item.visible && item.width > 0 && item.height > 0);
            mouseClick(item);
        }

        function expectLeft() {
            tryCompare(hostProbe, "closeRequests", 1);
            tryVerify(function () {
                    return hostProbe.results.length === 1;
                });
            verify(hostProbe.results[0].indexOf("{") === 0, "the counters are JSON: " + hostProbe.results[0]);
        }

        function test_back_data() {
            return [{
                    "tag": "back button",
                    "page": backButtonPage,
                    "trigger": "trigger"
                }, {
                    "tag": "error screen GO BACK",
                    "page": errorPage,
                    "trigger": "goBackButton"
                }];
        }

        // On the first page the module is left; on a pushed page only that page closes.
        function test_back(data) {
            var page = openAtDepth(data.page, 1);
            trigger(page, data.trigger);
            expectLeft();
            compare(stack.depth, 1);
            init();
            page = openAtDepth(data.page, 2);
            trigger(page, data.trigger);
            tryCompare(stack, "depth", 1);
            tryCompare(stack, "busy", false);
            compare(hostProbe.closeRequests, 0);
            compare(hostProbe.results.length, 0);
        }

        function test_close_data() {
            return [{
                    "tag": "CustomCloseButton",
                    "page": closeButtonPage
                }, {
                    "tag": "CloseSdkButton",
                    "page": closeSdkButtonPage
                }];
        }

        // The close buttons leave the module even when a page could be popped.
        function test_close(data) {
            var page = openAtDepth(data.page, 2);
            var item = findChild(page, "trigger");
            if (item.objectName !== "closeSdkButton")
                item = findChild(item, "closeSdkButton") || item;
            mouseClick(item);
            expectLeft();
            compare(stack.depth, 2);
        }
    }
}
