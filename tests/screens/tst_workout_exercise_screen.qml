import QtQuick
import QtTest
import Plyx.Components
import Plyx.Testing

// The workout player's exercise screen against the fixture backend, with the driven clock and the fake audio
// backend, in the player page, which makes a new screen for every exercise state. Workout 31 plays a (1 s),
// b (2 s), a, b, then c (3 s) alone in its block; a and b have videos of their own.
TestCase {
    id: testCase

    name: "WorkoutExerciseScreen"
    when: windowShown

    Component {
        id: cachedFileComponent

        CachedFileModel {
        }
    }

    Component {
        id: spyComponent

        SignalSpy {
        }
    }

    // The player page and its view model while a test runs.
    property var host: null
    // Where the audio log stood when the player reached the step: the phase screen before it has its clip.
    property int stepAudioFrom: 0

    // Workout 31 as the fixture sends it, with two instructions for each exercise and, when given,
    // `videoOf2` as the video of exercise 202.
    function serveWorkout(videoOf2: string): void {
        const path = "/api/v1/workout_templates/31/generate_workout";
        const reply = ScreenTest.sendToBackend("GET", path + "?user_id=exercise-user", undefined);
        compare(reply.status, 200, reply.body);
        const body = JSON.parse(reply.body);
        for (const block of body.result.workout_template_body.workout_blocks)
            for (const exercise of block.exercises) {
                exercise.exercise_data.exercise_cues = [{
                        "id": 1,
                        "exercise_id": exercise.exercise_id,
                        "label": "Keep your back straight",
                        "created_at": "2024-02-01T08:00:00.000Z",
                        "updated_at": "2024-02-01T08:00:00.000Z"
                    }, {
                        "id": 2,
                        "exercise_id": exercise.exercise_id,
                        "label": "Breathe out as you move",
                        "created_at": "2024-02-01T08:00:00.000Z",
                        "updated_at": "2024-02-01T08:00:00.000Z"
                    }];
                if (videoOf2 !== "" && exercise.exercise_id === 202)
                    exercise.exercise_data.exercise_video_url = videoOf2;
            }
        ScreenTest.setFault({
                "method": "GET",
                "path": path,
                "body": JSON.stringify(body)
            });
    }

    function init(): void {
        ScreenTest.waitOutDelays(60000);
        ScreenTest.openModule();
    }

    function cleanup(): void {
        testCase.host = null;
        ScreenTest.closeModule();
    }

    // Starts the module on the overview of workout 31 (see serveWorkout), opens the player over it and walks
    // it to the exercise of step `step`.
    function walkTo(step: int, videoOf2: string): void {
        serveWorkout(videoOf2);
        const reply = ScreenTest.configure({
                "apiKey": ScreenTest.apiKey,
                "apiBaseUrl": ScreenTest.baseUrl,
                "userId": "exercise-user",
                "startingPage": "workout",
                "workoutId": 31
            });
        verify(reply.ok, reply.code + " " + reply.message);
        tryVerify(() => ScreenTest.pendingDelays() === 1, 5000, "the loading wait did not start");
        ScreenTest.waitOutDelays(2000);
        tryCompare(ScreenTest, "stack", ["quorix-session-overview"], 5000);
        tryCompare(ScreenTest.find("navigator"), "busy", false);
        const page = ModuleNavigation.push("workout-session-screen", {});
        verify(page);
        tryCompare(ScreenTest, "stack", ["quorix-session-overview", "workout-session-screen"]);
        tryCompare(ScreenTest.find("navigator"), "busy", false);
        testCase.host = {
            "page": page,
            "session": findChild(page, "sessionExercisesViewModel")
        };
        const session = testCase.host.session;
        compare(session.kind, "showPhase");
        while (!(session.kind === "showExercise" && session.currentNumberExercise === step))
            verify(session.advance(session.serial), "the player did not move on");
        testCase.stepAudioFrom = audio().length;
    }

    // walkTo `step` with the fixture's videos; returns the content of that step's screen once its video,
    // count-down and clips have started.
    function openStep(step: int): Item {
        walkTo(step, "");
        return startedContent();
    }

    function startedContent(): Item {
        tryVerify(() => testCase.host.page.screen !== null && testCase.host.page.screen.content !== null, 5000, "no content");
        const content = testCase.host.page.screen.content;
        tryVerify(() => content.exerciseModel.started, 10000, "the step did not start");
        return content;
    }

    function tap(objectName: string): void {
        const item = ScreenTest.find(objectName);
        verify(item, "no " + objectName);
        verify(item.visible, objectName + " is hidden");
        mouseClick(item);
    }

    function countDownText(): string {
        return ScreenTest.find("countDownText").text;
    }

    // The audio log without the numbers of the players: a replaced screen's player lives on for one pass of
    // the event loop, and while two live the log numbers their lines.
    function audio(): list<string> {
        return ScreenTest.audioActions();
    }

    // The clips loaded since `from` in the audio log, as file names (unloading left out).
    function loadsSince(from: int): var {
        return ScreenTest.clipsLoadedSince(from).filter(clip => clip !== "-");
    }

    function lastAudio(): string {
        return audio()[audio().length - 1];
    }

    // The cached file of the fixture's video `name`, once the cache has it.
    function cachedFile(name: string): string {
        const lookup = createTemporaryObject(cachedFileComponent, testCase, {
                "address": ScreenTest.baseUrl + "/media/" + name
            });
        tryVerify(() => lookup.hasFile, 5000, "no cached file for " + name);
        return lookup.localFile;
    }

    function completions(): int {
        return ScreenTest.events().filter(e => e.name === "workout_completed").length;
    }

    function test_restart_play_pause_and_info(): void {
        const content = openStep(2);
        const model = content.exerciseModel;
        const video = model.videoController;
        compare(countDownText(), "0:03");
        verify(model.running);
        tryVerify(() => video.isPlaying);
        compare(loadsSince(testCase.stepAudioFrom)[0], "cue_name.mp3", "the name clip opens the playlist");

        // Play/pause: the count-down, the video and the clip stop together and go on from where they were.
        tap("playPauseButton");
        verify(!model.running);
        tryVerify(() => !video.isPlaying);
        compare(lastAudio(), "pause");
        ScreenTest.advanceClock(5000);
        compare(model.seconds, 3);
        tap("playPauseButton");
        verify(model.running);
        tryVerify(() => video.isPlaying);
        ScreenTest.advanceClock(1500);
        compare(countDownText(), "0:01");

        // Restart (a single tap, which waits out the double-tap interval on step 2): the full count-down and
        // the playlist laid out again from its name clip.
        const from = audio().length;
        tap("previousButton");
        tryCompare(model, "seconds", 3);
        verify(model.running);
        compare(loadsSince(from), ["cue_name.mp3"]);
        compare(testCase.host.session.currentNumberExercise, 2, "restart moved the player");

        // Info while running stops only the count-down and swaps the controls for the instructions.
        tap("infoButton");
        verify(!model.running);
        verify(video.isPlaying, "the info button touched the video");
        verify(!ScreenTest.find("countDownText").visible);
        tryVerify(() => ScreenTest.find("exerciseInstructionsBox").opacity === 1, 2000, "the instructions did not fade in");
        tryVerify(() => !ScreenTest.find("exerciseControlsPanel").visible, 2000, "the controls stayed");
        compare(ScreenTest.find("exerciseInstructions").instructions, ["Keep your back straight", "Breathe out as you move"]);
        // The list spans the screen: its own 40 on each side is its only inset.
        compare(ScreenTest.find("exerciseInstructions").mapToItem(null, 0, 0).x, 0);
        compare(ScreenTest.find("exerciseInstructions").width, ScreenTest.window.width);
        tap("infoButton");
        verify(model.running);
        tryVerify(() => ScreenTest.find("exerciseControlsPanel").visible);

        // Info while paused runs the count-down alone; closing it pauses the count-down again.
        tap("playPauseButton");
        tryVerify(() => !video.isPlaying);
        tap("infoButton");
        verify(model.running);
        const seconds = model.seconds;
        ScreenTest.advanceClock(1000);
        compare(model.seconds, seconds - 1);
        verify(!video.isPlaying, "the info button played the video");
        tap("infoButton");
        verify(!model.running);
    }

    function test_sound_dialog_data() {
        return [{
                "tag": "confirm over the controls",
                "info": false,
                "button": "confirmAudioSettings"
            }, {
                "tag": "close button over the controls",
                "info": false,
                "button": "dialogCloseButton"
            }, {
                "tag": "confirm over the instructions",
                "info": true,
                "button": "confirmAudioSettings"
            }];
    }

    // The sound dialog pauses the step and its confirm (or close button) closes the dialog itself and plays
    // on with the new switches; over the instructions it pauses and resumes nothing.
    function test_sound_dialog(data): void {
        const content = openStep(2);
        const model = content.exerciseModel;
        const screen = testCase.host.page.screen;
        if (data.info) {
            tap("infoButton");
            verify(!model.running);
        }
        const before = audio().length;
        tap("soundButton");
        tryVerify(() => ScreenTest.find("workoutAudioSettings") !== null, 3000, "no sound dialog");
        compare(model.running, false);
        // The confirm button stays inside the card's content.
        const confirm = ScreenTest.find("confirmAudioSettings");
        const inContent = confirm.mapToItem(ScreenTest.find("dialogContent"), 0, 0);
        verify(inContent.x >= 0 && inContent.x + confirm.width <= ScreenTest.find("dialogContent").width, "the confirm button overflows its card");
        if (data.info)
            compare(audio().length, before, "the dialog touched the audio over the instructions");
        else
            compare(lastAudio(), "pause");
        mouseClick(findChild(ScreenTest.find("audioNameRow"), "checkBox"));
        const from = audio().length;
        tap(data.button);
        tryVerify(() => ScreenTest.find("workoutAudioSettings") === null, 3000, "the dialog stayed");
        compare(ScreenTest.stack, ["quorix-session-overview", "workout-session-screen"]);
        verify(!testCase.host.page.leaving, "the dialog's close took the page");
        compare(testCase.host.page.screen, screen);
        compare(model.running, !data.info);
        if (data.info)
            compare(audio().length, from, "the dialog resumed the audio over the instructions");
        else
            compare(loadsSince(from), ["cue_tip.mp3"], "without the name the form tips open the playlist");
    }

    function test_next_at_the_end_instant_data() {
        return [{
                "tag": "step 1",
                "step": 1,
                "after": "comingUp",
                "completions": 0
            }, {
                "tag": "last step",
                "step": 5,
                "after": "sessionComplete",
                "completions": 1
            }];
    }

    // The next control tapped at the very instant the count-down reaches 0 (its pause reports the end there
    // and then) moves the player on once.
    function test_next_at_the_end_instant(data): void {
        const content = openStep(data.step);
        const model = content.exerciseModel;
        const session = testCase.host.session;
        const serial = session.serial;
        const moves = createTemporaryObject(spyComponent, testCase, {
                "target": session,
                "signalName": "stateChanged"
            });
        let kindAtTheTap = "";
        let secondsAtTheTap = -1;
        // Made now, before the count-down's own wake-up for its end, so it runs first at that instant.
        ScreenTest.atClock(model.seconds * 1000, () => {
                kindAtTheTap = session.kind;
                secondsAtTheTap = model.seconds;
                ScreenTest.find("nextButton").tapped();
            });
        ScreenTest.advanceClock(model.seconds * 1000);
        compare(kindAtTheTap, "showExercise", "the tap came after the end");
        compare(secondsAtTheTap, 0);
        compare(moves.count, 1, "the player moved more than once");
        compare(session.kind, data.after);
        verify(session.serial > serial);
        ScreenTest.advanceClock(3000);
        if (data.completions > 0)
            tryVerify(() => completions() === data.completions, 5000, "the completion was not posted");
        compare(completions(), data.completions);
    }

    function test_video_square_data() {
        return [{
                "tag": "669 high",
                "height": 669,
                "side": 200
            }, {
                "tag": "670 high",
                "height": 670,
                "side": 375
            }];
    }

    function test_video_square(data): void {
        openStep(1);
        ScreenTest.window.height = data.height;
        tryCompare(ScreenTest.window, "height", data.height);
        const box = ScreenTest.find("exerciseVideoBox");
        tryCompare(box, "width", data.side);
        compare(box.height, data.side);
        verify(ScreenTest.find("exerciseVideo").visible);
    }

    // A double tap on previous goes to the previous step, whose new screen plays its own video for its own
    // duration from the start of its own playlist.
    function test_previous_step_gets_its_own_video(): void {
        const old = openStep(2);
        const squat = cachedFile("squat.mp4");
        const stretch = cachedFile("stretch.mp4");
        verify(squat !== stretch);
        compare(old.videoFile, squat);
        compare(old.exerciseModel.videoController.source.toString(), "file://" + squat);
        compare(countDownText(), "0:03");
        const from = audio().length;
        mouseDoubleClickSequence(ScreenTest.find("previousButton"));
        tryCompare(testCase.host.session, "currentNumberExercise", 1);
        compare(testCase.host.session.kind, "showExercise");
        const content = startedContent();
        verify(content !== old);
        const model = content.exerciseModel;
        compare(content.videoFile, stretch);
        compare(model.videoController.source.toString(), "file://" + stretch);
        compare(model.seconds, 2);
        compare(countDownText(), "0:02");
        compare(ScreenTest.find("exerciseName").text, "Arm Circles");
        verify(!ScreenTest.find("exerciseControls").hasPrevious);
        compare(loadsSince(from).filter(clip => clip === "cue_name.mp3").length, 1, "the previous step's name clip");
        verify(model.running);
    }

    // The leave confirmation: "Stay and Finish" plays on; "Leave Anyway" clicked twice closes the player page
    // once, and nothing is counted.
    function test_leave_dialog(): void {
        const content = openStep(2);
        const model = content.exerciseModel;
        tap("exerciseBackButton");
        tryVerify(() => ScreenTest.find("exerciseLeaveDialog") !== null, 3000, "no leave dialog");
        verify(!model.running);
        tap("stayButton");
        tryVerify(() => ScreenTest.find("exerciseLeaveDialog") === null);
        verify(model.running);
        tap("exerciseBackButton");
        tryVerify(() => ScreenTest.find("exerciseLeaveDialog") !== null, 3000, "no leave dialog");
        mouseDoubleClickSequence(ScreenTest.find("leaveButton"));
        tryCompare(ScreenTest, "stack", ["quorix-session-overview"]);
        tryCompare(ScreenTest.find("navigator"), "busy", false);
        compare(ScreenTest.stack, ["quorix-session-overview"], "popped more than the player");
        ScreenTest.advanceClock(5000);
        compare(completions(), 0);
    }

    // Each step's video goes with its screen: moving on leaves only the shown step's controller (the
    // overview's information dialog makes none), and leaving the player brings the count back to where it
    // was before the player opened.
    function test_videos_go_with_their_steps(): void {
        const before = ScreenTest.activeVideoControllers();
        const first = openStep(1);
        verify(first.exerciseModel.videoController !== null);
        // The coming-up screen's shared video, when its holder went while the video still initialised, is let
        // go as its initialisation ends, which takes longer on a loaded machine.
        tryVerify(() => ScreenTest.activeVideoControllers() === before + 1, 15000, "the coming-up screen kept its video");
        tap("nextButton");
        const session = testCase.host.session;
        compare(session.kind, "comingUp");
        verify(session.advance(session.serial));
        startedContent();
        tryVerify(() => ScreenTest.activeVideoControllers() === before + 1, 15000, "the first step's video outlived its screen");
        ModuleNavigation.pop();
        tryCompare(ScreenTest, "stack", ["quorix-session-overview"]);
        tryVerify(() => ScreenTest.activeVideoControllers() === before, 15000, "a step's video outlived the player");
    }

    // The page starting to leave stops the count-down, the clip and the video at once, while the screen
    // still lives through the page's exit transition.
    function test_page_leaving_stops_everything(): void {
        const content = openStep(2);
        const model = content.exerciseModel;
        const video = model.videoController;
        tryVerify(() => video.isPlaying);
        verify(ScreenTest.pendingClockWakeups() > 0);
        const from = audio().length;
        ModuleNavigation.pop();
        verify(testCase.host.page.leaving);
        verify(!model.running);
        compare(ScreenTest.pendingClockWakeups(), 0, "the count-down still runs");
        verify(audio().slice(from).length > 0 && lastAudio() !== "play", "the clip plays on: " + audio().slice(from));
        verify(!video.isPlaying, "the video plays on");
        tryCompare(ScreenTest, "stack", ["quorix-session-overview"]);
    }

    // A video that never initialises starts nothing by itself; the play control still runs the count-down,
    // whose end moves the player on.
    function test_a_video_that_never_initialises(): void {
        walkTo(2, ScreenTest.baseUrl + "/media/no_such_video.mp4");
        tryVerify(() => testCase.host.page.screen !== null && testCase.host.page.screen.content !== null, 5000, "no content");
        const model = testCase.host.page.screen.content.exerciseModel;
        tryVerify(() => model.videoController !== null && model.videoController.hasError, 10000, "the video did not fail");
        verify(!model.started);
        verify(!model.running);
        compare(ScreenTest.pendingClockWakeups(), 0);
        compare(loadsSince(testCase.stepAudioFrom), [], "a clip was played");
        verify(!ScreenTest.find("exerciseVideo").visible);
        compare(countDownText(), "0:03");
        tap("playPauseButton");
        verify(model.running);
        ScreenTest.advanceClock(3000);
        compare(testCase.host.session.kind, "comingUp");
        compare(testCase.host.session.currentNumberExercise, 3);
    }

    // Going to the background stops the clip alone: the count-down runs on.
    function test_background_stops_only_the_clip(): void {
        const content = openStep(5);
        const model = content.exerciseModel;
        compare(model.seconds, 4);
        ScreenTest.setApplicationState(Qt.ApplicationHidden);
        compare(lastAudio(), "pause");
        verify(model.running);
        ScreenTest.advanceClock(2000);
        compare(model.seconds, 2);
        const from = audio().length;
        ScreenTest.setApplicationState(Qt.ApplicationActive);
        compare(audio().slice(from).filter(line => line === "play"), [], "coming back played the clip");
    }

    // The exercise screen, its instructions and its sound dialog at 390x844, saved for a look.
    function test_screenshots(): void {
        openStep(2);
        compare(ScreenTest.window.width, 390);
        compare(ScreenTest.window.height, 844);
        tap("playPauseButton");
        compare(ScreenTest.find("exerciseMoveLabel").label, "Move 2 of 5");
        compare(ScreenTest.find("exerciseBlockName").text, "WARM UP");
        const root = ScreenTest.window.contentItem;
        waitForRendering(root);
        grabImage(root).save(ScreenTest.screenshotDir + "/workout_exercise.png");
        tap("infoButton");
        tryVerify(() => ScreenTest.find("exerciseInstructionsBox").opacity === 1, 2000);
        waitForRendering(root);
        grabImage(root).save(ScreenTest.screenshotDir + "/workout_exercise_info.png");
        tap("infoButton");
        tryVerify(() => ScreenTest.find("exerciseControlsPanel").opacity === 1, 2000);
        tap("soundButton");
        tryVerify(() => ScreenTest.find("plyxDialog") !== null && ScreenTest.find("plyxDialog").opened, 3000);
        waitForRendering(root);
        grabImage(root).save(ScreenTest.screenshotDir + "/workout_exercise_sound.png");
    }
}
