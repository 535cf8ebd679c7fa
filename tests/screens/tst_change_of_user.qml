import QtQuick
import QtTest
import Plyx.Components
import Plyx.Testing

// A change of user while a page is open, through the host channel, against what two fixture backends
// received: user A on the first backend, then user B, with another key, on the second. Every page that can
// stay open across the message is opened under A; once B's message is accepted, A's backend receives
// nothing more, B's receives every request of the page again with B's key and B's id, and no answer of A's
// is ever sent under B's id.
TestCase {
    id: testCase
    name: "ChangeOfUser"
    when: windowShown

    readonly property string userA: "user-a"
    readonly property string userB: "user-b"

    function init(): void {
        ScreenTest.openModule();
        // Waits left by the pages of earlier tests end here; their module is closed, so they send nothing.
        ScreenTest.waitOutDelays(60000);
        compare(ScreenTest.pendingDelays(), 0);
    }

    function cleanup(): void {
        ScreenTest.closeModule();
    }

    function configureA(startingPage: string, extra: var): void {
        const reply = ScreenTest.configure(Object.assign({
                    "apiKey": ScreenTest.apiKey,
                    "apiBaseUrl": ScreenTest.baseUrl,
                    "userId": testCase.userA,
                    "startingPage": startingPage
                }, extra || {}));
        verify(reply.ok, reply.code + " " + reply.message);
    }

    function configureB(startingPage: string, extra: var): void {
        const reply = ScreenTest.configure(Object.assign({
                    "apiKey": ScreenTest.otherApiKey,
                    "apiBaseUrl": ScreenTest.otherBaseUrl,
                    "userId": testCase.userB,
                    "startingPage": startingPage
                }, extra || {}));
        verify(reply.ok, reply.code + " " + reply.message);
    }

    function navigatorIdle(): void {
        tryCompare(ScreenTest.find("navigator"), "busy", false);
    }

    // Until every request of either client has been answered and what its answer queued has run without
    // sending another: by then the module has done all it would do.
    function settle(): void {
        verify(ScreenTest.requestsEnded(), "requests still under way");
    }

    function apiPaths(requests: var): var {
        const paths = [];
        for (const r of requests) {
            if (r.path.startsWith("/api/") && paths.indexOf(r.method + " " + r.path) < 0)
                paths.push(r.method + " " + r.path);
        }
        return paths;
    }

    // Every request of B's backend carries B's key, and B's id wherever it carries a user id (pictures and
    // videos are fetched without the key, as the backend's data gives their addresses).
    function checkAllB(): void {
        for (const r of ScreenTest.otherRequests().filter(r => r.path.startsWith("/api/"))) {
            const what = r.method + " " + r.path + "?" + r.query;
            verify(r.authorization_ok, "not B's key: " + what);
            const users = r.query.split("&").filter(p => p.startsWith("user_id="));
            for (const u of users)
                compare(u, "user_id=" + testCase.userB, what);
            const body = JSON.stringify(r.body || "");
            verify(body.indexOf(testCase.userA) < 0, "A's id in the body of " + what);
        }
    }

    function apiRequests(requests: var): var {
        return requests.filter(r => r.path.startsWith("/api/"));
    }

    // Sends B's configuration with the page of `route` open under A, and checks both backends: A's API
    // receives nothing after the message (a video that A's page still plays may still be streamed from
    // where A's data said); B receives the page's requests again; the page stays on top.
    function changeUser(startingPage: string, route: string, extraB: var): void {
        settle();
        const aBefore = apiRequests(ScreenTest.requests()).length;
        const pageRequests = apiPaths(ScreenTest.requests()).filter(p => p.indexOf("/events") < 0);
        const stack = ScreenTest.stack;
        compare(stack[stack.length - 1], route);
        configureB(startingPage, extraB);
        ScreenTest.waitOutDelays(2000);
        tryVerify(() => {
                const sent = apiPaths(ScreenTest.otherRequests());
                return pageRequests.every(p => sent.indexOf(p) >= 0);
            }, 10000, "B's backend never received " + JSON.stringify(pageRequests) + "; it received " + JSON.stringify(apiPaths(ScreenTest.otherRequests())));
        settle();
        compare(ScreenTest.stack, stack, "the page did not stay");
        compare(apiRequests(ScreenTest.requests()).length, aBefore, "A's backend received " + JSON.stringify(apiRequests(ScreenTest.requests()).slice(aBefore)));
        checkAllB();
    }

    function test_aPageReloadsForTheNewUser_data(): var {
        return [{
                "tag": "assessments list",
                "start": "assessments",
                "route": "assessments",
                "shown": "assessmentsContentList"
            }, {
                "tag": "one assessment",
                "start": "assessments",
                "route": "assessment",
                "push": {
                    "assessmentId": "15"
                },
                "shown": "assessmentContent"
            }, {
                "tag": "prescriptions list",
                "start": "prescriptions",
                "route": "prescriptions",
                "shown": "prescriptionsContentList"
            }, {
                "tag": "prescription player",
                "start": "prescriptions",
                "route": "prescription",
                "push": {
                    "index": "0",
                    "exerciseId": "101"
                },
                "shown": "prescriptionScreen"
            }, {
                "tag": "health score",
                "start": "movement-health-dashboard",
                "route": "health-score",
                "push": {},
                "shown": "healthScoreContent"
            }, {
                "tag": "relief flow",
                "start": "relief",
                "extra": {
                    "reliefId": 4
                },
                "route": "relief-flow",
                "push": {
                    "reliefId": "4"
                },
                "shown": "assessmentContent"
            }, {
                "tag": "minis",
                "start": "minis",
                "route": "minis",
                "shown": "workoutPregeneratedContent"
            }, {
                "tag": "session builder",
                "start": "session-builder",
                "route": "session-builder",
                "shown": "sessionBuilderInput"
            }];
    }

    function test_aPageReloadsForTheNewUser(row: var): void {
        configureA(row.start, row.extra);
        if (row.push !== undefined) {
            tryVerify(() => ScreenTest.stack.length === 1 && ScreenTest.stack[0] === row.start, 5000);
            navigatorIdle();
            verify(ModuleNavigation.push(row.route, row.push) !== null, "not pushed: " + row.route);
        }
        tryVerify(() => ScreenTest.stack[ScreenTest.stack.length - 1] === row.route, 5000);
        tryVerify(() => ScreenTest.find(row.shown) !== null, 15000, row.shown + " never showed for A");
        navigatorIdle();
        verify(ScreenTest.requests().length > 0, "the page asked A's backend for nothing");
        changeUser(row.start, row.route, row.extra);
        tryVerify(() => ScreenTest.find(row.shown) !== null, 15000, row.shown + " never showed for B");
    }

    function confirmShown(): bool {
        const button = ScreenTest.find("confirmButton");
        return button !== null && button.visible;
    }

    // An answer chosen by A on one assessment is gone once B takes over: the button goes, and what B then
    // answers is posted to B's backend under B's id alone.
    function test_anAnswerOnOneAssessmentIsNotSentForTheNextUser(): void {
        configureA("assessment", {
                "assessmentId": 15
            });
        tryVerify(() => ScreenTest.find("assessmentContent") !== null, 15000);
        tryVerify(() => ScreenTest.find("choice0") !== null, 5000);
        mouseClick(ScreenTest.find("choice0"));
        tryVerify(confirmShown, 5000, "no button after A's answer");
        changeUser("assessment", "assessment", {
                "assessmentId": 15
            });
        tryVerify(() => ScreenTest.find("choice1") !== null, 15000);
        verify(!confirmShown(), "A's answer is still chosen for B");
        mouseClick(ScreenTest.find("choice1"));
        tryVerify(confirmShown, 5000);
        mouseClick(ScreenTest.find("confirmButton"));
        tryVerify(() => ScreenTest.otherRequests().some(r => r.method === "POST" && r.path === "/api/v1/assessment_values"), 5000);
        const posts = ScreenTest.otherRequests().filter(r => r.method === "POST" && r.path === "/api/v1/assessment_values");
        compare(posts.length, 1);
        compare(posts[0].body[0].user_id, testCase.userB);
        verify(ScreenTest.requests().every(r => r.method !== "POST"), "A's backend received a post");
        checkAllB();
    }

    // The series page's floating confirm button, or null while there is none.
    function seriesConfirm(page: Item): Item {
        const slot = findChild(findChild(page, "seriesInput"), "confirmSlot");
        return slot.item && slot.item.objectName === "confirmBox" ? findChild(slot.item, "confirmButton") as Item : null;
    }

    function seriesInput(page: Item): Item {
        return findChild(page, "seriesInput").input;
    }

    // Chooses answer tile `index` of the series' multiple-choice question.
    function chooseInSeries(page: Item, index: int): void {
        let tile = null;
        tryVerify(() => {
                tile = findChild(seriesInput(page), "choice" + index);
                return tile !== null;
            }, 5000, "no answer tiles");
        mouseClick(tile);
        tryVerify(() => seriesConfirm(page) !== null, 5000, "no button after the answer");
    }

    // Moves the series' video slider to `seconds`, once its video gives it its length.
    function slideInSeries(page: Item, seconds: int): void {
        let slider = null;
        tryVerify(() => {
                slider = findChild(seriesInput(page), "videoSlider");
                const video = findChild(seriesInput(page), "sliderVideo");
                return slider !== null && slider.visible && slider.max >= seconds && video.height > 0;
            }, 20000, "the video slider did not come");
        const scroller = findChild(findChild(page, "seriesInput"), "inputScroller");
        const track = findChild(slider, "slider");
        tryVerify(() => {
                scroller.contentY = scroller.originY + Math.max(0, scroller.contentHeight - scroller.height);
                const top = track.mapToItem(null, 0, 0).y;
                return top >= 0 && top + track.height <= ScreenTest.window.height;
            }, 5000, "the slider is not in the window");
        const y = track.height / 2;
        const startX = track.leftPadding + track.visualPosition * track.availableWidth;
        const x = track.leftPadding + (seconds - track.from) / (track.to - track.from) * track.availableWidth;
        mousePress(track, startX, y);
        mouseMove(track, (startX + x) / 2, y);
        mouseMove(track, x, y);
        mouseRelease(track, x, y);
        tryVerify(() => seriesConfirm(page) !== null, 5000, "no button after the answer");
    }

    // A series answered in part by A starts afresh for B at its first question, with nothing chosen: what B
    // then answers, question by question to the end of the series, is posted to B's backend under B's id
    // with B's answers alone (series 1: 10 Multiple Choice, 11 Video-Slider).
    function test_aSeriesAnsweredInPartStartsAfreshForTheNextUser(): void {
        configureA("assessments");
        tryVerify(() => ScreenTest.find("assessmentsContentList") !== null, 15000);
        navigatorIdle();
        const page = ModuleNavigation.push("assessment-series", {
                "seriesId": "1"
            }) as Item;
        verify(page !== null);
        navigatorIdle();
        chooseInSeries(page, 0);
        mouseClick(seriesConfirm(page));
        tryCompare(findChild(page, "questionCounter"), "text", "QUESTION 2/2");
        changeUser("assessments", "assessment-series");
        tryCompare(findChild(page, "questionCounter"), "text", "QUESTION 1/2");
        tryVerify(() => findChild(seriesInput(page), "choice0") !== null, 5000);
        compare(seriesConfirm(page), null, "A's answer is still chosen for B");
        chooseInSeries(page, 1);
        mouseClick(seriesConfirm(page));
        tryCompare(findChild(page, "questionCounter"), "text", "QUESTION 2/2");
        slideInSeries(page, 2);
        compare(seriesConfirm(page).text, "Complete");
        mouseClick(seriesConfirm(page));
        tryVerify(() => ScreenTest.find("assessmentSeriesCompleteDialog") !== null, 10000, "no completion dialog");
        const posted = ScreenTest.otherRequests().filter(r => r.method === "POST" && r.path === "/api/v1/assessment_values");
        compare(posted.length, 1);
        verify(posted[0].authorization_ok, "not B's key");
        compare(posted[0].body, [{
                    "user_id": testCase.userB,
                    "assessment_values": {
                        "10": "3",
                        "11": "2"
                    }
                }]);
        verify(ScreenTest.requests().every(r => r.method !== "POST" || r.path !== "/api/v1/assessment_values"), "A's backend received a post");
        checkAllB();
    }

    // The overview stays open when B's message keeps the starting page: A's workout goes at once, and with
    // it "Get Started", since there is nothing to start; B's backend is asked for the workout under B's id,
    // and the overview then shows it with its button.
    function test_theOverviewShowsOnlyTheNewUsersWorkout(): void {
        configureA("workout", {
                "workoutId": 31
            });
        ScreenTest.waitOutDelays(2000);
        tryCompare(ScreenTest, "stack", ["quorix-session-overview"], 5000);
        tryVerify(() => ScreenTest.find("sessionName").text !== "", 5000);
        navigatorIdle();
        settle();
        configureB("workout", {
                "workoutId": 31
            });
        const name = ScreenTest.find("sessionName");
        verify(name === null || name.text === "", "A's workout still shows for B");
        const getStarted = ScreenTest.find("getStartedButton");
        verify(!getStarted.visible, "Get Started shows over the empty overview");
        compare(ScreenTest.stack, ["quorix-session-overview"]);
        ScreenTest.waitOutDelays(2000);
        tryVerify(() => ScreenTest.find("sessionName") !== null && ScreenTest.find("sessionName").text !== "", 5000);
        verify(getStarted.visible, "no Get Started with B's workout");
        compare(apiPaths(ScreenTest.otherRequests()), ["GET /api/v1/workout_templates/31/generate_workout"]);
        checkAllB();
    }

    // The overview open under A, then B's message for the "workout" page of a workout that does not exist:
    // B sees the loading page and then the error of that workout, never A's workout, and B's backend alone
    // is asked for it, under B's id.
    function test_anotherStartingPageNeverShowsThePreviousWorkout(): void {
        configureA("minis");
        tryVerify(() => ScreenTest.find("workoutPregeneratedContent") !== null, 15000);
        navigatorIdle();
        ScreenTest.find("minis").openWorkout("7");
        ScreenTest.waitOutDelays(2000);
        tryCompare(ScreenTest, "stack", ["minis", "quorix-session-overview"], 5000);
        navigatorIdle();
        settle();
        const aBefore = apiRequests(ScreenTest.requests()).length;
        const stacks = [];
        const record = () => stacks.push(ScreenTest.stack.join(" > "));
        ScreenTest.stackChanged.connect(record);
        configureB("workout", {
                "workoutId": 99
            });
        tryCompare(ScreenTest, "stack", ["quorix-session-loading"], 5000);
        tryVerify(() => ScreenTest.find("sessionLoadingView") !== null, 5000, "no loader for B");
        ScreenTest.waitOutDelays(2000);
        tryVerify(() => ScreenTest.find("sessionLoadingError") !== null, 5000, "B's workout did not fail");
        settle();
        ScreenTest.stackChanged.disconnect(record);
        verify(stacks.every(s => s.indexOf("quorix-session-overview") < 0), "an overview showed for B: " + JSON.stringify(stacks));
        compare(apiRequests(ScreenTest.requests()).length, aBefore, "A's backend was asked after the message");
        verify(apiPaths(ScreenTest.otherRequests()).indexOf("GET /api/v1/workout_templates/99/generate_workout") >= 0);
        verify(apiPaths(ScreenTest.otherRequests()).every(p => p.indexOf("generate_workout") < 0 || p.indexOf("/99/") >= 0), "B's backend was asked for another workout");
        checkAllB();
    }

    // The player open under A: B's message ends the session, whose workout was A's; the player shows the
    // error page, nothing is counted for B, and "GO BACK" leads to the overview of B's workout.
    function test_thePlayerEndsWithThePreviousUser(): void {
        configureA("workout", {
                "workoutId": 31
            });
        ScreenTest.waitOutDelays(2000);
        tryCompare(ScreenTest, "stack", ["quorix-session-overview"], 5000);
        tryVerify(() => ScreenTest.find("sessionName").text !== "", 5000);
        navigatorIdle();
        mouseClick(ScreenTest.find("getStartedButton"));
        tryCompare(ScreenTest, "stack", ["quorix-session-overview", "workout-session-screen"], 5000);
        navigatorIdle();
        settle();
        configureB("workout", {
                "workoutId": 31
            });
        tryVerify(() => ScreenTest.find("goBackButton") !== null, 5000, "the player still plays A's workout");
        ScreenTest.waitOutDelays(2000);
        mouseClick(ScreenTest.find("goBackButton"));
        tryCompare(ScreenTest, "stack", ["quorix-session-overview"], 5000);
        tryVerify(() => ScreenTest.find("sessionName") !== null && ScreenTest.find("sessionName").text !== "", 5000);
        settle();
        compare(ScreenTest.otherEvents().length, 0, "something was counted for B");
        compare(apiPaths(ScreenTest.otherRequests()), ["GET /api/v1/workout_templates/31/generate_workout"]);
        checkAllB();
    }

    function test_aFailedFetchStillBringsItsUser_data(): var {
        return [{
                "tag": "500",
                "fault": {
                    "status": 500
                },
                "warning": /^GET \/api\/v1\/sdk_configuration failed after \d+ ms: status 500$/
            }, {
                "tag": "503",
                "fault": {
                    "status": 503,
                    "body": "{\"error_message\":\"maintenance\"}"
                },
                "warning": /^GET \/api\/v1\/sdk_configuration failed after \d+ ms: status 503$/
            }, {
                "tag": "connection closed",
                "fault": {
                    "close_connection": true
                },
                "warning": /^GET \/api\/v1\/sdk_configuration failed after \d+ ms: Connection closed before the answer$/
            }];
    }

    // A's answer chosen, then B's message, whose settings are to come from B's backend, which fails: the host
    // is told nothing, the failure is logged once, and B's id, key and address apply all the same, so A's
    // answer goes and B's answer is posted to B's backend under B's id and key. A's backend receives nothing
    // more.
    function test_aFailedFetchStillBringsItsUser(row: var): void {
        configureA("assessment", {
                "assessmentId": 15
            });
        tryVerify(() => ScreenTest.find("assessmentContent") !== null, 15000);
        tryVerify(() => ScreenTest.find("choice0") !== null, 5000);
        mouseClick(ScreenTest.find("choice0"));
        tryVerify(confirmShown, 5000);
        tryVerify(() => ScreenTest.requestsInFlight() === 0, 10000, "A's requests still under way");
        const aBefore = apiRequests(ScreenTest.requests()).length;
        ScreenTest.setOtherFault(Object.assign({
                    "method": "GET",
                    "path": "/api/v1/sdk_configuration"
                }, row.fault));
        ignoreWarning(row.warning);
        const reply = ScreenTest.configure({
                "apiKey": ScreenTest.otherApiKey,
                "apiBaseUrl": ScreenTest.otherBaseUrl,
                "userId": testCase.userB,
                "fetchConfiguration": true
            });
        verify(reply.ok, reply.code + " " + reply.message);
        compare(ScreenTest.stack, ["assessment"]);
        // B's assessment, from B's backend, with nothing chosen.
        tryVerify(() => ScreenTest.otherRequests().some(r => r.path === "/api/v1/assessments/15"), 5000, "B's backend was not asked for the assessment");
        tryVerify(() => ScreenTest.find("choice1") !== null, 15000);
        verify(!confirmShown(), "A's answer is still chosen for B");
        mouseClick(ScreenTest.find("choice1"));
        tryVerify(confirmShown, 5000);
        mouseClick(ScreenTest.find("confirmButton"));
        tryVerify(() => ScreenTest.find("assessmentCompleteDialog") !== null, 5000, "no completion dialog");
        tryVerify(() => ScreenTest.otherEvents().some(e => e.name === "assessment_submitted"), 5000, "no event on B's backend");
        const posted = ScreenTest.otherRequests().filter(r => r.method === "POST" && r.path === "/api/v1/assessment_values");
        compare(posted.length, 1);
        compare(posted[0].body, [{
                    "user_id": testCase.userB,
                    "assessment_values": {
                        "15": "2"
                    }
                }]);
        compare(ScreenTest.otherEvents().map(e => e.name + " " + e.user_id), ["assessment_submitted " + testCase.userB]);
        tryVerify(() => ScreenTest.requestsInFlight() === 0, 10000, "requests still under way");
        compare(apiRequests(ScreenTest.requests()).length, aBefore, "A's backend received " + JSON.stringify(apiRequests(ScreenTest.requests()).slice(aBefore)));
        compare(ScreenTest.events(), []);
        checkAllB();
    }
}
