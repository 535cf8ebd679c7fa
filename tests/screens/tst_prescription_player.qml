import QtQuick
import QtQuick.Controls
import QtTest
import Plyx.Components
import Plyx.Testing

// The prescription player on its page against the fixture backend, with the driven clock and the fake audio
// backend: the timing cues, the end of the count-down, restart, the sound dialog, next and previous with the
// preview, and the player's guards against acting after it left.
TestCase {
    id: testCase

    name: "PrescriptionPlayer"
    when: windowShown

    readonly property string media: ScreenTest.baseUrl + "/media/"

    Component {
        id: spyComponent

        SignalSpy {
        }
    }

    Component {
        id: exerciseLoader

        PrescriptionPageModel {
        }
    }

    Component {
        id: finishingScreen

        PrescriptionScreen {
            property int finishes: 0

            width: 390
            height: 844
            finishAction: () => ++finishes
        }
    }

    function init(): void {
        ScreenTest.openModule();
        ScreenTest.waitOutDelays(60000);
        const reply = ScreenTest.configure({
                "apiKey": ScreenTest.apiKey,
                "apiBaseUrl": ScreenTest.baseUrl,
                "userId": "screen-user",
                "startingPage": "directory"
            });
        verify(reply.ok, reply.code + " " + reply.message);
        tryCompare(ScreenTest, "stack", ["directory"]);
    }

    function cleanup(): void {
        ScreenTest.closeModule();
    }

    // A prescribed exercise as the backend sends it, with the fixture's media.
    function exerciseJson(id: int, name: string, duration: string): string {
        return "{\"id\": " + id + ", \"name\": \"" + name + "\", \"is_bilateral\": false, \"recommended_duration\": " + duration + ", \"exercise_video\": \"" + testCase.media + "bridge.mp4\", \"exercise_audio_name\": \"" + testCase.media + "cue_name.mp3\", \"exercise_audio_cue\": \"" + testCase.media + "cue_tip.mp3\", \"exercise_cues\": [{\"id\": 1, \"exercise_id\": " + id + ", \"label\": \"Breathe out\"}]}";
    }

    // Exercise `id` answered with `duration` (JSON text) in place of the fixture's own.
    function serveExercise(id: int, duration: string): void {
        ScreenTest.setFault({
                "method": "GET",
                "path": "/api/v1/partner_exercises/" + id,
                "body": "{\"result\": " + exerciseJson(id, "Exercise " + id, duration) + "}"
            });
    }

    // Pushes the player and returns its view model once the count-down, the video and the audio started.
    function openPlayer(exerciseId: int, index: var): QtObject {
        ModuleNavigation.push("prescription", {
                "index": index,
                "exerciseId": exerciseId
            });
        tryVerify(() => ScreenTest.find("prescriptionContent") !== null, 5000, "the player did not load");
        const player = ScreenTest.find("prescriptionContent").playerModel;
        tryVerify(() => player.started, 10000, "the player did not start");
        // Taps reach the page once its transition has ended.
        tryVerify(() => ScreenTest.find("prescriptionContent").page.active, 3000, "the page did not settle");
        return player;
    }

    function countDownText(): string {
        return ScreenTest.find("countDownText").text;
    }

    // The clips loaded since `from` in the audio log, as file names (unloading left out).
    function loadsSince(from: int): var {
        return ScreenTest.clipsLoadedSince(from).filter(clip => clip !== "-");
    }

    function tap(objectName: string): void {
        const item = ScreenTest.find(objectName);
        verify(item, "no " + objectName);
        verify(item.visible, objectName + " is hidden");
        mouseClick(item);
    }

    function toggleTimingCuesInTheDialog(): void {
        tap("soundButton");
        tryVerify(() => ScreenTest.find("prescriptionAudioSettings") !== null);
        const row = findChild(ScreenTest.find("timingCuesRow"), "checkBox");
        mouseClick(row);
        tap("confirmAudioSettings");
        tryVerify(() => ScreenTest.find("prescriptionAudioSettings") === null);
    }

    function endSpy(player: QtObject): SignalSpy {
        return createTemporaryObject(spyComponent, testCase, {
                "target": player,
                "signalName": "ended"
            }) as SignalSpy;
    }

    function test_timing_cues_and_the_end_data() {
        return [{
                "tag": "60 s with cues",
                "duration": 60,
                "cues": true,
                "expected": [[30, "audio-half-way.mp3"], [3, "audio-countdown.mp3"]]
            }, {
                "tag": "60 s without cues",
                "duration": 60,
                "cues": false,
                "expected": []
            }, {
                "tag": "7 s with cues",
                "duration": 7,
                "cues": true,
                "expected": [[3, "audio-half-way.mp3"], [3, "audio-countdown.mp3"]]
            }, {
                "tag": "7 s without cues",
                "duration": 7,
                "cues": false,
                "expected": []
            }, {
                "tag": "1 s with cues",
                "duration": 1,
                "cues": true,
                "expected": [[0, "audio-half-way.mp3"]]
            }, {
                "tag": "1 s without cues",
                "duration": 1,
                "cues": false,
                "expected": []
            }];
    }

    function test_timing_cues_and_the_end(data) {
        serveExercise(101, String(data.duration));
        const player = openPlayer(101, null);
        compare(countDownText(), Math.floor(data.duration / 60) + ":" + String(data.duration % 60).padStart(2, "0"));
        compare(loadsSince(0), ["cue_name.mp3"], "the name clip opens the playlist");
        verify(player.running);
        if (!data.cues)
            toggleTimingCuesInTheDialog();
        const ended = endSpy(player);
        const from = ScreenTest.audioLog.length;
        const cues = [];
        for (let second = data.duration - 1; second >= 0; --second) {
            const before = ScreenTest.audioLog.length;
            ScreenTest.advanceClock(1000);
            compare(player.seconds, second);
            for (const clip of loadsSince(before))
                if (clip.startsWith("audio-"))
                    cues.push([second, clip]);
            compare(ended.count, second === 0 ? 1 : 0, "the end at " + second);
        }
        compare(cues, data.expected);
        compare(countDownText(), "0:00");
        verify(!player.running);
        ScreenTest.advanceClock(3000);
        compare(ended.count, 1, "the end comes once");
        verify(ScreenTest.audioLog.length > from);
    }

    function test_zero_duration_ends_at_once_and_play_ends_again(): void {
        serveExercise(101, "0");
        const player = openPlayer(101, null);
        ScreenTest.advanceClock(0);
        compare(player.seconds, 0);
        verify(!player.running);
        compare(ScreenTest.audioLog.filter(line => line.indexOf("audio-") >= 0), []);
        const ended = endSpy(player);
        tap("playPauseButton");
        ScreenTest.advanceClock(0);
        compare(ended.count, 1, "play at 0 runs the end action again");
    }

    function test_restart_lays_the_playlist_out_again(): void {
        serveExercise(101, "60");
        const player = openPlayer(101, null);
        ScreenTest.advanceClock(31000);
        compare(countDownText(), "0:29");
        verify(ScreenTest.audioLog.indexOf("load audio-half-way.mp3") >= 0);
        const from = ScreenTest.audioLog.length;
        tap("previousButton");
        tryCompare(player, "seconds", 60);
        verify(player.running);
        compare(countDownText(), "1:00");
        compare(loadsSince(from), ["cue_name.mp3"], "the playlist starts again with the name clip");
        compare(ScreenTest.audioLog[ScreenTest.audioLog.length - 1], "play");
        ScreenTest.advanceClock(29000);
        compare(loadsSince(from).filter(clip => clip === "audio-half-way.mp3").length, 0);
        ScreenTest.advanceClock(1000);
        compare(loadsSince(from).filter(clip => clip === "audio-half-way.mp3").length, 1, "the half-way cue comes again");
    }

    function test_sound_dialog_with_and_without_the_instructions(): void {
        serveExercise(101, "60");
        const player = openPlayer(101, null);
        verify(player.running);

        // Without the instructions the dialog pauses everything and its confirm resumes with a new playlist.
        tap("soundButton");
        tryVerify(() => ScreenTest.find("prescriptionAudioSettings") !== null);
        verify(!player.running);
        compare(ScreenTest.audioLog[ScreenTest.audioLog.length - 1], "pause");
        // The confirm button stays inside the card's content.
        const confirm = ScreenTest.find("confirmAudioSettings");
        const inContent = confirm.mapToItem(ScreenTest.find("dialogContent"), 0, 0);
        verify(inContent.x >= 0 && inContent.x + confirm.width <= ScreenTest.find("dialogContent").width, "the confirm button overflows its card");
        mouseClick(findChild(ScreenTest.find("audioNameRow"), "checkBox"));
        const from = ScreenTest.audioLog.length;
        tap("confirmAudioSettings");
        tryVerify(() => ScreenTest.find("prescriptionAudioSettings") === null);
        verify(player.running);
        compare(loadsSince(from), ["cue_tip.mp3"], "without the name the form tips open the playlist");

        // With the instructions shown, the info button stopped only the timer and the dialog touches nothing.
        tap("infoButton");
        verify(!player.running);
        verify(!ScreenTest.find("countDownText").visible);
        tryVerify(() => ScreenTest.find("prescriptionInstructions").visible, 2000, "the instructions did not fade in");
        // The list spans the screen: its own 40 on each side is its only inset.
        compare(ScreenTest.find("prescriptionInstructions").mapToItem(null, 0, 0).x, 0);
        compare(ScreenTest.find("prescriptionInstructions").width, ScreenTest.window.width);
        const logLength = ScreenTest.audioLog.length;
        tap("soundButton");
        tryVerify(() => ScreenTest.find("prescriptionAudioSettings") !== null);
        tap("dialogCloseButton");
        tryVerify(() => ScreenTest.find("prescriptionAudioSettings") === null);
        verify(!player.running);
        compare(ScreenTest.audioLog.length, logLength, "neither stopped nor restarted");
        tap("infoButton");
        verify(player.running);
    }

    function test_switches_survive_a_configuration_message(): void {
        serveExercise(101, "60");
        openPlayer(101, null);
        toggleTimingCuesInTheDialog();
        const reply = ScreenTest.configure({
                "apiKey": ScreenTest.apiKey,
                "apiBaseUrl": ScreenTest.baseUrl,
                "userId": "screen-user",
                "startingPage": "directory"
            });
        verify(reply.ok);
        tap("soundButton");
        tryVerify(() => ScreenTest.find("prescriptionAudioSettings") !== null);
        verify(ScreenTest.find("audioNameRow").value);
        verify(!ScreenTest.find("timingCuesRow").value, "a configuration message reset the switches");
        verify(ScreenTest.find("formTipsRow").value);
    }

    function test_background_stops_only_the_audio(): void {
        serveExercise(101, "60");
        const player = openPlayer(101, null);
        ScreenTest.setApplicationState(Qt.ApplicationHidden);
        compare(ScreenTest.audioLog[ScreenTest.audioLog.length - 1], "pause");
        verify(player.running);
        ScreenTest.advanceClock(2000);
        compare(player.seconds, 58);
        ScreenTest.setApplicationState(Qt.ApplicationActive);
    }

    function test_a_huge_duration_is_clamped(): void {
        serveExercise(101, "9223372036854775807");
        const player = openPlayer(101, null);
        compare(player.seconds, 86399);
        compare(countDownText(), "1439:59");
    }

    // Next and previous follow the list the list page keeps. Fixture list: 101, 102 | 103, 104 | 105, 106, 107.
    function test_next_and_previous_data() {
        return [{
                "tag": "last wraps to the first",
                "id": 107,
                "index": 6,
                "nextName": "Glute bridge",
                "hasPrevious": true
            }, {
                "tag": "first has no previous",
                "id": 101,
                "index": 0,
                "nextName": "Cat-cow stretch",
                "hasPrevious": false
            }, {
                "tag": "across the segments",
                "id": 102,
                "index": 1,
                "nextName": "Split squat",
                "hasPrevious": true
            }];
    }

    function test_next_and_previous(data) {
        // The fixture's last exercise has a video that cannot be reached; this one plays.
        serveExercise(data.id, "60");
        ScreenTest.keepPrescriptions();
        const player = openPlayer(data.id, data.index);
        compare(ScreenTest.find("prescriptionControls").hasPrevious, data.hasPrevious);
        const depth = ScreenTest.stack.length;
        tap("nextButton");
        tryVerify(() => ScreenTest.find("prescriptionPreview") !== null, 3000, "no preview");
        verify(!player.running, "next pauses the player");
        compare(ScreenTest.find("previewName").text, data.nextName);
        compare(ScreenTest.find("previewCountDown").text, "0:05");
        for (let s = 4; s >= 0; --s) {
            ScreenTest.advanceClock(1000);
            if (s > 0)
                compare(ScreenTest.find("previewCountDown").text, "0:0" + s);
        }
        tryVerify(() => ScreenTest.find("prescriptionPreview") === null);
        tryVerify(() => ScreenTest.find("prescriptionName") !== null && ScreenTest.find("prescriptionName").text === data.nextName, 5000, "the next page did not come");
        compare(ScreenTest.stack.length, depth, "the player's page was replaced, not pushed over");
    }

    // From the real list: the list page keeps the list under the player, the count-down ends in the preview,
    // and the next exercise's page takes the player's place.
    function test_from_the_list_to_the_next_exercise(): void {
        ScreenTest.openModule();
        const reply = ScreenTest.configure({
                "apiKey": ScreenTest.apiKey,
                "apiBaseUrl": ScreenTest.baseUrl,
                "userId": "screen-user",
                "startingPage": "prescriptions"
            });
        verify(reply.ok);
        tryVerify(() => ScreenTest.find("prescribedExercise0") !== null, 5000, "the list never showed");
        waitForRendering(ScreenTest.window.contentItem);
        mouseClick(findChild(ScreenTest.find("prescribedExercise0"), "prescribedExerciseCard"));
        tryCompare(ScreenTest, "stack", ["prescriptions", "prescription"]);
        tryVerify(() => ScreenTest.find("prescriptionContent") !== null && ScreenTest.find("prescriptionContent").playerModel.started, 10000, "the player did not start");
        compare(countDownText(), "0:07");
        ScreenTest.advanceClock(7000);
        tryVerify(() => ScreenTest.find("prescriptionPreview") !== null, 3000, "no preview at the end");
        compare(ScreenTest.find("previewName").text, "Cat-cow stretch");
        ScreenTest.advanceClock(5000);
        tryVerify(() => ScreenTest.find("prescriptionName") !== null && ScreenTest.find("prescriptionName").text === "Cat-cow stretch", 5000, "the next page did not come");
        compare(ScreenTest.stack, ["prescriptions", "prescription"]);
        compare(ScreenTest.requests().filter(r => r.path === "/api/v1/partner_exercises/102").length, 1);
        compare(ScreenTest.requests().filter(r => r.path === "/api/v1/body_segments/body_segment_exercises").length, 1);
    }

    // Embedded with a finish action (the relief flow): the end and the next button call it, never a preview,
    // and there is no previous action.
    function test_a_finish_action_replaces_the_preview(): void {
        serveExercise(101, "3");
        ScreenTest.keepPrescriptions();
        const loader = createTemporaryObject(exerciseLoader, testCase, {
                "exerciseId": 101
            });
        tryVerify(() => !loader.loading && loader.exercise.id === 101, 5000, "the exercise did not load");
        const screen = createTemporaryObject(finishingScreen, testCase, {
                "exercise": loader.exercise
            });
        tryVerify(() => findChild(screen, "prescriptionContent") !== null, 5000);
        const player = findChild(screen, "prescriptionContent").playerModel;
        tryVerify(() => player.started, 10000, "the player did not start");
        verify(!player.hasPrevious);
        ScreenTest.advanceClock(3000);
        compare(screen.finishes, 1);
        player.play(false);
        ScreenTest.advanceClock(0);
        compare(screen.finishes, 2, "play at 0 calls it again");
        findChild(screen, "prescriptionContent").next();
        compare(screen.finishes, 3);
        compare(ScreenTest.find("prescriptionPreview"), null);
        compare(ModuleNavigation.openDialogs, 0);
    }

    function test_a_video_that_cannot_load_starts_nothing_until_play(): void {
        ModuleNavigation.push("prescription", {
                "index": 6,
                "exerciseId": 107
            });
        tryVerify(() => ScreenTest.find("prescriptionContent") !== null, 5000, "the player did not load");
        const player = ScreenTest.find("prescriptionContent").playerModel;
        tryVerify(() => player.videoController.hasError, 20000, "the video did not fail");
        verify(!player.started);
        verify(!player.running);
        verify(ScreenTest.find("videoLoading").visible, "the spinner stays");
        ScreenTest.advanceClock(10000);
        compare(player.seconds, 7);
        compare(ScreenTest.audioLog, []);
        // Play starts the count-down all the same, and pauses it again.
        tryVerify(() => ScreenTest.find("prescriptionContent").page.active, 3000, "the page did not settle");
        tap("playPauseButton");
        verify(player.running);
        ScreenTest.advanceClock(2000);
        compare(player.seconds, 5);
        tap("playPauseButton");
        verify(!player.running);
        ScreenTest.advanceClock(2000);
        compare(player.seconds, 5);
    }

    function test_previous_replaces_the_page(): void {
        ScreenTest.keepPrescriptions();
        openPlayer(103, 2);
        const depth = ScreenTest.stack.length;
        const controls = ScreenTest.find("prescriptionControls");
        tryVerify(() => controls.hasPrevious);
        mouseDoubleClickSequence(ScreenTest.find("previousButton"));
        tryVerify(() => ScreenTest.find("prescriptionName") !== null && ScreenTest.find("prescriptionName").text === "Cat-cow stretch", 5000);
        compare(ScreenTest.stack.length, depth);
    }

    function test_one_exercise_list_offers_itself_again(): void {
        ScreenTest.setFault({
                "method": "GET",
                "path": "/api/v1/body_segments/body_segment_exercises",
                "body": "{\"result\": [{\"body_segment_id\": 4, \"status\": \"needs_attention\", \"label\": \"Core\", \"prescribed_execises\": [" + exerciseJson(105, "Plank", "40") + "]}]}"
            });
        ScreenTest.keepPrescriptions();
        openPlayer(105, 0);
        verify(!ScreenTest.find("prescriptionControls").hasPrevious);
        ScreenTest.advanceClock(40000);
        tryVerify(() => ScreenTest.find("prescriptionPreview") !== null, 3000, "no preview at the end");
        compare(ScreenTest.find("previewName").text, "Plank");
    }

    function test_without_a_list_the_end_offers_nothing(): void {
        serveExercise(101, "3");
        const player = openPlayer(101, 0);
        verify(!ScreenTest.find("prescriptionControls").hasPrevious);
        const ended = endSpy(player);
        ScreenTest.advanceClock(3000);
        compare(ended.count, 1);
        ScreenTest.waitOutDelays(1000);
        compare(ScreenTest.find("prescriptionPreview"), null);
        compare(countDownText(), "0:00");
    }

    function test_the_preview_back_button_keeps_the_player(): void {
        ScreenTest.keepPrescriptions();
        openPlayer(101, 0);
        tap("nextButton");
        tryVerify(() => ScreenTest.find("prescriptionPreview") !== null);
        tap("previewBackButton");
        tryVerify(() => ScreenTest.find("prescriptionPreview") === null);
        ScreenTest.advanceClock(6000);
        compare(ScreenTest.find("prescriptionName").text, "Glute bridge", "the preview's count-down went on after closing");
    }

    // Mend: going next runs once, whatever asks for it.
    function test_going_next_runs_once(): void {
        ScreenTest.keepPrescriptions();
        openPlayer(101, 0);
        const depth = ScreenTest.stack.length;
        tap("nextButton");
        tryVerify(() => ScreenTest.find("prescriptionPreview") !== null);
        const next = ScreenTest.find("previewNextButton");
        mouseClick(next);
        mouseClick(next);
        ScreenTest.advanceClock(6000);
        tryVerify(() => ScreenTest.find("prescriptionName") !== null && ScreenTest.find("prescriptionName").text === "Cat-cow stretch", 5000);
        ScreenTest.waitOutDelays(1000);
        compare(ScreenTest.stack.length, depth);
        compare(ScreenTest.requests().filter(r => r.path === "/api/v1/partner_exercises/102").length, 1);
    }

    // Mend: the count-down that ends under the sound dialog closes the dialog before the end action.
    function test_the_end_closes_the_sound_dialog(): void {
        serveExercise(101, "5");
        const player = openPlayer(101, null);
        tap("playPauseButton");
        verify(!player.running);
        tap("infoButton");
        verify(player.running, "the info button starts the timer alone");
        tap("soundButton");
        tryVerify(() => ScreenTest.find("prescriptionAudioSettings") !== null);
        verify(player.running, "with the instructions shown the dialog stops nothing");
        const ended = endSpy(player);
        ScreenTest.advanceClock(5000);
        compare(ended.count, 1);
        tryVerify(() => ScreenTest.find("prescriptionAudioSettings") === null, 3000, "the dialog outlived the end");
        compare(ModuleNavigation.openDialogs, 0);
    }

    // Mend: once the page starts to leave, a late end does nothing.
    function test_no_end_action_after_leaving(): void {
        serveExercise(101, "30");
        ScreenTest.keepPrescriptions();
        const player = openPlayer(101, 0);
        const ended = endSpy(player);
        ScreenTest.advanceClock(29000);
        tap("backButton");
        ScreenTest.advanceClock(5000);
        tryCompare(ScreenTest, "stack", ["directory"]);
        compare(ended.count, 0);
        compare(ScreenTest.find("prescriptionPreview"), null);
    }
}
