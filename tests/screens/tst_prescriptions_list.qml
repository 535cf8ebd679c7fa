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

    function card(index: int): Item {
        const found = ScreenTest.find("prescribedExercise" + index);
        verify(found, "no card " + index);
        return found;
    }

    // The blocks as drawn: each label with its cards as "<index> <name>", and which cards show the
    // empty-picture panel.
    function drawnSegments() {
        const blocks = [];
        for (let i = 0; ScreenTest.find("prescriptionsSegment" + i) !== null; ++i) {
            const block = ScreenTest.find("prescriptionsSegment" + i);
            const row = findChild(block, "prescriptionsCards" + i);
            const cards = [];
            const items = Array.from(row.contentItem.children[0].children).filter(item => item.flatIndex !== undefined);
            items.sort((a, b) => a.x - b.x);
            for (const item of items) {
                const empty = findChild(item, "prescribedExerciseEmptyImage");
                cards.push(item.flatIndex + " " + findChild(item, "prescribedExerciseName").text + (empty.visible ? " (no picture)" : ""));
            }
            blocks.push({
                    "label": findChild(block, "prescriptionsSegmentLabel").text,
                    "cards": cards
                });
        }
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
                "exerciseId": 101
            }, {
                "tag": "first card of the second segment",
                "index": 2,
                "exerciseId": 103
            }, {
                "tag": "fourth card, last of its segment",
                "index": 3,
                "exerciseId": 104
            }, {
                "tag": "after a dropped segment",
                "index": 5,
                "exerciseId": 106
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
}
