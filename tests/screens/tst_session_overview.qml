import QtQuick
import QtTest
import Plyx.Components
import Plyx.Testing

// The session overview against the fixture backend: what it shows of workouts of every shape, "Get
// Started", the exercise dialog, and a new workout id while it is open.
TestCase {
    id: testCase
    name: "SessionOverview"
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

    function text(name: string): string {
        return ScreenTest.find(name).text;
    }

    function cardLabel(card: string): string {
        return ScreenTest.find(card + "Label").label;
    }

    function started(): list<var> {
        return ScreenTest.events().filter(e => e.name === "workout_started");
    }

    // Starts the module on the workout of template `id` (its "workout_duration" replaced by `duration` when
    // given) and waits for its overview.
    function openOverview(id: int, duration) {
        ScreenTest.openModule();
        if (duration !== undefined) {
            const path = "/api/v1/workout_templates/" + id + "/generate_workout";
            const answer = JSON.parse(ScreenTest.sendToBackend("GET", path + "?user_id=demo-user", undefined).body);
            answer.result.workout_template_body.workout_duration = duration;
            ScreenTest.setFault({
                    "method": "GET",
                    "path": path,
                    "status": 200,
                    "body": JSON.stringify(answer),
                    "content_type": "application/json"
                });
        }
        configure("workout", {
                "workoutId": id
            });
        tryVerify(() => ScreenTest.pendingDelays() === 1, 5000, "the wait did not start");
        ScreenTest.waitOutDelays(2000);
        tryCompare(ScreenTest, "stack", ["quorix-session-overview"], 5000);
        tryVerify(() => ScreenTest.find("sessionName").text !== "", 5000);
        navigatorIdle();
    }

    // [block name, [exercise names]] of every block section, in order, each line brought into view first.
    function blocks(): list<var> {
        const view = ScreenTest.find("sessionDetailsScroller");
        const shown = [];
        for (let i = 0; i < view.count; ++i) {
            tryVerify(() => {
                    view.positionViewAtIndex(i, ListView.Contain);
                    view.forceLayout();
                    return view.itemAtIndex(i) !== null;
                }, 5000, "line " + i + " was not built in view");
            const line = view.itemAtIndex(i);
            if (line.kind === "block")
                shown.push([findChild(line, "sessionBlockName" + line.blockIndex).text, []]);
            else if (line.kind === "exercise")
                shown[shown.length - 1][1].push(findChild(line, "sessionExercise" + line.blockIndex + "_" + line.position).title);
        }
        view.positionViewAtBeginning();
        return shown;
    }

    function test_workouts_data() {
        return [{
                "tag": "warm-up twice, then main",
                "id": 31,
                "area": "Full Body",
                "name": "Quick Two Rounds",
                "duration": "1 minutes",
                "exercises": "3 exercises",
                "focus": "Mobility",
                "equipment": "Mat\nDumbbells",
                "blocks": [["Warm Up", ["Arm Circles", "Quick Squat"]], ["Main", ["Short Plank"]]]
            }, {
                "tag": "blocks of the same name",
                "id": 32,
                "area": "Full Body",
                "name": "Named Twice",
                "duration": "1 minutes",
                "exercises": "3 exercises",
                "focus": "Mobility",
                "equipment": "None",
                "blocks": [["A", ["Arm Circles"]], ["B", ["Quick Squat"]], ["A", ["Short Plank"]]]
            }, {
                "tag": "first block played no time",
                "id": 33,
                "area": "Full Body",
                "name": "Skipped Start",
                "duration": "1 minutes",
                "exercises": "3 exercises",
                "focus": "Mobility",
                "equipment": "None",
                "blocks": [["Skipped", ["Arm Circles", "Quick Squat"]], ["Main", ["Short Plank"]]]
            }, {
                "tag": "blocks without steps",
                "id": 34,
                "area": "Full Body",
                "name": "Empty Blocks",
                "duration": "1 minutes",
                "exercises": "0 exercises",
                "focus": "Mobility",
                "equipment": "None",
                "blocks": [["Warm Up", []], ["Main", []]]
            }, {
                "tag": "no blocks, lower-case area",
                "id": 35,
                "area": "Lower Body",
                "name": "Hip Mobility Flow",
                "duration": "20 minutes",
                "exercises": "0 exercises",
                "focus": "Mobility",
                "equipment": "None",
                "blocks": []
            }, {
                "tag": "negative duration",
                "id": 35,
                "workoutDuration": -5,
                "area": "Lower Body",
                "name": "Hip Mobility Flow",
                "duration": "0 minutes",
                "exercises": "0 exercises",
                "focus": "Mobility",
                "equipment": "None",
                "blocks": []
            }, {
                "tag": "duration beyond a day",
                "id": 35,
                "workoutDuration": 1440,
                "area": "Lower Body",
                "name": "Hip Mobility Flow",
                "duration": "1439 minutes",
                "exercises": "0 exercises",
                "focus": "Mobility",
                "equipment": "None",
                "blocks": []
            }];
    }

    // Body area and name in title case, the four cards (the duration within 0 to a day less a minute,
    // exercises counted once per block, whatever its repetitions; equipment one per line, "None" without any),
    // and every block with its exercises in order.
    function test_workouts(data) {
        openOverview(data.id, data.workoutDuration);
        compare(text("sessionAreaOfBody"), data.area);
        compare(text("sessionName"), data.name);
        compare(cardLabel("sessionDurationCard"), data.duration);
        compare(cardLabel("sessionExercisesCard"), data.exercises);
        compare(cardLabel("sessionFocusCard"), data.focus);
        compare(cardLabel("sessionEquipmentCard"), data.equipment);
        compare(blocks(), data.blocks);
    }

    // Two equipment lines make their card taller; its label stays inside the card, and the card inside its
    // half of the row.
    function test_cardsHoldTheirLabels() {
        openOverview(31);
        const card = ScreenTest.find("sessionEquipmentCard");
        const label = ScreenTest.find("sessionEquipmentCardLabel");
        const single = ScreenTest.find("sessionFocusCard");
        verify(card.height > single.height, card.height + " " + single.height);
        verify(label.y + label.height <= card.height - 12);
        compare(card.width, single.width);
        const window = ScreenTest.window.contentItem;
        verify(card.mapToItem(window, card.width, 0).x <= window.width - 32);
    }

    // "Get Started" counts one start (one "workout_started" event) and opens the player's route on top.
    // Before the workout is there it does not show, and a tap where it will be does nothing: only the tap
    // after the workout arrived counts.
    function test_getStarted() {
        ScreenTest.openModule();
        configure("directory", {
                "workoutId": 7
            });
        tryCompare(ScreenTest, "stack", ["directory"]);
        ModuleNavigation.push("quorix-session-overview", {});
        tryCompare(ScreenTest, "stack", ["directory", "quorix-session-overview"]);
        navigatorIdle();
        const getStarted = ScreenTest.find("getStartedButton");
        verify(!getStarted.visible, "Get Started shows over an overview without a workout");
        mouseClick(getStarted);
        compare(ScreenTest.stack, ["directory", "quorix-session-overview"]);
        tryVerify(() => ScreenTest.pendingDelays() === 1, 5000, "the wait did not start");
        ScreenTest.waitOutDelays(2000);
        // The lines come with the workout, and the button with them.
        tryVerify(() => ScreenTest.find("sessionName") !== null && ScreenTest.find("sessionName").text === "Lower Body Strength", 5000);
        verify(getStarted.visible, "no Get Started with the workout");
        mouseClick(getStarted);
        tryCompare(ScreenTest, "stack", ["directory", "quorix-session-overview", "workout-session-screen"]);
        tryVerify(() => started().length === 1, 5000, "no start event");
        compare(started()[0].user_id, "demo-user");
        navigatorIdle();
        ModuleNavigation.exitSDK();
        tryVerify(() => ScreenTest.hostResults.length === 1);
        compare(JSON.parse(ScreenTest.hostResults[0]).workoutsStarted, 1);
        compare(started().length, 1);
    }

    // The information button shows the exercise's name and its looping video in a box 250 high; closing the
    // dialog leaves the overview as it was.
    function test_exerciseDialog() {
        openOverview(31);
        mouseClick(findChild(ScreenTest.find("sessionExercise0_1"), "listItemExerciseInfo"));
        tryVerify(() => ScreenTest.find("exerciseDialogName") !== null, 5000, "no dialog");
        compare(text("exerciseDialogName"), "Quick Squat");
        const video = ScreenTest.find("exerciseDialogVideo");
        compare(video.height, 250);
        verify(video.videoUrl.endsWith("/squat.mp4"), video.videoUrl);
        tryCompare(ModuleNavigation, "openDialogs", 1);
        mouseClick(ScreenTest.find("dialogCloseButton"));
        tryCompare(ModuleNavigation, "openDialogs", 0);
        compare(ScreenTest.stack, ["quorix-session-overview"]);
        compare(text("sessionName"), "Quick Two Rounds");
    }

    // A new workout id while the overview is open: the same page keeps the previous workout with a count of 0
    // during the new wait, then shows the new workout.
    function test_newWorkoutWhileOpen() {
        openOverview(7);
        const page = ScreenTest.find("quorix-session-overview");
        compare(cardLabel("sessionExercisesCard"), "4 exercises");
        configure("workout", {
                "workoutId": 31
            });
        tryCompare(ScreenTest.find("sessionExercisesCardLabel"), "label", "0 exercises");
        compare(text("sessionName"), "Lower Body Strength");
        compare(blocks().length, 3);
        tryVerify(() => ScreenTest.pendingDelays() === 1, 5000, "the new wait did not start");
        ScreenTest.waitOutDelays(2000);
        // The new workout's lines replace the previous ones.
        tryVerify(() => ScreenTest.find("sessionName") !== null && ScreenTest.find("sessionName").text === "Quick Two Rounds", 5000);
        compare(cardLabel("sessionExercisesCard"), "3 exercises");
        compare(ScreenTest.find("quorix-session-overview"), page);
        compare(ScreenTest.stack, ["quorix-session-overview"]);
    }

    // A workout of 100 blocks of 10 exercises: only the lines in view are built, also at the end; the
    // information of an exercise far down, scrolled to, shows that exercise.
    function test_manyExercisesAreBuiltLazily() {
        ScreenTest.openModule();
        const path = "/api/v1/workout_templates/7/generate_workout";
        const answer = JSON.parse(ScreenTest.sendToBackend("GET", path + "?user_id=demo-user", undefined).body);
        const body = answer.result.workout_template_body;
        const block = body.workout_blocks[1];
        const blocks = [];
        for (let b = 0; b < 100; ++b) {
            const exercises = [];
            for (let e = 0; e < 10; ++e) {
                const exercise = JSON.parse(JSON.stringify(block.exercises[0]));
                exercise.exercise_data.name = "Exercise " + (10 * b + e);
                exercises.push(exercise);
            }
            blocks.push(Object.assign({}, block, {
                        "block_name": "Block " + b,
                        "exercises": exercises
                    }));
        }
        body.workout_blocks = blocks;
        ScreenTest.setFault({
                "method": "GET",
                "path": path,
                "status": 200,
                "body": JSON.stringify(answer),
                "content_type": "application/json"
            });
        configure("workout", {
                "workoutId": 7
            });
        tryVerify(() => ScreenTest.pendingDelays() === 1, 5000, "the wait did not start");
        ScreenTest.waitOutDelays(2000);
        tryCompare(ScreenTest, "stack", ["quorix-session-overview"], 5000);
        tryVerify(() => ScreenTest.find("sessionName") !== null && ScreenTest.find("sessionName").text !== "", 5000);
        navigatorIdle();
        compare(cardLabel("sessionExercisesCard"), "1000 exercises");
        const view = ScreenTest.find("sessionDetailsScroller");
        // The introduction, each block's name, exercises and end, and the end.
        compare(view.count, 1 + 100 * 12 + 1);
        const built = () => Array.from(view.contentItem.children).filter(item => item.kind !== undefined).length;
        verify(built() <= 20, built() + " lines built");
        // Block 97's fourth exercise: line 1 + 97 * 12 + 1 + 3.
        view.positionViewAtIndex(1 + 97 * 12 + 4, ListView.Contain);
        view.forceLayout();
        waitForRendering(ScreenTest.window.contentItem);
        verify(built() <= 20, built() + " lines built far down");
        const row = ScreenTest.find("sessionExercise97_3");
        verify(row, "exercise 97_3 was not built in view");
        compare(row.title, "Exercise 973");
        mouseClick(findChild(row, "listItemExerciseInfo"));
        tryVerify(() => ScreenTest.find("exerciseDialogName") !== null, 5000, "no dialog");
        compare(text("exerciseDialogName"), "Exercise 973");
    }
}
