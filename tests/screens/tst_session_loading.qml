import QtQuick
import QtTest
import Plyx.Components
import Plyx.Testing

// The session loading page against the fixture backend: the loader during the fixed wait, then the overview
// in its place; the request still sent when the page was left during the wait; the error view and its
// GO BACK, which leaves the module when the loading page is the first page.
TestCase {
    id: testCase
    name: "SessionLoading"
    when: windowShown

    function configure(startingPage: string, extra) {
        const reply = ScreenTest.configure(Object.assign({
                    "apiKey": ScreenTest.apiKey,
                    "apiBaseUrl": ScreenTest.baseUrl,
                    "userId": "demo-user",
                    "startingPage": startingPage
                }, extra || {}));
        verify(reply.ok, reply.code + " " + reply.message);
    }

    // Waits left by the pages of earlier tests (a build released during its wait still waits) end here;
    // their module is closed, so they send nothing.
    function init() {
        ScreenTest.waitOutDelays(60000);
        compare(ScreenTest.pendingDelays(), 0);
    }

    function cleanup() {
        ScreenTest.closeModule();
    }

    function navigatorIdle() {
        tryCompare(ScreenTest.find("navigator"), "busy", false);
    }

    // "path?query" of the workout requests so far.
    function workoutRequests(): list<string> {
        return ScreenTest.requests().filter(r => r.path.indexOf("generate_workout") >= 0).map(r => r.path + "?" + r.query);
    }

    // Opens the loading page for template `id`: as the first page ("workout"), or pushed over the directory
    // as a pre-generated tile does.
    function openLoading(id: int, pushed: bool) {
        ScreenTest.openModule();
        if (pushed) {
            configure("directory", {
                    "workoutId": id
                });
            tryCompare(ScreenTest, "stack", ["directory"]);
            ModuleNavigation.push("quorix-session-loading", {});
            tryCompare(ScreenTest, "stack", ["directory", "quorix-session-loading"]);
        } else {
            configure("workout", {
                    "workoutId": id
                });
            tryCompare(ScreenTest, "stack", ["quorix-session-loading"]);
        }
        tryVerify(() => ScreenTest.pendingDelays() === 1, 5000, "the wait did not start");
    }

    function test_loaderThenOverview_data() {
        return [{
                "tag": "first page",
                "pushed": false,
                "below": []
            }, {
                "tag": "pushed",
                "pushed": true,
                "below": ["directory"]
            }];
    }

    // The loader with its two texts for the whole wait and nothing asked meanwhile; then the one request and
    // the overview in the loader's place, so going back from it returns to the page below.
    function test_loaderThenOverview(data) {
        openLoading(7, data.pushed);
        verify(ScreenTest.find("sessionLoadingView") !== null);
        compare(ScreenTest.find("loadingTitle").visible, true);
        ScreenTest.waitOutDelays(1999);
        compare(ScreenTest.pendingDelays(), 1);
        compare(workoutRequests(), []);
        ScreenTest.waitOutDelays(1);
        tryCompare(ScreenTest, "stack", data.below.concat(["quorix-session-overview"]), 5000);
        compare(workoutRequests(), ["/api/v1/workout_templates/7/generate_workout?user_id=demo-user"]);
        tryCompare(ScreenTest.find("sessionName"), "text", "Lower Body Strength");
        navigatorIdle();
        if (!data.pushed)
            return;
        ModuleNavigation.back();
        tryCompare(ScreenTest, "stack", ["directory"]);
    }

    // Gone back during the wait: the request still goes out when the wait is over, and its answer changes
    // nothing on the stack.
    function test_poppingDuringTheWait() {
        openLoading(7, true);
        navigatorIdle();
        ModuleNavigation.back();
        tryCompare(ScreenTest, "stack", ["directory"]);
        navigatorIdle();
        ScreenTest.waitOutDelays(2000);
        tryVerify(() => workoutRequests().length === 1, 5000, "the request was not sent");
        compare(workoutRequests(), ["/api/v1/workout_templates/7/generate_workout?user_id=demo-user"]);
        // The backend answers in order: once this answer is in, the module's has been delivered too.
        compare(ScreenTest.sendToBackend("GET", "/api/v1/workout_templates/attributes", undefined).status, 200);
        navigatorIdle();
        compare(ScreenTest.stack, ["directory"]);
    }

    // The page gives way only while it is the current page: covered when the workout arrives, it waits until
    // it is on top again. Opened when the workout is there already, it gives way as soon as it has come in.
    function test_givesWayOnlyWhenCurrent() {
        openLoading(7, true);
        navigatorIdle();
        ModuleNavigation.push("directory", {});
        tryCompare(ScreenTest, "stack", ["directory", "quorix-session-loading", "directory"]);
        navigatorIdle();
        ScreenTest.waitOutDelays(2000);
        tryVerify(() => workoutRequests().length === 1, 5000, "the request was not sent");
        compare(ScreenTest.sendToBackend("GET", "/api/v1/workout_templates/attributes", undefined).status, 200);
        navigatorIdle();
        compare(ScreenTest.stack, ["directory", "quorix-session-loading", "directory"]);
        ModuleNavigation.back();
        tryCompare(ScreenTest, "stack", ["directory", "quorix-session-overview"]);
        navigatorIdle();
        ModuleNavigation.push("quorix-session-loading", {});
        tryCompare(ScreenTest, "stack", ["directory", "quorix-session-overview", "quorix-session-overview"]);
        navigatorIdle();
        compare(ScreenTest.stack, ["directory", "quorix-session-overview", "quorix-session-overview"]);
        compare(workoutRequests().length, 1);
    }

    function test_errorView_data() {
        return [{
                "tag": "no template, pushed",
                "id": 99,
                "pushed": true
            }, {
                "tag": "unreadable workout, pushed",
                "id": 36,
                "pushed": true,
                "warning": "unreadable answer: result\\.workout_template_body\\.workout_blocks\\[0\\]\\.exercises\\[0\\]\\.reps: required value is missing"
            }, {
                "tag": "no template, first page",
                "id": 99,
                "pushed": false
            }];
    }

    // A refused or unreadable workout shows the error view with its fixed text only. GO BACK goes back one
    // page, or, on the first page, leaves the module. A workout that cannot be read is a failed request, logged
    // once; "No template" is not.
    function test_errorView(data) {
        if (data.warning)
            ignoreWarning(new RegExp("^GET /api/v1/workout_templates/" + data.id + "/generate_workout failed after \\d+ ms: " + data.warning + "$"));
        openLoading(data.id, data.pushed);
        ScreenTest.waitOutDelays(2000);
        tryVerify(() => ScreenTest.find("sessionLoadingError") !== null, 5000, "no error view");
        compare(ScreenTest.find("sessionLoadingView"), null);
        compare(ScreenTest.find("sessionLoadingErrorText").text, "Workout not found with attributes selected");
        navigatorIdle();
        mouseClick(ScreenTest.find("sessionLoadingGoBack"));
        if (data.pushed) {
            tryCompare(ScreenTest, "stack", ["directory"]);
            compare(ScreenTest.closeRequests, 0);
        } else {
            tryCompare(ScreenTest, "closeRequests", 1);
            tryCompare(ScreenTest.hostResults, "length", 1);
            compare(ScreenTest.stack, ["quorix-session-loading"]);
        }
    }
}
