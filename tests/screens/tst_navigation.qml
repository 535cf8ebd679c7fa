import QtQuick
import QtQuick.Controls
import QtTest
import Plyx.Components
import Plyx.Testing

// Routes, the navigator, dialogs that belong to their page, leaving once, and the back gesture, in the real
// frame. A warning logged on the way (a page given a parameter it does not declare, a required parameter
// missing) fails the test.
TestCase {
    id: testCase
    name: "Navigation"
    when: windowShown

    Component {
        id: alertContent
        AlertDialogView {
            title: "Leave without finishing?"
            message: "If you leave now, your responses won't be saved."
            stayLabel: "Stay and Finish"
            leaveLabel: "Leave Anyway"
            // Leaving closes the dialog, then the page under it.
            onLeaveClicked: {
                ModuleNavigation.topDialog().close();
                ModuleNavigation.pop();
            }
        }
    }

    // A page with a count-down that runs only while the page is active.
    Component {
        id: countDownPage
        PlyxPage {
            id: page
            property alias countDown: timer
            Timer {
                id: timer
                interval: 60
            }
            onActiveChanged: {
                if (!page.active)
                    timer.stop();
            }
        }
    }

    Routes {
        id: routes
    }

    function init() {
        ScreenTest.openModule();
    }

    // The frame's stack of pages.
    function stack() {
        return ScreenTest.find("navigator");
    }

    function cleanup() {
        ScreenTest.closeModule();
    }

    function start(startingPage, extra) {
        const configuration = Object.assign({
                "apiKey": ScreenTest.apiKey,
                "apiBaseUrl": ScreenTest.baseUrl,
                "userId": "screen-user",
                "startingPage": startingPage
            }, extra || {});
        const reply = ScreenTest.configure(configuration);
        verify(reply.ok, reply.code + " " + reply.message);
    }

    // The module on the directory with `routes` pushed on top, each shown.
    function openStack(routes) {
        start("no-such-page");
        tryCompare(ScreenTest, "stack", ["directory"]);
        let expected = ["directory"];
        for (const route of routes) {
            verify(ModuleNavigation.push(route, {}) !== null, route);
            expected.push(route);
            tryCompare(ScreenTest, "stack", expected);
            tryCompare(stack(), "busy", false);
        }
    }

    function openAlert(page) {
        const dialog = PlyxDialog.show(page, alertContent, undefined);
        verify(dialog !== null);
        tryCompare(dialog, "opened", true);
        return dialog;
    }

    function test_startingRoutes_data() {
        return [{
                "tag": "splash-page",
                "start": "splash-page",
                "extra": {},
                "stack": ["splash-page"]
            }, {
                "tag": "assessments",
                "start": "assessments",
                "extra": {},
                "stack": ["assessments"]
            }, {
                "tag": "assessment with an id",
                "start": "assessment",
                "extra": {
                    "assessmentId": 4
                },
                "stack": ["assessment"],
                "parameter": "assessmentId",
                "value": "4"
            }, {
                "tag": "assessment without an id",
                "start": "assessment",
                "extra": {},
                "stack": ["empty-keys"]
            }, {
                "tag": "prescriptions",
                "start": "prescriptions",
                "extra": {},
                "stack": ["prescriptions"]
            }, {
                "tag": "session-builder",
                "start": "session-builder",
                "extra": {},
                "stack": ["session-builder"]
            }, {
                "tag": "minis",
                "start": "minis",
                "extra": {},
                "stack": ["minis"]
            }, {
                "tag": "workout",
                "start": "workout",
                "extra": {},
                "stack": ["quorix-session-loading"]
            }, {
                "tag": "movement-health-dashboard",
                "start": "movement-health-dashboard",
                "extra": {},
                "stack": ["movement-health-dashboard"]
            }, {
                "tag": "relief with an id",
                "start": "relief",
                "extra": {
                    "reliefId": 2
                },
                "stack": ["relief"],
                "parameter": "reliefId",
                "value": "2"
            }, {
                "tag": "relief without an id",
                "start": "relief",
                "extra": {},
                "stack": ["empty-keys"]
            }, {
                "tag": "unknown",
                "start": "Assessments",
                "extra": {},
                "stack": ["directory"]
            }];
    }

    // Every starting page opens its first page, with its parameter, and without a warning. The frame makes
    // that page's component only: every other page is compiled when it is first opened.
    function test_startingRoutes(data) {
        start(data.start, data.extra);
        tryCompare(ScreenTest, "stack", data.stack);
        const page = stack().currentItem;
        compare(page.objectName, data.stack[0]);
        if (data.parameter)
            compare(page[data.parameter], data.value);
        compare(Object.keys(stack().pages.routes.components), data.stack);
        waitForRendering(ScreenTest.window.contentItem);
    }

    // Every route of the table opens with its parameters, and a missing parameter opens nothing.
    function test_everyRouteOpens() {
        openStack([]);
        const values = {
            "assessmentId": "1",
            "seriesId": "2",
            "index": 0,
            "exerciseId": "3",
            "reliefId": "4"
        };
        for (const route of routes.names()) {
            const parameters = {};
            for (const name of routes.parameters(route))
                parameters[name] = values[name];
            const page = ModuleNavigation.replace(route, parameters);
            verify(page !== null, route);
            compare(page.objectName, route);
            tryCompare(stack(), "busy", false);
        }
        ignoreWarning(/the route assessment needs its parameter assessmentId/);
        compare(ModuleNavigation.push("assessment", {}), null);
    }

    function test_popUntilTwiceClosesPagesOnce() {
        openStack(["assessments", "health-score", "prescriptions"]);
        ModuleNavigation.popUntil("assessments");
        ModuleNavigation.popUntil("assessments");
        tryCompare(ScreenTest, "stack", ["directory", "assessments"]);
        tryCompare(stack(), "busy", false);
        compare(ScreenTest.stack, ["directory", "assessments"]);
        // A route that is not on the stack changes nothing; the stack is never emptied.
        ModuleNavigation.popUntil("minis");
        ModuleNavigation.popUntil("directory");
        ModuleNavigation.popUntil("directory");
        tryCompare(stack(), "busy", false);
        compare(ScreenTest.stack, ["directory"]);
        compare(ScreenTest.closeRequests, 0);
    }

    function test_popTwo() {
        openStack(["assessments", "health-score"]);
        ModuleNavigation.popTwo();
        tryCompare(ScreenTest, "stack", ["directory"]);
        tryCompare(stack(), "busy", false);
        compare(ScreenTest.closeRequests, 0);
        // Two pages cannot be closed where there are fewer than three: the module is left instead.
        ModuleNavigation.push("assessments", {});
        tryCompare(ScreenTest, "stack", ["directory", "assessments"]);
        ModuleNavigation.popTwo();
        tryCompare(ScreenTest, "closeRequests", 1);
        compare(ScreenTest.stack, ["directory", "assessments"]);
    }

    // A double click on "Leave Anyway": the second click lands on the fading dialog and does nothing.
    function test_leaveAnywayTwiceClosesOnePage() {
        openStack(["assessments", "health-score"]);
        const dialog = openAlert(stack().currentItem);
        const leave = findChild(dialog.contentItem, "leaveButton");
        verify(leave);
        mouseClick(leave);
        mouseClick(leave);
        tryCompare(ModuleNavigation, "openDialogs", 0);
        tryCompare(stack(), "busy", false);
        compare(ScreenTest.stack, ["directory", "assessments"]);
    }

    // A dialog closes as soon as its page starts to leave, not once the page is gone.
    function test_pageRemovalClosesItsDialogs() {
        openStack(["assessments"]);
        const under = openAlert(stack().get(0, StackView.DontLoad));
        const top = openAlert(stack().currentItem);
        compare(ModuleNavigation.openDialogs, 2);
        ModuleNavigation.pop();
        verify(top.closing, "the popped page's dialog is still open");
        verify(!under.closing);
        tryCompare(ModuleNavigation, "openDialogs", 1);
        compare(ModuleNavigation.topDialog(), under);
        under.close();
        tryCompare(ModuleNavigation, "openDialogs", 0);
    }

    function test_frameRebuildClosesEveryDialog() {
        openStack(["assessments"]);
        openAlert(stack().currentItem);
        openAlert(stack().get(0, StackView.DontLoad));
        compare(ModuleNavigation.openDialogs, 2);
        start("prescriptions");
        tryCompare(ScreenTest, "stack", ["prescriptions"]);
        tryCompare(ModuleNavigation, "openDialogs", 0);
        compare(ScreenTest.find("plyxDialog"), null);
    }

    // Closing the module with dialogs open (the cleanup closes it) takes them away without an error.
    function test_dialogsOpenWhenTheModuleCloses() {
        openStack(["assessments"]);
        openAlert(stack().currentItem);
        const sheet = PlyxDialog.showBottomSheet(stack().get(0, StackView.DontLoad), alertContent);
        tryCompare(sheet, "opened", true);
        compare(ModuleNavigation.openDialogs, 2);
        ScreenTest.closeModule();
        compare(ModuleNavigation.openDialogs, 0);
    }

    // The full-screen dialog and the bottom sheet exist only while open: their content goes with them.
    function test_dialogsAreMadeWhenOpenedAndDestroyedWhenClosed_data() {
        return [{
                "tag": "full-screen dialog",
                "kind": "fullScreen",
                "name": "fullScreenDialog"
            }, {
                "tag": "bottom sheet",
                "kind": "bottomSheet",
                "name": "bottomSheet"
            }];
    }

    function test_dialogsAreMadeWhenOpenedAndDestroyedWhenClosed(data) {
        openStack([]);
        compare(ScreenTest.find(data.name), null);
        const page = stack().currentItem;
        const dialog = data.kind === "fullScreen" ? PlyxDialog.showFullScreen(page, alertContent) : PlyxDialog.showBottomSheet(page, alertContent);
        tryCompare(dialog, "opened", true);
        const content = findChild(dialog.contentItem, "leaveButton");
        verify(content);
        compare(ScreenTest.find(data.name), dialog);
        let gone = false;
        content.Component.destruction.connect(function () {
                gone = true;
            });
        dialog.close();
        tryVerify(function () {
                return gone;
            });
        compare(ModuleNavigation.openDialogs, 0);
        compare(ScreenTest.find(data.name), null);
    }

    // Leaving happens once: a double click on the close button hands the counters over and asks to close once;
    // the next configuration message makes the module enterable again.
    function test_closeButtonTwiceLeavesOnce() {
        openStack([]);
        const close = ScreenTest.find("closeSdkButton");
        verify(close);
        mouseClick(close);
        mouseClick(close);
        tryCompare(ScreenTest, "closeRequests", 1);
        tryCompare(ScreenTest.hostResults, "length", 1);
        ModuleNavigation.popOrLeave();
        // The message reaches the module after anything the taps and the back left to do, and its reply after
        // that.
        start("no-such-page");
        compare(ScreenTest.closeRequests, 1);
        compare(ScreenTest.hostResults.length, 1);
        mouseClick(close);
        tryCompare(ScreenTest, "closeRequests", 2);
        tryCompare(ScreenTest.hostResults, "length", 2);
    }

    function test_backGesture_data() {
        return [{
                "tag": "Escape",
                "key": Qt.Key_Escape
            }, {
                "tag": "Back key",
                "key": Qt.Key_Back
            }, {
                "tag": "mouse back button",
                "key": 0
            }];
    }

    // The back gesture closes a dialog first, then goes back one page, and on the first page leaves.
    function test_backGesture(data) {
        function back() {
            if (data.key)
                ScreenTest.pressKey(data.key);
            else
                mouseClick(stack().currentItem, 5, 200, Qt.BackButton);
        }
        openStack(["assessments"]);
        const dialog = openAlert(stack().currentItem);
        back();
        tryCompare(ModuleNavigation, "openDialogs", 0);
        compare(ScreenTest.stack, ["directory", "assessments"]);
        back();
        tryCompare(ScreenTest, "stack", ["directory"]);
        tryCompare(stack(), "busy", false);
        compare(ScreenTest.closeRequests, 0);
        back();
        tryCompare(ScreenTest, "closeRequests", 1);
        compare(ScreenTest.stack, ["directory"]);
    }

    // A page with its own back action gets the gesture instead of the navigator.
    function test_backGestureGoesToThePageThatHandlesIt() {
        openStack(["assessments"]);
        const page = stack().currentItem;
        let requests = 0;
        page.handlesBack = true;
        page.backRequested.connect(function () {
                ++requests;
            });
        ScreenTest.pressKey(Qt.Key_Escape);
        compare(requests, 1);
        compare(ScreenTest.stack, ["directory", "assessments"]);
    }

    // A count-down on a page that is popped stops when the pop begins, not when the page is destroyed.
    function test_leavingPageStopsItsTimers() {
        openStack([]);
        const page = stack().push(countDownPage, {
                "routeName": "count-down"
            });
        tryCompare(stack(), "busy", false);
        verify(page.active);
        let destroyedAt = 0;
        let fired = 0;
        const interval = page.countDown.interval;
        page.Component.destruction.connect(function () {
                destroyedAt = Date.now();
            });
        page.countDown.triggered.connect(function () {
                ++fired;
            });
        page.countDown.start();
        const poppedAt = Date.now();
        ModuleNavigation.pop();
        verify(page.leaving);
        verify(!page.active);
        tryVerify(function () {
                return destroyedAt > 0;
            });
        // The exit transition outlasted the count-down, so a timer left running would have fired.
        verify(destroyedAt - poppedAt > interval, "the exit transition was too short to tell");
        compare(fired, 0);
    }
}
