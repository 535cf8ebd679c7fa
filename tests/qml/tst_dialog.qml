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

    // Runs the event loop until the work queued so far has run (a call queued behind it has come): the wait
    // before a check that a tap set nothing off.
    function runQueuedWork(test: TestCase): void {
        let done = false;
        Qt.callLater(() => done = true);
        test.tryVerify(() => done, 5000, "the queued work never ran");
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

    // An item that opens dialogs of its own: their content and their close action are its own, as a
    // player's sound dialog is the player's.
    Component {
        id: openerComponent
        Item {
            id: opener

            // Tells the test each time one of its actions runs.
            signal acted(string action)

            function open(kind: string): var {
                if (kind === "card")
                    return PlyxDialog.show(opener, ownContent, () => opener.acted("close"));
                if (kind === "fullScreen")
                    return PlyxDialog.showFullScreen(opener, ownContent);
                return PlyxDialog.showBottomSheet(opener, ownContent);
            }

            width: 120
            height: 120

            Component {
                id: ownContent
                AlertDialogView {
                    title: "Leave without finishing?"
                    message: "If you leave now, your responses won't be saved."
                    stayLabel: "Stay and Finish"
                    leaveLabel: "Leave Anyway"
                    stayButtonColor: Theme.assessments
                    titleColor: Theme.plyxNavy
                    onStayClicked: opener.acted("stay")
                    onLeaveClicked: opener.acted("leave")
                }
            }
        }
    }

    // The opener of the last case, made by a loader that the case turns off.
    Loader {
        id: openerLoader
        parent: nested
        active: false
        sourceComponent: openerComponent
    }

    // A dialog goes with the item that opened it, also outside any page: it is closed by the time the
    // item's destruction begins, whether the item is destroyed or its loader turns off, it is reported
    // closed, nothing of it stays on screen, and a tap where its buttons were runs none of its actions,
    // without a warning.
    TestCase {
        name: "PlyxDialogOpener"
        when: windowShown

        SignalSpy {
            id: reports
            target: ModuleNavigation
            signalName: "dialogChanged"
        }

        function test_goesWithItsOpener_data() {
            return [{
                    "tag": "card",
                    "kind": "card",
                    "name": "PlyxDialog",
                    "buttons": ["dialogCloseButton", "stayButton", "leaveButton"]
                }, {
                    "tag": "full-screen dialog",
                    "kind": "fullScreen",
                    "name": "PlyxFullScreenDialog",
                    "buttons": ["stayButton", "leaveButton"]
                }, {
                    "tag": "bottom sheet",
                    "kind": "bottomSheet",
                    "name": "PlyxBottomSheet",
                    "buttons": ["stayButton", "leaveButton"]
                }, {
                    "tag": "card of an item whose loader turns off",
                    "kind": "card",
                    "name": "PlyxDialog",
                    "buttons": ["dialogCloseButton", "stayButton", "leaveButton"],
                    "loaded": true
                }];
        }

        function test_goesWithItsOpener(data) {
            let opener = null;
            if (data.loaded) {
                openerLoader.active = true;
                opener = openerLoader.item;
            } else {
                opener = createTemporaryObject(openerComponent, nested);
            }
            verify(opener !== null);
            const actions = [];
            opener.acted.connect(action => actions.push(action));
            const dialog = opener.open(data.kind);
            verify(dialog !== null);
            tryCompare(dialog, "opened", true);
            waitForRendering(root);
            compare(ModuleNavigation.openDialogs, 1);
            const places = data.buttons.map(name => {
                    const button = findChild(dialog.contentItem, name);
                    verify(button, "no " + name);
                    return button.mapToItem(root, button.width / 2, button.height / 2);
                });
            reports.clear();
            // Connected after the dialog opened, so it runs after whatever the dialog tied to the same
            // moment: the dialog must be closed by then, not only once its opener is deleted with it.
            let openAtDestruction = null;
            opener.Component.destruction.connect(() => openAtDestruction = dialog.opened);
            if (data.loaded)
                openerLoader.active = false;
            else
                opener.destroy();
            tryVerify(() => openAtDestruction !== null, 2000, "the opener was not destroyed");
            compare(openAtDestruction, false, "the dialog was still open when its opener's destruction began");
            tryCompare(ModuleNavigation, "openDialogs", 0);
            compare(reports.count, 1);
            compare(reports.signalArguments[0][0], data.name);
            compare(reports.signalArguments[0][1], false);
            waitForRendering(root);
            // Nothing is left over the window: its corner shows the page's white, not a barrier or a card.
            const shot = grabImage(root);
            verify(Qt.colorEqual(shot.pixel(5, 5), "#FFFFFF"), "something of the dialog stays: " + shot.pixel(5, 5));
            for (const place of places)
                mouseClick(root, place.x, place.y);
            root.runQueuedWork(this);
            compare(actions, []);
            compare(ModuleNavigation.openDialogs, 0);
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
            root.runQueuedWork(this);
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
            root.runQueuedWork(this);
            compare(calls, 1);
            verify(dialog.opened);
        }

        function test_alertButtonsOnlyEmit() {
            open();
            var view = content();
            compare(view.title, "Leave without finishing?");
            mouseClick(findChild(view, "stayButton"));
            mouseClick(findChild(view, "leaveButton"));
            root.runQueuedWork(this);
            compare(view.stays, 1);
            compare(view.leaves, 1);
            verify(dialog.opened);
        }
    }

    // The bottom sheet follows a drag down: let go short of half its height it settles back and stays open;
    // past it, it closes, once.
    TestCase {
        name: "PlyxBottomSheetDrag"
        when: windowShown

        SignalSpy {
            id: sheetReports
            target: ModuleNavigation
            signalName: "dialogChanged"
        }

        // Drags from the sheet's title down by `distance`, slowly enough not to fling.
        function dragDown(sheet, distance: real) {
            const title = findChild(sheet.contentItem, "alertTitle") || sheet.contentItem;
            const start = title.mapToItem(root, title.width / 2, Math.min(title.height / 2, 10));
            mousePress(root, start.x, start.y);
            const steps = 20;
            for (let i = 1; i <= steps; ++i)
                mouseMove(root, start.x, start.y + distance * i / steps, 15);
            mouseRelease(root, start.x, start.y + distance, Qt.LeftButton, Qt.NoModifier, 15);
        }

        function test_dragDown_data() {
            return [{
                    "tag": "a short drag settles back",
                    "share": 0.25,
                    "closes": false
                }, {
                    "tag": "past half its height it closes",
                    "share": 0.7,
                    "closes": true
                }];
        }

        function test_dragDown(data) {
            const opener = createTemporaryObject(openerComponent, nested);
            const sheet = opener.open("bottomSheet");
            tryCompare(sheet, "opened", true);
            waitForRendering(root);
            const restingY = sheet.contentItem.mapToItem(root, 0, 0).y;
            sheetReports.clear();
            dragDown(sheet, sheet.height * data.share);
            if (data.closes) {
                tryCompare(ModuleNavigation, "openDialogs", 0);
                compare(sheetReports.count, 1);
                compare(sheetReports.signalArguments[0][1], false);
            } else {
                tryCompare(sheet, "dragOffset", 0);
                verify(sheet.opened);
                compare(sheet.contentItem.mapToItem(root, 0, 0).y, restingY);
                compare(sheetReports.count, 0);
                sheet.close();
                tryCompare(ModuleNavigation, "openDialogs", 0);
            }
        }
    }
}
