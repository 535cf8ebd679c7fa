import QtQuick
import QtQuick.Controls
import QtTest
import Plyx.Components

// The module dialog on the window's overlay, outside any page.
Item {
    id: root
    width: 390
    height: 844

    Rectangle {
        anchors.fill: parent
        color: "#FFFFFF"
    }

    // The navigator that makes the dialogs, over a stack with no page.
    StackView {
        id: stack
        property StackNavigator pages: StackNavigator {
            view: stack
        }
        Component.onCompleted: ModuleNavigation.setNavigator(stack.pages)
    }

    // A small nested item outside any page: the dialog still covers the whole window.
    Item {
        id: nested
        x: 100
        y: 300
        width: 120
        height: 120
    }

    Component {
        id: alertContent
        AlertDialogView {
            property int stays: 0
            property int leaves: 0
            title: "Leave without finishing?"
            message: "If you leave now, your responses won't be saved."
            stayLabel: "Stay and Finish"
            leaveLabel: "Leave Anyway"
            stayButtonColor: Theme.assessments
            titleColor: Theme.plyxNavy
            onStayClicked: ++stays
            onLeaveClicked: ++leaves
        }
    }

    TestCase {
        name: "PlyxDialog"
        when: windowShown

        property var dialog: null
        property bool closed: false

        function cleanup() {
            if (!closed)
                dialog.close();
            tryVerify(function () {
                    return closed;
                });
            dialog = null;
        }

        function open(onClose) {
            closed = false;
            dialog = PlyxDialog.show(nested, alertContent, onClose);
            verify(dialog !== null);
            dialog.closed.connect(function () {
                    closed = true;
                });
            tryCompare(dialog, "opened", true);
            waitForRendering(root);
            return dialog;
        }

        function content() {
            return findChild(dialog.contentItem, "dialogContent").item;
        }

        function test_coversTheWindow() {
            open();
            compare(dialog.parent, root.Overlay.overlay);
            compare(dialog.x, 40);
            compare(dialog.width, root.width - 80);
            verify(dialog.modal);
            var shot = grabImage(root);
            shot.save(screenshotDir + "/dialog_alert.png");
            // The barrier dims the page: white at half black.
            verify(Qt.colorEqual(shot.pixel(5, 5), "#808080") || shot.pixel(5, 5).r < 0.55);
        }

        function test_barrierDoesNotClose() {
            open();
            mouseClick(root, 10, 10);
            mouseClick(root, root.width - 5, root.height - 5);
            wait(300);
            verify(dialog.opened);
            verify(!closed);
        }

        function test_closeButtonWithoutAction() {
            open();
            mouseClick(findChild(dialog.contentItem, "dialogCloseButton"));
            tryVerify(function () {
                    return closed;
                });
        }

        function test_closeButtonCallsOnlyTheAction() {
            var calls = 0;
            open(function () {
                    ++calls;
                });
            mouseClick(findChild(dialog.contentItem, "dialogCloseButton"));
            wait(300);
            compare(calls, 1);
            verify(dialog.opened);
        }

        function test_alertButtonsOnlyEmit() {
            open();
            var view = content();
            compare(view.title, "Leave without finishing?");
            mouseClick(findChild(view, "stayButton"));
            mouseClick(findChild(view, "leaveButton"));
            wait(300);
            compare(view.stays, 1);
            compare(view.leaves, 1);
            verify(dialog.opened);
        }
    }
}
