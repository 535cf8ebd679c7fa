import QtQuick
import QtTest
import Plyx.Components
import Plyx.Testing

// The prescriptions list as the host opens it, against the fixture backend: what it asks the backend for,
// the segment blocks and the index each card carries, what a tap on a card opens, and the empty, failed and
// reloading states.
TestCase {
    id: testCase
    name: "PrescriptionsList"
    when: windowShown

    readonly property string segmentsPath: "/api/v1/body_segments/body_segment_exercises"

    function configure(userId: string, extra: var) {
        const message = {
            "apiKey": ScreenTest.apiKey,
            "apiBaseUrl": ScreenTest.baseUrl,
            "userId": userId,
            "startingPage": "prescriptions"
        };
        for (const key in extra)
            message[key] = extra[key];
        const reply = ScreenTest.configure(message);
        verify(reply.ok, reply.code + " " + reply.message);
    }

    // Opens the module on the list for `userId` and waits until the list shows.
    function openList(userId: string, extra: var) {
        ScreenTest.openModule();
        configure(userId, extra || {});
        tryCompare(ScreenTest, "stack", ["prescriptions"]);
        tryVerify(() => ScreenTest.find("prescriptionsContentList") !== null, 5000, "the list never showed");
        waitForRendering(ScreenTest.window.contentItem);
    }

    function cleanup() {
        ScreenTest.closeModule();
    }

    function segmentRequests() {
        return ScreenTest.requests().filter(r => r.path === testCase.segmentsPath).map(r => [r.method, r.query]);
    }

    function list(): Item {
        return ScreenTest.find("prescriptionsScroller");
    }

    // The card of flattened index `index`, its line brought into view first (lines out of view are not
    // built).
    function card(index: int): Item {
        const view = list();
        for (let i = 0; i < view.count && ScreenTest.find("prescribedExercise" + index) === null; ++i) {
            view.positionViewAtIndex(i, ListView.Contain);
            view.forceLayout();
        }
        const found = ScreenTest.find("prescribedExercise" + index);
        verify(found, "no card " + index);
        return found;
    }

    // The blocks as drawn, each line and each card brought into view in turn: each label with its cards as
    // "<index> <name>", and which cards show the empty-picture panel.
    function drawnSegments() {
        const view = list();
        const blocks = [];
        for (let i = 0; i < view.count; ++i) {
            tryVerify(() => {
                    view.positionViewAtIndex(i, ListView.Contain);
                    view.forceLayout();
                    return view.itemAtIndex(i) !== null;
                }, 5000, "line " + i + " was not built in view");
            const line = view.itemAtIndex(i);
            if (line.kind !== "segment")
                continue;
            const block = findChild(line, "prescriptionsSegment" + line.segmentIndex);
            const row = findChild(block, "prescriptionsCards" + line.segmentIndex);
            const cards = [];
            for (let c = 0; c < row.count; ++c) {
                tryVerify(() => {
                        row.positionViewAtIndex(c, ListView.Contain);
                        return row.itemAtIndex(c) !== null;
                    }, 5000, "card " + c + " was not built in view");
                const item = findChild(row.itemAtIndex(c), "prescribedExercise" + row.itemAtIndex(c).flatIndex);
                const empty = findChild(item, "prescribedExerciseEmptyImage");
                cards.push(item.flatIndex + " " + findChild(item, "prescribedExerciseName").text + (empty.visible ? " (no picture)" : ""));
            }
            row.positionViewAtBeginning();
            blocks.push({
                    "label": findChild(block, "prescriptionsSegmentLabel").text,
                    "cards": cards
                });
        }
        view.positionViewAtBeginning();
        return blocks;
    }

    // Segments in backend order, the one without exercises left out, labels in upper case; the indexes run on
    // across segments.
    function test_segmentsAndIndexes() {
        openList("demo-user");
        compare(drawnSegments(), [{
                    "label": "LOWER BACK",
                    "cards": ["0 Glute bridge", "1 Cat-cow stretch"]
                }, {
                    "label": "KNEES",
                    "cards": ["2 Split squat", "3 Bodyweight squat"]
                }, {
                    "label": "CORE",
                    "cards": ["4 Plank (no picture)", "5 Bird dog", "6 Dead bug"]
                }]);
        compare(ScreenTest.find("prescriptionsTitle").text, "Prescriptions");
        compare(ScreenTest.find("prescriptionsEmptyList"), null);
    }

    // The indexes stay with their cards however often the blocks are made: the same list for another user
    // builds every block anew and gives the same indexes.
    function test_indexesSurviveRebuilding() {
        openList("demo-user");
        const before = drawnSegments();
        configure("seeded-user", {});
        tryCompare(ScreenTest.find("prescriptionsViewModel"), "loading", false, 5000);
        tryVerify(() => ScreenTest.find("prescriptionsContentList") !== null);
        compare(drawnSegments(), before);
    }

    function test_cardTap_data() {
        return [{
                "tag": "first card",
                "index": 0,
                "exerciseId": "101"
            }, {
                "tag": "first card of the second segment",
                "index": 2,
                "exerciseId": "103"
            }, {
                "tag": "fourth card, last of its segment",
                "index": 3,
                "exerciseId": "104"
            }, {
                "tag": "after a dropped segment",
                "index": 5,
                "exerciseId": "106"
            }];
    }

    // A tap pushes the player with the card's index and exercise id; the list stays under it, still loaded,
    // and asks for nothing more.
    function test_cardTap(data) {
        openList("demo-user");
        const list = ScreenTest.find("prescriptionsContentList");
        mouseClick(findChild(card(data.index), "prescribedExerciseCard"));
        tryCompare(ScreenTest, "stack", ["prescriptions", "prescription"]);
        const page = ScreenTest.find("prescription");
        compare(page.index, data.index);
        compare(page.exerciseId, data.exerciseId);
        compare(ScreenTest.find("prescriptionsContentList"), list);
        compare(ScreenTest.find("prescriptionsViewModel").loading, false);
        compare(segmentRequests().length, 1);
    }

    // One request for the user. A message that keeps the user but changes a colour asks for nothing; the
    // request that a new user causes is the marker that any reload before it would have come in.
    function test_requestsOnlyWhenTheUserChanges() {
        openList("demo-user");
        compare(segmentRequests(), [["GET", "user_id=demo-user&exclude_all_equipment=true"]]);
        configure("demo-user", {
                "theme": {
                    "colors": {
                        "prescriptions": "#FF9800"
                    }
                }
            });
        compare(Theme.prescriptions, "#ff9800");
        compare(ScreenTest.find("prescriptionsLoadingList"), null);
        ScreenTest.setFault({
                "method": "GET",
                "path": testCase.segmentsPath,
                "delay_ms": 600
            });
        configure("seeded-user", {});
        tryVerify(() => ScreenTest.find("prescriptionsLoadingList") !== null, 1000);
        tryVerify(() => ScreenTest.find("prescriptionsContentList") !== null, 5000);
        compare(segmentRequests(), [["GET", "user_id=demo-user&exclude_all_equipment=true"], ["GET", "user_id=seeded-user&exclude_all_equipment=true"]]);
    }

    // Segments without exercises only: the header texts and the empty view, no blocks.
    function test_emptyList() {
        ScreenTest.openModule();
        ScreenTest.setFault({
                "method": "GET",
                "path": testCase.segmentsPath,
                "status": 200,
                "body": JSON.stringify({
                        "result": [{
                                "body_segment_id": 3,
                                "status": "good",
                                "label": "Shoulders",
                                "prescribed_execises": []
                            }]
                    }),
                "content_type": "application/json"
            });
        configure("demo-user", {});
        tryVerify(() => ScreenTest.find("prescriptionsEmptyList") !== null, 5000);
        compare(ScreenTest.find("prescriptionsEmptyTitle").text, "You won't have any prescriptions\u2026 yet!");
        compare(ScreenTest.find("prescriptionsSegment0"), null);
        verify(ScreenTest.find("prescriptionsTitle").visible);
    }

    // A one-exercise list gives one card with index 0.
    function test_oneExercise() {
        ScreenTest.openModule();
        ScreenTest.setFault({
                "method": "GET",
                "path": testCase.segmentsPath,
                "status": 200,
                "body": JSON.stringify({
                        "result": [{
                                "body_segment_id": 9,
                                "status": "x",
                                "label": "hips",
                                "prescribed_execises": [{
                                        "id": 105,
                                        "name": "Plank",
                                        "is_bilateral": false,
                                        "recommended_duration": 3,
                                        "exercise_audio_cue": "",
                                        "exercise_audio_name": "",
                                        "exercise_video": "",
                                        "exercise_image": "",
                                        "exercise_cues": []
                                    }]
                            }]
                    }),
                "content_type": "application/json"
            });
        configure("demo-user", {});
        tryVerify(() => ScreenTest.find("prescriptionsContentList") !== null, 5000);
        compare(drawnSegments(), [{
                    "label": "HIPS",
                    "cards": ["0 Plank (no picture)"]
                }]);
    }

    function test_titleShadow_data() {
        return [{
                "tag": "shadow",
                "hide": false,
                "shown": true
            }, {
                "tag": "hideDropShadow",
                "hide": true,
                "shown": false
            }];
    }

    function test_titleShadow(data) {
        openList("demo-user", {
                "theme": {
                    "colors": {
                        "hide_drop_shadow": data.hide
                    }
                }
            });
        compare(ScreenTest.find("prescriptionsTitle").shadowShown, data.shown);
    }

    function test_failureShowsTheErrorPage() {
        ScreenTest.openModule();
        ScreenTest.setFault({
                "method": "GET",
                "path": testCase.segmentsPath,
                "status": 500
            });
        // The failed request leaves one warning.
        ignoreWarning(/^GET \/api\/v1\/body_segments\/body_segment_exercises failed after \d+ ms: status 500$/);
        configure("demo-user", {});
        tryVerify(() => ScreenTest.find("prescriptionsError") !== null, 5000);
        compare(ScreenTest.find("prescriptionsContentList"), null);
        // The list is the first page: going back leaves the module.
        mouseClick(ScreenTest.find("goBackButton"));
        tryCompare(ScreenTest, "closeRequests", 1);
    }

    // Lines and cards the views have built: delegates in view (and in the views' small cache) only.
    function builtLines(view: Item): int {
        return Array.from(view.contentItem.children).filter(item => item.kind !== undefined).length;
    }

    // What `count` answers once it has stayed the same for a quarter of a second.
    function settled(count: var): int {
        let last = count();
        let since = Date.now();
        const start = since;
        while (Date.now() - since < 250 && Date.now() - start < 10000) {
            wait(25);
            const now = count();
            if (now !== last) {
                last = now;
                since = Date.now();
            }
        }
        return last;
    }

    function builtCards(row: Item): int {
        return Array.from(row.contentItem.children).filter(item => item.flatIndex !== undefined).length;
    }

    // `count` segments of `perSegment` exercises, named by their flattened indexes; the exercise of index
    // `special` has the sample data's id 105.
    function manySegments(count: int, perSegment: int, special: int): var {
        const segments = [];
        for (let s = 0; s < count; ++s) {
            const exercises = [];
            for (let e = 0; e < perSegment; ++e) {
                const index = perSegment * s + e;
                exercises.push({
                        "id": index === special ? 105 : 5000 + index,
                        "name": "Exercise " + index,
                        "is_bilateral": false,
                        "recommended_duration": 3,
                        "exercise_audio_cue": "",
                        "exercise_audio_name": "",
                        "exercise_video": "",
                        "exercise_image": "",
                        "exercise_cues": []
                    });
            }
            segments.push({
                    "body_segment_id": s + 1,
                    "status": "x",
                    "label": "Segment " + s,
                    "prescribed_execises": exercises
                });
        }
        return segments;
    }

    // Opens the list on `segments` in place of the sample data.
    function openSegments(segments: var) {
        ScreenTest.openModule();
        ScreenTest.setFault({
                "method": "GET",
                "path": testCase.segmentsPath,
                "status": 200,
                "body": JSON.stringify({
                        "result": segments
                    }),
                "content_type": "application/json"
            });
        configure("demo-user", {});
        tryVerify(() => ScreenTest.find("prescriptionsContentList") !== null, 5000);
        waitForRendering(ScreenTest.window.contentItem);
    }

    // 1,000 exercises in 50 segments of 20: the list builds only the segments in view and each row only the
    // cards in view, also after scrolling to the end; a card far down, scrolled to, opens the player with its
    // own index and id.
    function test_manyExercisesAreBuiltLazily() {
        openSegments(manySegments(50, 20, 977));
        const view = list();
        compare(view.count, 51);
        tryCompare(ScreenTest.find("navigator"), "busy", false);
        view.forceLayout();
        const first = findChild(view.itemAtIndex(1), "prescriptionsCards0");
        compare(first.count, 20);
        // A view builds the lines of its cache over the passes after it shows: counted once it is done.
        const lines = settled(() => builtLines(view));
        verify(lines <= 12, lines + " lines built");
        const cards = settled(() => builtCards(first));
        verify(cards <= 8, cards + " cards built");

        // Segment 48 is line 49; its card 17 has the flattened index 977.
        view.positionViewAtIndex(49, ListView.Contain);
        view.forceLayout();
        const row = findChild(view.itemAtIndex(49), "prescriptionsCards48");
        row.positionViewAtIndex(17, ListView.Contain);
        row.forceLayout();
        waitForRendering(ScreenTest.window.contentItem);
        const linesAtTheEnd = settled(() => builtLines(view));
        verify(linesAtTheEnd <= 12, linesAtTheEnd + " lines built at the end");
        const cardsAtTheEnd = settled(() => builtCards(row));
        verify(cardsAtTheEnd <= 8, cardsAtTheEnd + " cards built at the end");
        const target = ScreenTest.find("prescribedExercise977");
        verify(target, "card 977 not built in view");
        compare(findChild(target, "prescribedExerciseName").text, "Exercise 977");
        tryCompare(ScreenTest.find("navigator"), "busy", false);
        mouseClick(findChild(target, "prescribedExerciseCard"));
        tryCompare(ScreenTest, "stack", ["prescriptions", "prescription"]);
        compare(ScreenTest.find("prescription").index, 977);
        compare(ScreenTest.find("prescription").exerciseId, "105");
    }

    // Where a row shows its cards: the flattened index and the place in the row of every card in view.
    function shownCards(row: Item): list<string> {
        const shown = [];
        for (let c = 0; c < row.count; ++c) {
            const slot = row.itemAtIndex(c);
            const x = slot ? slot.mapToItem(row, 0, 0).x : 0;
            if (slot && x < row.width && x + slot.width > 0)
                shown.push(slot.flatIndex + " at " + x);
        }
        return shown;
    }

    // A row scrolled sideways keeps its place while the page scrolls away from it, its line destroyed, and
    // back: the line made again shows the same cards at the same places. A row never scrolled still starts
    // with its first card.
    function test_rowKeepsItsPlaceOutOfView() {
        openSegments(manySegments(20, 6, -1));
        tryCompare(ScreenTest.find("navigator"), "busy", false);
        const view = list();
        // The page's first lines may still be on their way when it shows.
        tryVerify(() => view.itemAtIndex(1) !== null, 5000, "the first row was not built");
        const row = findChild(view.itemAtIndex(1), "prescriptionsCards0");
        const atStart = shownCards(row);
        compare(atStart[0], "0 at 16");
        mouseDrag(row, row.width - 20, 60, -200, 0);
        tryCompare(row, "moving", false);
        const scrolled = shownCards(row);
        verify(scrolled[0] !== atStart[0], "the row did not scroll: " + scrolled);
        view.positionViewAtEnd();
        view.forceLayout();
        waitForRendering(ScreenTest.window.contentItem);
        compare(view.itemAtIndex(1), null);
        compare(ScreenTest.find("prescriptionsCards0"), null);
        compare(ScreenTest.find("prescribedExercise0"), null);
        view.positionViewAtBeginning();
        view.forceLayout();
        waitForRendering(ScreenTest.window.contentItem);
        const again = findChild(view.itemAtIndex(1), "prescriptionsCards0");
        verify(again, "the row's line was not made again");
        compare(shownCards(again), scrolled);
        const next = findChild(view.itemAtIndex(2), "prescriptionsCards1");
        verify(next, "the second row was not built");
        compare(shownCards(next)[0], "6 at 16");
    }

    // A label and a name of 1 MB without a space reach the list cut to a few thousand characters; the list
    // shows them at once.
    function test_hugeUnbrokenTextsAreCut() {
        const huge = "W".repeat(1024 * 1024);
        ScreenTest.openModule();
        ScreenTest.setFault({
                "method": "GET",
                "path": testCase.segmentsPath,
                "status": 200,
                "body": JSON.stringify({
                        "result": [{
                                "body_segment_id": 1,
                                "status": "x",
                                "label": huge,
                                "prescribed_execises": [{
                                        "id": 105,
                                        "name": huge,
                                        "is_bilateral": false,
                                        "recommended_duration": 3,
                                        "exercise_audio_cue": "",
                                        "exercise_audio_name": "",
                                        "exercise_video": "",
                                        "exercise_image": "",
                                        "exercise_cues": []
                                    }]
                            }]
                    }),
                "content_type": "application/json"
            });
        configure("demo-user", {});
        tryVerify(() => ScreenTest.find("prescribedExercise0") !== null, 5000);
        const name = findChild(ScreenTest.find("prescribedExercise0"), "prescribedExerciseName").text;
        verify(name.length > 1000 && name.length < 10000, "name of " + name.length);
        compare(name[name.length - 1], "\u2026");
        verify(ScreenTest.find("prescriptionsSegmentLabel").text.length < 10000);
    }
}
