import QtQuick
import QtTest
import Plyx.Components
import Plyx.Testing

// A new API key, or a new base URL, for the same user, through the host channel, at each moment where the
// user has work under way, against what the backends received. The key-only message comes from a host that
// has refreshed its key, which the backend has replaced; the address-only message moves to a second backend
// with the same data and key. Neither ends anything: the pages keep what they show, the players play on,
// and the next request goes out with the new key, to the new address; nothing more goes to the old one.
TestCase {
    id: testCase
    name: "NewKeysForTheSameUser"
    when: windowShown

    readonly property string user: "keys-user"
    readonly property string rotatedKey: "screen-test-rotated-key"
    readonly property string fromAttributes: "/api/v1/workout_templates/generate_workout_from_attributes"
    // The builder's answers below as the generated workout's query carries them.
    readonly property string answersQuery: "duration=10&area_of_body=lower++BODY&modality=Strength&user_id=keys-user&available_equipment%5B1%5D=1"

    // Where the first backend's API log stood when the message was sent.
    property int firstBefore: 0

    function init(): void {
        ScreenTest.openModule();
        // Waits left by the pages of earlier tests end here; their module is closed, so they send nothing.
        ScreenTest.waitOutDelays(60000);
        compare(ScreenTest.pendingDelays(), 0);
    }

    function cleanup(): void {
        ScreenTest.clearFaults();
        ScreenTest.closeModule();
    }

    function configure(startingPage: string, extra: var, apiKey: string, baseUrl: string): void {
        const reply = ScreenTest.configure(Object.assign({
                    "apiKey": apiKey,
                    "apiBaseUrl": baseUrl,
                    "userId": testCase.user,
                    "startingPage": startingPage
                }, extra || {}));
        verify(reply.ok, reply.code + " " + reply.message);
    }

    function navigatorIdle(): void {
        tryCompare(ScreenTest.find("navigator"), "busy", false);
    }

    function apiRequests(requests: var): var {
        return requests.filter(r => r.path.startsWith("/api/"));
    }

    // The same configuration again with only the key, or only the base URL, changed.
    function sendNewKeys(kind: string, startingPage: string, extra: var): void {
        testCase.firstBefore = apiRequests(ScreenTest.requests()).length;
        if (kind === "key") {
            ScreenTest.setBackendKey(testCase.rotatedKey);
            configure(startingPage, extra, testCase.rotatedKey, ScreenTest.baseUrl);
        } else {
            ScreenTest.setOtherBackendKey(ScreenTest.apiKey);
            configure(startingPage, extra, ScreenTest.apiKey, ScreenTest.otherBaseUrl);
        }
    }

    // The API requests that the backend of the new configuration received since the message.
    function sentSince(kind: string): var {
        if (kind === "key")
            return apiRequests(ScreenTest.requests()).slice(testCase.firstBefore);
        return apiRequests(ScreenTest.otherRequests());
    }

    function eventsOf(kind: string): var {
        return (kind === "key" ? ScreenTest.events() : ScreenTest.otherEvents());
    }

    // Once no request is under way: every API request since the message went out with the new key, to the
    // new address, for this user; the old address received none (the old key would have been refused).
    function checkTheNextRequests(kind: string): void {
        tryVerify(() => ScreenTest.requestsInFlight() === 0, 10000, "requests still under way");
        for (const r of sentSince(kind)) {
            const what = r.method + " " + r.path + "?" + r.query;
            verify(r.authorization_ok, "not the new key: " + what);
            for (const u of r.query.split("&").filter(p => p.startsWith("user_id=")))
                compare(u, "user_id=" + testCase.user, what);
        }
        if (kind === "address")
            compare(apiRequests(ScreenTest.requests()).length, testCase.firstBefore, "the old address received " + JSON.stringify(apiRequests(ScreenTest.requests()).slice(testCase.firstBefore)));
    }

    // The session builder with one answer chosen in each question.
    function openBuilderWithAnswers(): var {
        configure("session-builder", {}, ScreenTest.apiKey, ScreenTest.baseUrl);
        tryVerify(() => ScreenTest.find("sessionBuilderInput") !== null, 15000, "the questions never showed");
        navigatorIdle();
        waitForRendering(ScreenTest.window.contentItem);
        const tiles = [];
        for (const [question, answer] of [[0, 1], [1, 1], [2, 2], [3, 0]]) {
            const tile = ScreenTest.find("list-questions-0").tileAt(question);
            verify(tile, "no tile " + question);
            mouseClick(findChild(tile, "header"));
            verify(tile.isExpanded, "tile " + question + " did not open");
            const area = findChild(tile, "contentArea");
            tryVerify(() => area.height === area.children[0].height, 2000);
            const button = ScreenTest.find("answer-" + question + "-" + answer);
            verify(button, "no answer " + answer + " of question " + question);
            mouseClick(button);
            tiles.push(tile);
        }
        const chosen = tiles.map(t => findChild(t, "answersSelected").text);
        compare(chosen, ["10 min", "Mat", "lower  BODY", "Strength"]);
        verify(ScreenTest.find("buildSessionButton").enabled);
        return {
            "tiles": tiles,
            "chosen": chosen
        };
    }

    // "BUILD SESSION", then, after the wait, the generated workout asked for by the answers, and its overview.
    function buildAndCheckTheRequest(kind: string, pressed: bool): void {
        if (!pressed) {
            mouseClick(ScreenTest.find("buildSessionButton"));
            tryCompare(ScreenTest, "stack", ["session-builder", "quorix-session-loading"]);
        }
        ScreenTest.waitOutDelays(2000);
        tryVerify(() => sentSince(kind).some(r => r.path === testCase.fromAttributes), 10000, "no workout asked for after the message");
        compare(sentSince(kind).filter(r => r.path === testCase.fromAttributes).map(r => r.query), [testCase.answersQuery]);
        tryCompare(ScreenTest, "stack", ["session-builder", "quorix-session-overview"], 5000);
    }

    function openOverview(): void {
        configure("workout", {
                "workoutId": 31
            }, ScreenTest.apiKey, ScreenTest.baseUrl);
        tryVerify(() => ScreenTest.pendingDelays() === 1, 5000, "the wait did not start");
        ScreenTest.waitOutDelays(2000);
        tryCompare(ScreenTest, "stack", ["quorix-session-overview"], 5000);
        tryVerify(() => ScreenTest.find("sessionName") !== null && ScreenTest.find("sessionName").text !== "", 5000);
        navigatorIdle();
    }

    function chooseAnAnswer(): void {
        configure("assessment", {
                "assessmentId": 15
            }, ScreenTest.apiKey, ScreenTest.baseUrl);
        tryVerify(() => ScreenTest.find("assessmentContent") !== null, 15000);
        tryVerify(() => ScreenTest.find("choice0") !== null, 5000);
        navigatorIdle();
        mouseClick(ScreenTest.find("choice0"));
        tryVerify(confirmShown, 5000, "no button after the answer");
    }

    function confirmShown(): bool {
        const button = ScreenTest.find("confirmButton");
        return button !== null && button.visible;
    }

    function posts(requests: var): var {
        return requests.filter(r => r.method === "POST" && r.path === "/api/v1/assessment_values");
    }

    function submittedEvents(): var {
        return ScreenTest.events().concat(ScreenTest.otherEvents()).filter(e => e.name === "assessment_submitted");
    }

    // The completion dialog's "All Done" hands the counters over.
    function leaveWithTheCounters(): var {
        const allDone = ScreenTest.find("allDoneButton");
        verify(allDone, "no All Done button");
        waitForRendering(allDone);
        mouseClick(allDone);
        tryCompare(ScreenTest.hostResults, "length", 1);
        return JSON.parse(ScreenTest.hostResults[0]);
    }

    function test_aNewKeyOrAddressEndsNothing_data(): var {
        const moments = ["the builder's answers", "the wait after BUILD SESSION", "the workout player's phase count-down", "the prescription player's count-down", "the session overview", "a chosen answer", "a submission held by the backend"];
        const rows = [];
        for (const moment of moments) {
            for (const kind of ["key", "address"])
                rows.push({
                        "tag": moment + ", new " + kind,
                        "moment": moment,
                        "kind": kind
                    });
        }
        return rows;
    }

    function test_aNewKeyOrAddressEndsNothing(row: var): void {
        const kind = row.kind;
        switch (row.moment) {
        case "the builder's answers":
            {
                // The answers stay chosen, the questions are not asked for again, and BUILD SESSION sends them.
                const builder = openBuilderWithAnswers();
                sendNewKeys(kind, "session-builder", {});
                compare(builder.tiles.map(t => findChild(t, "answersSelected").text), builder.chosen);
                verify(ScreenTest.find("buildSessionButton").enabled, "the answers were dropped");
                tryVerify(() => ScreenTest.requestsInFlight() === 0, 10000, "requests still under way");
                compare(sentSince(kind).map(r => r.path), [], "the questions were asked for again");
                buildAndCheckTheRequest(kind, false);
                break;
            }
        case "the wait after BUILD SESSION":
            {
                // The wait goes on, and the request it ends with carries the answers.
                openBuilderWithAnswers();
                mouseClick(ScreenTest.find("buildSessionButton"));
                tryCompare(ScreenTest, "stack", ["session-builder", "quorix-session-loading"]);
                compare(ScreenTest.pendingDelays(), 1);
                sendNewKeys(kind, "session-builder", {});
                compare(ScreenTest.pendingDelays(), 1, "the wait started again");
                buildAndCheckTheRequest(kind, true);
                break;
            }
        case "the workout player's phase count-down":
            {
                openOverview();
                mouseClick(ScreenTest.find("getStartedButton"));
                tryCompare(ScreenTest, "stack", ["quorix-session-overview", "workout-session-screen"]);
                navigatorIdle();
                const page = ScreenTest.find("workout-session-screen");
                compare(page.shownKind, "showPhase");
                const screen = page.screen;
                ScreenTest.advanceClock(2000);
                compare(findChild(screen, "sessionCountDown").text, "0:04");
                sendNewKeys(kind, "workout", {
                        "workoutId": 31
                    });
                compare(ScreenTest.find("goBackButton"), null, "the session ended");
                compare(page.screen, screen, "the phase screen was made again");
                compare(findChild(screen, "sessionCountDown").text, "0:04");
                ScreenTest.advanceClock(1000);
                compare(findChild(screen, "sessionCountDown").text, "0:03");
                ScreenTest.advanceClock(3000);
                compare(page.shownKind, "comingUp");
                compare(ScreenTest.stack, ["quorix-session-overview", "workout-session-screen"]);
                break;
            }
        case "the prescription player's count-down":
            {
                // A minute long, so that no cue falls in the seconds the test plays.
                ScreenTest.setFault({
                        "method": "GET",
                        "path": "/api/v1/partner_exercises/101",
                        "body": "{\"result\": {\"id\": 101, \"name\": \"Glute bridge\", \"is_bilateral\": false, \"recommended_duration\": 60, \"exercise_video\": \"" + ScreenTest.baseUrl + "/media/bridge.mp4\", \"exercise_audio_name\": \"" + ScreenTest.baseUrl + "/media/cue_name.mp3\", \"exercise_audio_cue\": \"" + ScreenTest.baseUrl + "/media/cue_tip.mp3\", \"exercise_cues\": []}}"
                    });
                configure("prescriptions", {}, ScreenTest.apiKey, ScreenTest.baseUrl);
                tryVerify(() => ScreenTest.find("prescriptionsContentList") !== null, 15000);
                navigatorIdle();
                verify(ModuleNavigation.push("prescription", {
                            "index": "0",
                            "exerciseId": "101"
                        }) !== null);
                tryVerify(() => ScreenTest.find("prescriptionContent") !== null, 5000, "the player did not load");
                const content = ScreenTest.find("prescriptionContent");
                tryVerify(() => content.playerModel.started, 10000, "the player did not start");
                ScreenTest.advanceClock(5000);
                compare(ScreenTest.find("countDownText").text, "0:55");
                const controllers = ScreenTest.activeVideoControllers();
                const audioFrom = ScreenTest.audioLog.length;
                sendNewKeys(kind, "prescriptions", {});
                compare(ScreenTest.find("prescriptionContent"), content, "the player was made again");
                verify(content.playerModel.started);
                compare(ScreenTest.find("countDownText").text, "0:55", "the count-down started again");
                ScreenTest.advanceClock(1000);
                compare(ScreenTest.find("countDownText").text, "0:54");
                compare(ScreenTest.activeVideoControllers(), controllers, "the video was made again");
                compare(ScreenTest.clipsLoadedSince(audioFrom), [], "a clip was loaded again");
                break;
            }
        case "the session overview":
            {
                openOverview();
                const name = ScreenTest.find("sessionName").text;
                sendNewKeys(kind, "workout", {
                        "workoutId": 31
                    });
                compare(ScreenTest.pendingDelays(), 0, "the workout is loaded again");
                compare(ScreenTest.find("sessionName").text, name);
                verify(ScreenTest.find("getStartedButton").visible);
                checkTheNextRequests(kind);
                compare(sentSince(kind).filter(r => r.path.indexOf("generate_workout") >= 0), []);
                compare(ScreenTest.find("sessionName").text, name);
                break;
            }
        case "a chosen answer":
            {
                // The answer and Confirm stay; Confirm sends the answer to the new backend, under the new key.
                chooseAnAnswer();
                const content = ScreenTest.find("assessmentContent");
                sendNewKeys(kind, "assessment", {
                        "assessmentId": 15
                    });
                compare(ScreenTest.find("assessmentContent"), content, "the assessment was loaded again");
                verify(confirmShown(), "the answer was dropped");
                mouseClick(ScreenTest.find("confirmButton"));
                tryVerify(() => ScreenTest.find("assessmentCompleteDialog") !== null, 5000, "no completion dialog");
                const sent = posts(sentSince(kind));
                compare(sent.length, 1);
                compare(sent[0].body[0].user_id, testCase.user);
                compare(sentSince(kind).filter(r => r.path === "/api/v1/assessments/15"), [], "the assessment was asked for again");
                break;
            }
        case "a submission held by the backend":
            {
                // The answer was sent before the message and is answered after it: the submission completes, its
                // dialog opens, and it counts once, with one event, posted under the new keys.
                chooseAnAnswer();
                ScreenTest.setFault({
                        "method": "POST",
                        "path": "/api/v1/assessment_values",
                        "delay_ms": 1500
                    });
                mouseClick(ScreenTest.find("confirmButton"));
                tryVerify(() => posts(ScreenTest.requests()).length === 1, 5000, "the answer was not sent");
                verify(ScreenTest.find("assessmentCompleteDialog") === null, "the answer came before the message");
                sendNewKeys(kind, "assessment", {
                        "assessmentId": 15
                    });
                tryVerify(() => ScreenTest.find("assessmentCompleteDialog") !== null, 5000, "no completion dialog");
                tryVerify(() => eventsOf(kind).some(e => e.name === "assessment_submitted"), 5000, "no event under the new keys");
                compare(leaveWithTheCounters().assessmentsSubmitted, 1);
                compare(submittedEvents().map(e => e.user_id), [testCase.user]);
                compare(posts(ScreenTest.requests().concat(ScreenTest.otherRequests())).length, 1);
                break;
            }
        default:
            fail("no moment " + row.moment);
        }
        checkTheNextRequests(kind);
    }
}
