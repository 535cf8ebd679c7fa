import QtQuick
import QtTest
import Plyx.Components
import Plyx.Testing

// The workout player's page from the overview's "Get Started", against the fixture backend with the driven
// clock and the fake audio backend: the phase and coming-up screens with their texts, count-downs and clips,
// the back rules, the leave confirmation, the application going to the background, the end with its rows
// and its close, and a workout that gives no step.
// Fixture workouts: 31 is "Warm Up" x2 {Arm Circles, Quick Squat} + "Main" {Short Plank}; 32 is blocks
// A {Arm Circles}, B {Quick Squat}, A {Short Plank}; 34 has blocks without exercises; 35 has no blocks.
TestCase {
    id: testCase
    name: "SessionPlayer"
    when: windowShown

    function configure(startingPage: string, extra) {
        const reply = ScreenTest.configure(Object.assign({
                    "apiKey": ScreenTest.apiKey,
                    "apiBaseUrl": ScreenTest.baseUrl,
                    "userId": "player-user",
                    "startingPage": startingPage
                }, extra || {}));
        verify(reply.ok, reply.code + " " + reply.message);
    }

    // Waits left by the pages of earlier tests end here; their module is closed, so they send nothing.
    function init() {
        ScreenTest.waitOutDelays(60000);
        compare(ScreenTest.pendingDelays(), 0);
    }

    function cleanup() {
        ScreenTest.setApplicationState(Qt.ApplicationActive);
        ScreenTest.closeModule();
    }

    function navigatorIdle() {
        tryCompare(ScreenTest.find("navigator"), "busy", false);
    }

    // Opens the overview of workout `id` (pushed over the directory, or as the first page) and starts the
    // player from it; returns the route names under the player.
    function openPlayer(id: int, pushed: bool, extra, prepare): list<string> {
        ScreenTest.openModule();
        if (prepare)
            prepare();
        configure(pushed ? "directory" : "workout", Object.assign({
                    "workoutId": id
                }, extra || {}));
        if (pushed) {
            tryCompare(ScreenTest, "stack", ["directory"]);
            ModuleNavigation.push("quorix-session-overview", {});
        }
        tryVerify(() => ScreenTest.pendingDelays() === 1, 5000, "the wait did not start");
        ScreenTest.waitOutDelays(2000);
        const below = (pushed ? ["directory"] : []).concat(["quorix-session-overview"]);
        tryCompare(ScreenTest, "stack", below, 5000);
        tryVerify(() => ScreenTest.find("sessionName") !== null && ScreenTest.find("sessionName").text !== "", 5000);
        navigatorIdle();
        mouseClick(ScreenTest.find("getStartedButton"));
        tryCompare(ScreenTest, "stack", below.concat(["workout-session-screen"]));
        navigatorIdle();
        return below;
    }

    function page(): var {
        return ScreenTest.find("workout-session-screen");
    }

    function kind(): string {
        return page().shownKind;
    }

    function shown(): var {
        return page().screen;
    }

    // An item of the screen shown; the exercise screen shows its content once it has looked its video up.
    function inScreen(name: string): var {
        tryVerify(() => findChild(shown(), name) !== null, 5000, "no " + name + " on the " + kind() + " screen");
        return findChild(shown(), name);
    }

    function textOf(name: string): string {
        return inScreen(name).text;
    }

    function tap(name: string): void {
        const item = inScreen(name);
        verify(item.visible, name + " is hidden");
        mouseClick(item);
    }

    // The next control of the screen shown.
    function next(): void {
        tap(kind() === "showExercise" ? "nextButton" : "sessionNextButton");
    }

    function nextTimes(count: int): void {
        for (let i = 0; i < count; ++i)
            next();
    }

    // The audio log without the numbers of the players: a replaced screen's player lives on for one pass of
    // the event loop, and while two live the log numbers their lines.
    function completions(): list<var> {
        return ScreenTest.events().filter(e => e.name === "workout_completed");
    }

    // Without a tap: the phase screen counts down from 0:06 with the welcome clip and gives way to the
    // coming-up screen at 0, which counts from 0:06 again, silently, with the next exercise's video filling its
    // 300 by 300 card, and opens the exercise at 0.
    function test_countDownsWithoutATap() {
        openPlayer(31, true);
        compare(kind(), "showPhase");
        compare(textOf("sessionScreenLabel"), "STARTING IN");
        compare(textOf("phaseNumber"), "Phase 1 / 2");
        compare(textOf("phaseName"), "Warm Up");
        compare(ScreenTest.clipsLoadedSince(0), ["audio-welcome.mp3"]);
        compare(ScreenTest.audioActions()[ScreenTest.audioActions().length - 1], "play");
        const phase = shown();
        for (let s = 6; s >= 1; --s) {
            compare(textOf("sessionCountDown"), "0:0" + s);
            compare(kind(), "showPhase");
            ScreenTest.advanceClock(1000);
        }
        compare(kind(), "comingUp");
        verify(phase.released, "the phase screen was not released");
        compare(ScreenTest.clipsLoadedSince(0), ["audio-welcome.mp3", "-"], "the welcome clip stops with its screen");
        const silentFrom = ScreenTest.audioActions().length;
        compare(textOf("sessionScreenLabel"), "GET READY");
        compare(textOf("comingUpTitle"), "Next Exercise");
        compare(textOf("comingUpName"), "Arm Circles");
        const box = inScreen("comingUpVideoBox");
        const video = inScreen("comingUpVideo");
        compare([box.width, box.height], [300, 300]);
        compare([video.width, video.height], [300, 300]);
        const corner = video.mapToItem(box, 0, 0);
        compare([corner.x, corner.y], [0, 0]);
        verify(video.videoUrl.endsWith("/stretch.mp4"), video.videoUrl);
        for (let s = 6; s >= 1; --s) {
            compare(textOf("sessionCountDown"), "0:0" + s);
            ScreenTest.advanceClock(1000);
        }
        compare(kind(), "showExercise");
        compare(ScreenTest.audioActions().length, silentFrom, "the coming-up screen played something");
        compare(textOf("exerciseName"), "Arm Circles");
    }

    // The whole of workout 31 by its next controls: a phase for each block name, "GET READY" before the first
    // step and "TAKE A REST" before every later one, also the first of a new block; then the end, counted once.
    function test_walkThroughASession() {
        openPlayer(31, true);
        const seen = [];
        for (let moves = 0; kind() !== "sessionComplete" && moves < 20; ++moves) {
            if (kind() === "showPhase")
                seen.push(["phase", textOf("phaseNumber"), textOf("phaseName")]);
            else if (kind() === "comingUp")
                seen.push(["comingUp", textOf("comingUpName"), textOf("sessionScreenLabel")]);
            else
                seen.push(["exercise", textOf("exerciseName"), inScreen("exerciseMoveLabel").label]);
            next();
        }
        compare(seen, [["phase", "Phase 1 / 2", "Warm Up"], ["comingUp", "Arm Circles", "GET READY"], ["exercise", "Arm Circles", "Move 1 of 5"], ["comingUp", "Quick Squat", "TAKE A REST"], ["exercise", "Quick Squat", "Move 2 of 5"], ["comingUp", "Arm Circles", "TAKE A REST"], ["exercise", "Arm Circles", "Move 3 of 5"], ["comingUp", "Quick Squat", "TAKE A REST"], ["exercise", "Quick Squat", "Move 4 of 5"], ["phase", "Phase 2 / 2", "Main"], ["comingUp", "Short Plank", "TAKE A REST"], ["exercise", "Short Plank", "Last move"]]);
        compare(kind(), "sessionComplete");
        tryVerify(() => completions().length === 1, 5000, "the completion was not posted");
        compare(completions()[0].user_id, "player-user");
    }

    function test_backRules_data() {
        return [{
                "tag": "phase of the first block closes the player",
                "id": 31,
                "nexts": 0,
                "before": ["showPhase", "Phase 1 / 2"],
                "after": "closed"
            }, {
                "tag": "coming-up of step 1 shows the phase again",
                "id": 31,
                "nexts": 1,
                "before": ["comingUp", "Arm Circles"],
                "after": ["showPhase", "Phase 1 / 2"]
            }, {
                "tag": "later coming-up shows the previous exercise",
                "id": 31,
                "nexts": 3,
                "before": ["comingUp", "Quick Squat"],
                "after": ["showExercise", "Arm Circles", "Move 1 of 5", "WARM UP"]
            }, {
                "tag": "phase of block 2 shows the last step of block 1",
                "id": 31,
                "nexts": 9,
                "before": ["showPhase", "Phase 2 / 2"],
                "after": ["showExercise", "Quick Squat", "Move 4 of 5", "WARM UP"]
            }, {
                "tag": "A, B, A: the third block reads 1 and still steps back",
                "id": 32,
                "nexts": 6,
                "before": ["showPhase", "Phase 1 / 3"],
                "after": ["showExercise", "Quick Squat", "Move 2 of 3", "B"]
            }];
    }

    function test_backRules(data) {
        const below = openPlayer(data.id, true);
        nextTimes(data.nexts);
        compare(kind(), data.before[0]);
        compare(textOf(data.before[0] === "showPhase" ? "phaseNumber" : "comingUpName"), data.before[1]);
        ScreenTest.advanceClock(2000);
        const from = ScreenTest.audioActions().length;
        tap("sessionBackButton");
        if (data.after === "closed") {
            tryCompare(ScreenTest, "stack", below);
            return;
        }
        compare(ScreenTest.stack, below.concat(["workout-session-screen"]));
        compare(kind(), data.after[0]);
        if (data.after[0] === "showPhase") {
            // A fresh count-down, and the welcome clip again on the new screen's own player.
            compare(textOf("phaseNumber"), data.after[1]);
            compare(textOf("sessionCountDown"), "0:06");
            compare(ScreenTest.clipsLoadedSince(from), ["audio-welcome.mp3"]);
            ScreenTest.advanceClock(6000);
            compare(kind(), "comingUp");
        } else {
            compare(textOf("exerciseName"), data.after[1]);
            compare(inScreen("exerciseMoveLabel").label, data.after[2]);
            compare(textOf("exerciseBlockName"), data.after[3]);
        }
    }

    // A replaced screen lets its count-down, its clip and its lifecycle registration go at once; what it asks
    // for in the pass of the event loop it still lives in is not heard. One exercise after another is a new
    // screen too.
    function test_replacedScreenIsSilent() {
        openPlayer(31, true);
        ScreenTest.advanceClock(2000);
        const phase = shown();
        const clip = findChild(phase, "phaseClip");
        verify(clip.playing);
        next();
        compare(kind(), "comingUp");
        const serial = page().shownSerial;
        verify(phase.released);
        verify(clip.released);
        verify(!clip.playing);
        compare(ScreenTest.audioActions()[ScreenTest.audioActions().length - 1], "load -");
        phase.nextRequested();
        phase.backRequested();
        compare(kind(), "comingUp");
        compare(page().shownSerial, serial);
        // The released count-down never ends: only the coming-up screen's own moves the player, at its 6 s.
        ScreenTest.advanceClock(5000);
        compare(kind(), "comingUp");
        ScreenTest.advanceClock(1000);
        compare(kind(), "showExercise");
        nextTimes(2);
        compare(textOf("exerciseName"), "Quick Squat");
        const second = shown();
        const secondModel = inScreen("workoutExerciseContent").exerciseModel;
        const previousSerial = page().shownSerial;
        mouseDoubleClickSequence(inScreen("previousButton"));
        // In the same pass of the event loop: the replaced screen still lives, and acts on nothing.
        verify(shown() !== second, "the previous step kept the screen");
        verify(second.released);
        const serialBefore = page().shownSerial;
        verify(serialBefore > previousSerial);
        secondModel.next();
        second.goBack();
        compare(page().shownSerial, serialBefore, "the replaced screen moved the player");
        compare(textOf("exerciseName"), "Arm Circles");
        compare(ModuleNavigation.openDialogs, 0, "a replaced screen opened the leave confirmation");
    }

    // Stay closes the confirmation and keeps the exercise; a double click on "Leave Anyway" closes the player
    // once, back to the overview, and nothing is counted as completed.
    function test_leaveConfirmation() {
        const below = openPlayer(31, true);
        nextTimes(2);
        compare(kind(), "showExercise");
        const exercise = shown();
        tap("exerciseBackButton");
        tryVerify(() => ScreenTest.find("exerciseLeaveDialog") !== null, 3000, "no confirmation");
        compare(ScreenTest.find("exerciseLeaveDialog").title, "Leave without finishing?");
        compare(ScreenTest.find("exerciseLeaveDialog").message, "If you leave now, this session won't be saved.");
        mouseClick(ScreenTest.find("stayButton"));
        tryCompare(ModuleNavigation, "openDialogs", 0);
        compare(shown(), exercise);
        compare(ScreenTest.stack, below.concat(["workout-session-screen"]));
        tap("exerciseBackButton");
        tryVerify(() => ScreenTest.find("leaveButton") !== null, 3000, "no confirmation");
        mouseDoubleClickSequence(ScreenTest.find("leaveButton"));
        tryCompare(ScreenTest, "stack", below);
        navigatorIdle();
        compare(ScreenTest.stack, below);
        compare(ModuleNavigation.openDialogs, 0);
        compare(completions().length, 0);

        // The player's state went with the page: opening it again starts at the first block's phase.
        mouseClick(ScreenTest.find("getStartedButton"));
        tryCompare(ScreenTest, "stack", below.concat(["workout-session-screen"]));
        navigatorIdle();
        compare(kind(), "showPhase");
        compare(textOf("phaseNumber"), "Phase 1 / 2");
        next();
        compare(textOf("comingUpName"), "Arm Circles");
        compare(textOf("sessionScreenLabel"), "GET READY");
    }

    // A player opened while the previous one is still in its exit transition starts at the beginning: the
    // leaving page lets go of the player's state as it starts to leave, not when it is destroyed.
    function test_reopenedWhileTheOldPageLeaves() {
        const below = openPlayer(31, true);
        nextTimes(2);
        compare(kind(), "showExercise");
        const old = page();
        ModuleNavigation.pop();
        verify(old.leaving);
        verify(ScreenTest.runQueuedWork());
        verify(old !== null && old.leaving, "the old page is gone already; the test shows nothing");
        const reopened = ModuleNavigation.push("workout-session-screen", {});
        verify(reopened !== null && reopened !== old);
        compare(reopened.shownKind, "showPhase");
        compare(findChild(reopened.screen, "phaseNumber").text, "Phase 1 / 2");
        tryCompare(ScreenTest, "stack", below.concat(["workout-session-screen"]));
    }

    // The platform's back gesture does what the shown screen's back button does: the leave confirmation on
    // the exercise (a second gesture closes it), the previous step on a later coming-up screen, and closing
    // the player on the first phase.
    function test_backGesture() {
        const below = openPlayer(31, true);
        nextTimes(2);
        compare(kind(), "showExercise");
        ScreenTest.pressKey(Qt.Key_Escape);
        tryVerify(() => ScreenTest.find("exerciseLeaveDialog") !== null, 3000, "no confirmation");
        ScreenTest.pressKey(Qt.Key_Escape);
        tryCompare(ModuleNavigation, "openDialogs", 0);
        compare(kind(), "showExercise");
        next();
        compare(kind(), "comingUp");
        ScreenTest.pressKey(Qt.Key_Escape);
        compare(kind(), "showExercise");
        compare(textOf("exerciseName"), "Arm Circles");
        ScreenTest.pressKey(Qt.Key_Escape);
        tryVerify(() => ScreenTest.find("leaveButton") !== null, 3000, "no confirmation");
        mouseClick(ScreenTest.find("leaveButton"));
        tryCompare(ScreenTest, "stack", below);
        navigatorIdle();
        mouseClick(ScreenTest.find("getStartedButton"));
        tryCompare(ScreenTest, "stack", below.concat(["workout-session-screen"]));
        navigatorIdle();
        ScreenTest.pressKey(Qt.Key_Escape);
        tryCompare(ScreenTest, "stack", below);
    }

    // In the background the welcome clip stops and the count-down runs on; coming back plays nothing again.
    function test_backgroundStopsOnlyTheClip() {
        openPlayer(31, true);
        ScreenTest.advanceClock(1000);
        const clip = findChild(shown(), "phaseClip");
        verify(clip.playing);
        ScreenTest.setApplicationState(Qt.ApplicationHidden);
        compare(ScreenTest.audioActions()[ScreenTest.audioActions().length - 1], "pause");
        verify(!clip.playing);
        const from = ScreenTest.audioActions().length;
        ScreenTest.setApplicationState(Qt.ApplicationActive);
        compare(ScreenTest.audioActions().length, from, "coming back touched the audio");
        compare(textOf("sessionCountDown"), "0:05");
        ScreenTest.advanceClock(5000);
        compare(kind(), "comingUp");
    }

    function test_complete_data() {
        return [{
                "tag": "over the directory",
                "pushed": true
            }, {
                "tag": "overview as the first page",
                "pushed": false
            }];
    }

    // The end shows the workout's name, "Complete" and its four rows (the steps counted with repetitions),
    // plays the completion clip once, and its close (double-clicked) removes the player and the overview
    // together; with the overview as the first page it leaves the module instead. The clip stops either way.
    function test_complete(data) {
        const below = openPlayer(31, data.pushed);
        nextTimes(12);
        compare(kind(), "sessionComplete");
        compare(textOf("completeWorkoutName"), "Quick Two Rounds");
        compare(textOf("completeTitle"), "Complete");
        const rows = [];
        for (let i = 0; i < 4; ++i) {
            const row = inScreen("completeRow" + i);
            rows.push([row.asset, findChild(row, "cardListTileTitle").text, findChild(row, "cardListTileValue").text]);
        }
        compare(rows, [["assets/clock_icon.svg", "Time", "1 min"], ["assets/stat_icon.svg", "Exercises", "5"], ["assets/icon_body.svg", "Body Area", "Full Body"], ["assets/type_icon.svg", "Focus", "Mobility"]]);
        const from = ScreenTest.audioActions().indexOf("load audio-complete.mp3");
        verify(from >= 0, "no completion clip: " + ScreenTest.audioActions());
        compare(ScreenTest.audioActions()[from + 1], "play");
        const clip = findChild(shown(), "completeClip");
        verify(clip.playing);
        tryVerify(() => completions().length === 1, 5000, "the completion was not posted");
        // The background does not stop the completion clip.
        const hiddenFrom = ScreenTest.audioActions().length;
        ScreenTest.setApplicationState(Qt.ApplicationHidden);
        verify(clip.playing);
        compare(ScreenTest.audioActions().slice(hiddenFrom).filter(line => line === "pause"), [], "the background paused a clip");
        ScreenTest.setApplicationState(Qt.ApplicationActive);
        // The screens replaced on the way go, and their players with them, before the close is heard.
        verify(ScreenTest.runQueuedWork());
        const closeFrom = ScreenTest.audioActions().length;
        mouseDoubleClickSequence(inScreen("completeCloseButton"));
        verify(!clip.playing, "the clip outlived the close");
        compare(ScreenTest.clipsLoadedSince(closeFrom), ["-"]);
        if (data.pushed) {
            tryCompare(ScreenTest, "stack", ["directory"]);
            navigatorIdle();
            compare(ScreenTest.hostResults, []);
        } else {
            tryVerify(() => ScreenTest.hostResults.length === 1, 5000, "the module was not left");
            const counters = JSON.parse(ScreenTest.hostResults[0]);
            compare([counters.workoutsStarted, counters.workoutsCompleted], [1, 1]);
            compare(ScreenTest.stack, below.concat(["workout-session-screen"]));
        }
        compare(completions().length, 1);
    }

    function test_themeColours_data() {
        return [{
                "tag": "not set",
                "colors": {},
                "background": "#f9f7f4",
                "countDown": "session",
                "card": "#ffffff"
            }, {
                "tag": "set",
                "colors": {
                    "session_workout_background": "#102030",
                    "session_workout_countdown": "#405060",
                    "sessions_items_background": "#708090"
                },
                "background": "#102030",
                "countDown": "#405060",
                "card": "#708090"
            }];
    }

    // The session background paints the screens and their footers (beige when not set), the count-down has
    // its own colour (the session colour when not set), and the end's name card its items colour (white).
    function test_themeColours(data) {
        openPlayer(31, true, {
                "theme": {
                    "colors": data.colors
                }
            });
        const countDown = data.countDown === "session" ? Theme.session : data.countDown;
        verify(Qt.colorEqual(inScreen("sessionScreenBackground").color, data.background));
        verify(Qt.colorEqual(inScreen("sessionScreenFooter").color, data.background));
        verify(Qt.colorEqual(inScreen("sessionCountDown").color, countDown), String(inScreen("sessionCountDown").color));
        next();
        verify(Qt.colorEqual(inScreen("sessionScreenBackground").color, data.background));
        verify(Qt.colorEqual(inScreen("sessionCountDown").color, countDown));
        nextTimes(11);
        compare(kind(), "sessionComplete");
        verify(Qt.colorEqual(inScreen("sessionScreenBackground").color, data.background));
        verify(Qt.colorEqual(inScreen("sessionScreenFooter").color, data.background));
        verify(Qt.colorEqual(findChild(inScreen("completeCard"), "cardShadow").color, data.card));
    }

    function test_namesInTitleCase_data() {
        return [{
                "tag": "20 minutes",
                "duration": 20,
                "shown": "20 min"
            }, {
                "tag": "a negative duration",
                "duration": -5,
                "shown": "0 min"
            }];
    }

    // Names as the backend sends them are shown in title case: the block's on its phase, the workout's on
    // the end, with the declared duration (within 0 to a day less a minute).
    function test_namesInTitleCase(data) {
        const path = "/api/v1/workout_templates/31/generate_workout";
        openPlayer(31, true, {}, () => {
                const answer = ScreenTest.sendToBackend("GET", path + "?user_id=player-user", undefined);
                compare(answer.status, 200);
                const body = JSON.parse(answer.body);
                const template = body.result.workout_template_body;
                template.workout_name = "full   BODY flow";
                template.workout_duration = data.duration;
                template.workout_blocks[0].block_name = "upper   BODY";
                for (const exercise of template.workout_blocks[0].exercises)
                    exercise.block_name = "upper   BODY";
                ScreenTest.setFault({
                        "method": "GET",
                        "path": path,
                        "body": JSON.stringify(body)
                    });
            });
        compare(textOf("phaseName"), "Upper Body");
        nextTimes(12);
        compare(kind(), "sessionComplete");
        compare(textOf("completeWorkoutName"), "Full Body Flow");
        compare(findChild(inScreen("completeRow0"), "cardListTileValue").text, data.shown);
    }

    function test_nothingToPlay_data() {
        return [{
                "tag": "blocks without exercises",
                "id": 34
            }, {
                "tag": "no blocks",
                "id": 35
            }];
    }

    // A workout that gives no step shows the error page; its GO BACK returns to the overview and nothing is
    // counted as completed.
    function test_nothingToPlay(data) {
        const below = openPlayer(data.id, true);
        compare(kind(), "error");
        verify(findChild(shown(), "goBackButton") !== null);
        compare(ScreenTest.audioActions(), []);
        ScreenTest.advanceClock(10000);
        compare(kind(), "error");
        mouseClick(findChild(shown(), "goBackButton"));
        tryCompare(ScreenTest, "stack", below);
        compare(completions().length, 0);
    }
}
