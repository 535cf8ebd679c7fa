import QtQuick
import QtTest
import Plyx.Components
import Plyx.Testing

// The session builder page against the fixture backend: the tiles opening one after the other as answers
// are chosen, "BUILD SESSION" and its steps, the placeholder and fresh questions after the loading step's
// wait, no durations, a failed request, and a page left between the two requests.
TestCase {
    id: testCase

    // A page that is leaving; the property turns null once the page is destroyed.
    property QtObject leavingPage: null
    name: "SessionBuilder"
    when: windowShown

    readonly property string attributesPath: "/api/v1/workout_templates/attributes"
    readonly property string equipmentPath: "/api/v1/exercises/equipment"

    function configure(startingPage: string, extra) {
        const configuration = {
            "apiKey": ScreenTest.apiKey,
            "apiBaseUrl": ScreenTest.baseUrl,
            "userId": "demo-user",
            "startingPage": startingPage
        };
        for (const key in extra || {})
            configuration[key] = extra[key];
        const reply = ScreenTest.configure(configuration);
        verify(reply.ok, reply.code + " " + reply.message);
    }

    // Opens the module with the builder as its first page and waits for the questions.
    function openBuilder(extra) {
        ScreenTest.openModule();
        configure("session-builder", extra);
        tryCompare(ScreenTest, "stack", ["session-builder"]);
        tryVerify(() => ScreenTest.find("sessionBuilderInput") !== null, 5000, "the questions never showed");
        tryCompare(ScreenTest.find("navigator"), "busy", false);
        waitForRendering(ScreenTest.window.contentItem);
    }

    function cleanup() {
        ScreenTest.clearFaults();
        ScreenTest.closeModule();
    }

    function builderRequests(): list<string> {
        return ScreenTest.requests().filter(r => r.path === attributesPath || r.path === equipmentPath).map(r => r.path);
    }

    function list(counter: int): Item {
        return ScreenTest.find("list-questions-" + counter);
    }

    function tile(counter: int, index: int): Item {
        const found = list(counter).tileAt(index);
        verify(found, "no tile " + index);
        return found;
    }

    function answer(questionId: int, answerId: int): Item {
        const found = ScreenTest.find("answer-" + questionId + "-" + answerId);
        verify(found, "no answer " + answerId + " of question " + questionId);
        return found;
    }

    function badgeShown(item: Item): bool {
        return findChild(item, "answeredBadge").visible;
    }

    function chosenText(item: Item): string {
        return findChild(item, "answersSelected").text;
    }

    // Taps the header of a tile and waits until its content has finished opening or closing.
    function tapTile(item: Item) {
        const wasOpen = item.isExpanded;
        mouseClick(findChild(item, "header"));
        compare(item.isExpanded, !wasOpen, "the tap did not reach " + item.objectName);
        waitForTile(item);
    }

    function waitForTile(item: Item) {
        const area = findChild(item, "contentArea");
        tryVerify(() => area.height === (item.isExpanded ? area.children[0].height : 0), 2000);
    }

    function tap(questionId: int, answerId: int) {
        mouseClick(answer(questionId, answerId));
    }

    function buildButton(): Item {
        return ScreenTest.find("buildSessionButton");
    }

    // The whole way through: one tile open at a time, answers updating their tile in place, the tiles
    // opening one after the other, "BUILD SESSION" enabled by four answers in all, its steps, the loading
    // step asking by the answers and discarding them, and fresh closed tiles on the way back.
    function test_builder_scenario() {
        openBuilder({
                "workoutId": 7
            });
        compare(builderRequests(), [attributesPath, equipmentPath]);
        compare(ScreenTest.selectedWorkoutId(), "7");
        verify(list(0), "the first list is not keyed 0");
        const time = tile(0, 0);
        const equipment = tile(0, 1);
        const bodyArea = tile(0, 2);
        const focus = tile(0, 3);
        compare([time, equipment, bodyArea, focus].map(t => t.objectName), ["question-0", "question-1", "question-2", "question-3"]);
        compare([time, equipment, bodyArea, focus].map(t => t.tileEnabled), [true, false, false, false]);
        verify(!buildButton().enabled);

        // A closed tile further down does not open.
        mouseClick(findChild(equipment, "header"));
        verify(!equipment.isExpanded, "a disabled tile opened");
        tapTile(time);
        verify(time.isExpanded);
        // The buttons stay the same objects through a tap: they follow their answer, not a copy.
        const tenMinutes = answer(0, 1);
        compare(tenMinutes.text, "10 min");
        tap(0, 1);
        compare(answer(0, 1), tenMinutes, "the tapped button was made anew");
        verify(tenMinutes.isSelected);
        verify(time.isExpanded, "choosing an answer closed the tile");
        compare(chosenText(time), "10 min");
        verify(badgeShown(time));
        // The badge sits inside the tile: 16 of margin, 24 of header padding and 4 of its own space.
        const badge = findChild(time, "answeredBadge");
        compare(badge.mapToItem(time, 0, 0).x + badge.width, time.width - 44);
        verify(equipment.tileEnabled);
        tap(0, 3);
        compare(chosenText(time), "20 min");
        verify(!tenMinutes.isSelected);
        tap(0, 3);
        compare(chosenText(time), "");
        verify(!badgeShown(time));
        verify(!equipment.tileEnabled, "unchoosing the only duration left the next tile openable");
        tap(0, 3);
        verify(time.isExpanded);

        // Opening the next tile closes the open one.
        tapTile(equipment);
        verify(equipment.isExpanded);
        waitForTile(time);
        verify(!time.isExpanded);
        compare(list(0).tiles.openedIndexes(), [1]);
        // The equipment in the backend's order, not by id, flowing onto lines of 140-wide buttons.
        const labels = ["Kettlebell", "Mat", "Chair", "Dumbbells", "Resistance band"];
        const ids = [4, 1, 5, 2, 3];
        compare(ids.map(id => answer(1, id).text), labels);
        compare(answer(1, 4).width, 140);
        compare(answer(1, 1).x, answer(1, 4).x + 148);
        tap(1, 1);
        tap(1, 4);
        compare(chosenText(equipment), "Kettlebell\nMat");
        verify(equipment.isExpanded);
        verify(!buildButton().enabled, "three answers enabled the button");
        tap(1, 5);
        verify(buildButton().enabled, "a duration and three equipment items did not enable the button");
        tap(1, 5);
        verify(!buildButton().enabled);
        verify(bodyArea.tileEnabled);
        verify(!focus.tileEnabled);

        // The Body Area buttons are narrower than asked, to fit the tile.
        tapTile(bodyArea);
        const lowerBody = answer(2, 2);
        compare(lowerBody.text, "lower  BODY");
        const contentWidth = findChild(bodyArea, "answerButtons").width;
        verify(contentWidth < 350, "the window leaves room for the full width: " + contentWidth);
        compare(lowerBody.width, contentWidth);
        compare(lowerBody.height, 53);
        tap(2, 2);
        compare(chosenText(bodyArea), "lower  BODY");
        verify(focus.tileEnabled);
        verify(buildButton().enabled);
        tapTile(focus);
        compare(answer(3, 0).width, 93);
        compare(answer(3, 0).height, 166);
        tap(3, 0);
        compare(chosenText(focus), "Strength");
        verify(buildButton().enabled);

        // At the push, the tiles are already closed and the selected workout is already forgotten.
        let atPush = null;
        const onStack = () => {
            if (atPush === null && ScreenTest.stack.length === 2)
                atPush = {
                    "selected": ScreenTest.selectedWorkoutId(),
                    "newList": list(1) !== null
                };
        };
        ScreenTest.stackChanged.connect(onStack);
        mouseClick(buildButton());
        tryCompare(ScreenTest, "stack", ["session-builder", "quorix-session-loading"]);
        ScreenTest.stackChanged.disconnect(onStack);
        compare(atPush, {
                "selected": "",
                "newList": true
            });
        tryCompare(ScreenTest.find("navigator"), "busy", false);
        // Under the loading page, the builder already shows a new list with every tile closed.
        const closedList = list(1);
        verify(closedList);
        compare(closedList.tiles.openedIndexes(), []);
        for (let i = 0; i < 4; ++i)
            verify(!closedList.tileAt(i).isExpanded, "tile " + i + " is open under the loading page");

        // After its wait the loading step asks by the answers (the old workout id is gone) and discards them:
        // the builder below shows its placeholder, then fresh questions with nothing chosen. The query is
        // form-encoded (a space is "+").
        ScreenTest.setFault({
                "method": "GET",
                "path": attributesPath,
                "status": 200,
                "body": JSON.stringify({
                        "success": true,
                        "result": {
                            "Modality": ["Strength"],
                            "Duration": [5, 10],
                            "Area_of_body": ["Core"]
                        }
                    }),
                "content_type": "application/json",
                "delay_ms": 300
            });
        ScreenTest.waitOutDelays(2000);
        tryVerify(() => ScreenTest.find("sessionBuilderLoading") !== null, 2000, "no placeholder after the wait");
        const isWorkoutRequest = r => r.path.startsWith("/api/v1/workout_templates/") && r.path !== attributesPath;
        tryVerify(() => ScreenTest.requests().some(isWorkoutRequest), 5000, "the loading step asked for no workout");
        const workoutRequests = ScreenTest.requests().filter(isWorkoutRequest);
        compare(workoutRequests.map(r => [r.path, r.query]), [["/api/v1/workout_templates/generate_workout_from_attributes", "duration=20&area_of_body=lower++BODY&modality=Strength&user_id=demo-user&" + "available_equipment%5B4%5D=4&available_equipment%5B1%5D=1"]]);
        tryVerify(() => ScreenTest.find("sessionBuilderInput") !== null, 5000, "the questions never came back");
        compare(builderRequests(), [attributesPath, equipmentPath, attributesPath, equipmentPath]);
        verify(!buildButton().enabled);
        tryCompare(ScreenTest, "stack", ["session-builder", "quorix-session-overview"]);
        tryCompare(ScreenTest.find("navigator"), "busy", false);
        ModuleNavigation.pop();
        tryCompare(ScreenTest, "stack", ["session-builder"]);
        tryCompare(ScreenTest.find("navigator"), "busy", false);
        const fresh = list(0);
        verify(fresh, "the fresh questions are not in a list keyed 0");
        compare(fresh.tiles.openedIndexes(), []);
        for (let i = 0; i < 4; ++i) {
            verify(!fresh.tileAt(i).isExpanded, "tile " + i + " is open on return");
            compare(chosenText(fresh.tileAt(i)), "");
        }
        verify(!fresh.tileAt(1).tileEnabled);
    }

    // With hideDropShadow neither the title, the tiles nor the answer buttons show a shadow.
    function test_shadows_data() {
        return [{
                "tag": "shown",
                "hide": false
            }, {
                "tag": "hidden",
                "hide": true
            }];
    }

    function test_shadows(data) {
        openBuilder({
                "theme": {
                    "colors": {
                        "hide_drop_shadow": data.hide
                    }
                }
            });
        compare(ScreenTest.find("sessionBuilderTitle").shadowShown, !data.hide);
        tapTile(tile(0, 0));
        compare(findChild(tile(0, 0), "tileShadow").shadowShown, !data.hide);
        compare(findChild(answer(0, 0), "answerShadow").shadowShown, !data.hide);
    }

    // No duration to choose: every later tile stays closed and the button disabled.
    function test_no_durations() {
        ScreenTest.openModule();
        ScreenTest.setFault({
                "method": "GET",
                "path": attributesPath,
                "status": 200,
                "body": JSON.stringify({
                        "success": true,
                        "result": {
                            "Modality": ["Strength"],
                            "Duration": [],
                            "Area_of_body": ["Core"]
                        }
                    }),
                "content_type": "application/json"
            });
        configure("session-builder");
        tryVerify(() => ScreenTest.find("sessionBuilderInput") !== null, 5000);
        tryCompare(ScreenTest.find("navigator"), "busy", false);
        waitForRendering(ScreenTest.window.contentItem);
        tapTile(tile(0, 0));
        verify(tile(0, 0).isExpanded, "the Time tile did not open");
        compare(Array.from(findChild(tile(0, 0), "answerButtons").children).filter(c => c.objectName.startsWith("answer-")).length, 0);
        for (let i = 1; i < 4; ++i) {
            verify(!tile(0, i).tileEnabled);
            mouseClick(findChild(tile(0, i), "header"));
            verify(!tile(0, i).isExpanded);
        }
        verify(!buildButton().enabled);
    }

    // A failed attributes request shows the shared error page, and the equipment is never asked for.
    function test_attributes_failure_shows_the_error_page() {
        ScreenTest.openModule();
        ScreenTest.setFault({
                "method": "GET",
                "path": attributesPath,
                "status": 500,
                "body": "{}"
            });
        // The failed request leaves one warning.
        ignoreWarning(/^GET \/api\/v1\/workout_templates\/attributes failed after \d+ ms: status 500$/);
        configure("session-builder");
        tryVerify(() => ScreenTest.find("sessionBuilderError") !== null, 5000, "no error page");
        compare(builderRequests(), [attributesPath]);
        verify(ScreenTest.find("sessionBuilderInput") === null);
    }

    // The page left while the attributes were on their way: its holder is released and the equipment is not
    // asked for. The page opened again afterwards asks for both, once each; its equipment answer comes after
    // the first page's attributes answer, which was sent first with the same delay.
    function test_left_between_the_two_requests() {
        ScreenTest.openModule();
        configure("directory");
        tryCompare(ScreenTest, "stack", ["directory"]);
        ScreenTest.setFault({
                "method": "GET",
                "path": attributesPath,
                "status": 200,
                "body": JSON.stringify({
                        "success": true,
                        "result": {
                            "Modality": ["Strength"],
                            "Duration": [5],
                            "Area_of_body": ["Core"]
                        }
                    }),
                "content_type": "application/json",
                "delay_ms": 1500
            });
        ModuleNavigation.push("session-builder", {});
        tryCompare(ScreenTest, "stack", ["directory", "session-builder"]);
        tryVerify(() => builderRequests().length === 1, 5000);
        tryCompare(ScreenTest.find("navigator"), "busy", false);
        testCase.leavingPage = ScreenTest.find("session-builder");
        verify(testCase.leavingPage !== null);
        ModuleNavigation.pop();
        tryCompare(ScreenTest, "stack", ["directory"]);
        // The questions are released with the last page that shows them; a page opened before then would
        // share them. Once the held answer has come in and been dealt with, the released build has had its
        // chance to ask for the equipment, and must not have.
        tryVerify(() => testCase.leavingPage === null, 5000);
        verify(ScreenTest.requestsEnded(), "the held answer never came");
        compare(builderRequests(), [attributesPath]);
        ModuleNavigation.push("session-builder", {});
        tryVerify(() => ScreenTest.find("sessionBuilderInput") !== null, 5000);
        compare(builderRequests(), [attributesPath, attributesPath, equipmentPath]);
    }
}
