import QtQuick
import QtTest
import Plyx.Components
import Plyx.Testing

// The pre-generated sessions page as the host opens it ("minis"), against the fixture backend: its three
// layouts with their rows and the two requests behind them, a failed answer, a bad host category, a tap
// on each kind of item, the scrolling of the list and of the category rows, long texts, shadows, missing
// pictures and the loading view.
TestCase {
    id: testCase
    name: "WorkoutPregenerated"
    when: windowShown

    readonly property string listPath: "/api/v1/workout_templates/list"
    readonly property var recommendedRequest: [listPath, "user_id=demo-user&tags=recommended"]
    readonly property var fullRequest: [listPath, "user_id=demo-user"]
    // The host categories of the fixture's own configuration.
    readonly property var hostCategories: [{
            "name": "Mobility",
            "tags": ["mobility", "stretching"]
        }, {
            "name": "Strength",
            "tags": ["strength"]
        }]
    readonly property var allNames: ["Lower Body Strength", "Morning Mobility", "Core Builder", "Desk Break Stretch", "Balance Basics", "Unreadable Session", "Full Body Flow", "Evening Stretch and Wind Down Routine for a Better Night of Sleep"]
    readonly property var recommendedNames: ["Lower Body Strength", "Morning Mobility", "Evening Stretch and Wind Down Routine for a Better Night of Sleep"]

    function configure(extra: var) {
        const message = {
            "apiKey": ScreenTest.apiKey,
            "apiBaseUrl": ScreenTest.baseUrl,
            "userId": "demo-user",
            "startingPage": "minis"
        };
        for (const key in extra)
            message[key] = extra[key];
        const reply = ScreenTest.configure(message);
        verify(reply.ok, reply.code + " " + reply.message);
    }

    // Opens the module on the page (with `extra` in the configuration, and the list answered with
    // `answer` when given) and waits for the view `shown`.
    function openPage(extra: var, shown: string, answer: var) {
        ScreenTest.openModule();
        if (answer)
            answerList(answer);
        configure(extra || {});
        tryCompare(ScreenTest, "stack", ["minis"]);
        tryVerify(() => ScreenTest.find(shown || "workoutPregeneratedContent") !== null, 5000, "never showed " + shown);
        // Taps reach the page once it has come in.
        tryCompare(ScreenTest.find("navigator"), "busy", false);
        waitForRendering(ScreenTest.window.contentItem);
    }

    function answerList(envelope: var) {
        ScreenTest.setFault({
                "method": "GET",
                "path": testCase.listPath,
                "status": 200,
                "body": JSON.stringify(envelope),
                "content_type": "application/json"
            });
    }

    function cleanup() {
        ScreenTest.closeModule();
    }

    function apiRequests() {
        return ScreenTest.requests().filter(r => r.path.startsWith("/api/")).map(r => [r.path, r.query]);
    }

    function list(): Item {
        return ScreenTest.find("sessionsScroller");
    }

    // The item of that name, the lines brought into view in turn until it is built (lines out of view are
    // not); the list stays where the item is.
    function item(objectName: string): Item {
        const view = list();
        for (let i = 0; view && i < view.count && ScreenTest.find(objectName) === null; ++i) {
            view.positionViewAtIndex(i, ListView.Contain);
            view.forceLayout();
        }
        const found = ScreenTest.find(objectName);
        verify(found, "no " + objectName);
        return found;
    }

    // Calls `visit` with every line of the list, each brought into view first; then back to the top.
    function walk(visit) {
        const view = list();
        for (let i = 0; i < view.count; ++i) {
            view.positionViewAtIndex(i, ListView.Contain);
            view.forceLayout();
            const line = view.itemAtIndex(i);
            verify(line, "line " + i + " was not built in view");
            visit(line);
        }
        view.positionViewAtBeginning();
    }

    function gridNames(): list<string> {
        const names = [];
        walk(line => {
                if (line.kind !== "gridRow")
                    return;
                for (const i of [2 * line.position, 2 * line.position + 1]) {
                    const tile = findChild(line, "gridItem" + i);
                    if (tile)
                        names.push(findChild(tile, "workoutItemName").text);
                }
            });
        return names;
    }

    function recommendedCards(): list<string> {
        const names = [];
        walk(line => {
                if (line.kind === "recommended")
                    names.push(findChild(findChild(line, "recommendedItem" + line.position), "recommendedName").text);
            });
        return names;
    }

    // The category rows as "Name: tile, tile", each tile brought into view in turn.
    function rows(): list<string> {
        const shown = [];
        walk(line => {
                if (line.kind !== "category")
                    return;
                const row = findChild(line, "categoryRow" + line.position);
                const tiles = [];
                for (let j = 0; j < row.count; ++j) {
                    row.positionViewAtIndex(j, ListView.Contain);
                    tiles.push(findChild(findChild(row.itemAtIndex(j), "categoryItem" + line.position + "_" + j), "workoutItemName").text);
                }
                row.positionViewAtBeginning();
                shown.push(findChild(line, "categoryName" + line.position).text + ": " + tiles.join(", "));
            });
        return shown;
    }

    // Each layout with what it lists, after the recommended list was asked for and then the full list.
    function test_layouts_data() {
        return [{
                "tag": "no host categories: the grid of every template",
                "extra": {},
                "grid": testCase.allNames,
                "recommended": [],
                "rows": [],
                "empty": false
            }, {
                "tag": "host categories: the recommended cards and a row per category",
                "extra": {
                    "workout_categories": testCase.hostCategories
                },
                "grid": [],
                "recommended": testCase.recommendedNames,
                "rows": ["Mobility: Morning Mobility, Desk Break Stretch, Full Body Flow", "Strength: Lower Body Strength, Core Builder, Full Body Flow"],
                "empty": false
            }, {
                "tag": "host categories that match nothing: the recommended cards alone",
                "extra": {
                    "workout_categories": [{
                            "name": "Yoga",
                            "tags": ["yoga", "Mobility "]
                        }]
                },
                "grid": [],
                "recommended": testCase.recommendedNames,
                "rows": [],
                "empty": false
            }, {
                "tag": "no templates at all: the empty state",
                "extra": {},
                "answer": {
                    "success": true,
                    "result": []
                },
                "grid": [],
                "recommended": [],
                "rows": [],
                "empty": true
            }];
    }

    function test_layouts(data) {
        ScreenTest.openModule();
        if (data.answer)
            answerList(data.answer);
        configure(data.extra);
        tryVerify(() => ScreenTest.find("workoutPregeneratedContent") !== null, 5000);
        compare(apiRequests(), [testCase.recommendedRequest, testCase.fullRequest]);
        compare(item("sessionsTitle").text, "Your Sessions");
        compare(gridNames(), data.grid);
        compare(recommendedCards(), data.recommended);
        compare(ScreenTest.find("recommendedHeading") !== null, data.recommended.length > 0);
        compare(rows(), data.rows);
        const empty = ScreenTest.find("emptyWorkoutsText");
        compare(empty !== null, data.empty);
        if (data.empty)
            compare(empty.text, "You don\u2019t have any sessions yet!");
    }

    // Two columns; the tiles of a row start on one line and the next row starts 24 below the taller one.
    function test_gridColumns() {
        openPage({});
        const at = i => item("gridItem" + i).mapToItem(null, 0, 0);
        compare(at(0).y, at(1).y);
        compare(at(2).x, at(0).x);
        verify(at(1).x > at(0).x + 160, "second column at " + at(1).x);
        const rowHeight = Math.max(item("gridItem0").height, item("gridItem1").height);
        compare(at(2).y, at(0).y + rowHeight + 24);
    }

    // A refused or unreadable recommended list shows the error page, and the full list is never asked for.
    function test_failedList_data() {
        return [{
                "tag": "status 500",
                "status": 500,
                "body": "{}"
            }, {
                "tag": "success false",
                "status": 200,
                "body": JSON.stringify({
                        "success": false,
                        "error_message": "No templates"
                    })
            }, {
                "tag": "a template without its name",
                "status": 200,
                "body": JSON.stringify({
                        "success": true,
                        "result": [{
                                "id": 1,
                                "num_exercises": 1,
                                "modality": "Strength",
                                "duration": 5
                            }]
                    }),
                "warning": "unreadable answer: result\\[0\\]\\.name: .*"
            }, {
                "tag": "connection closed before the answer",
                "close": true,
                "warning": "Connection closed before the answer"
            }];
    }

    function test_failedList(data) {
        ScreenTest.openModule();
        ScreenTest.setFault({
                "method": "GET",
                "path": testCase.listPath,
                "status": data.status ?? null,
                "body": data.body ?? null,
                "content_type": "application/json",
                "close_connection": data.close ?? false
            });
        // A refused status, an answer that cannot be read and a connection closed before the answer are failed
        // requests, each sent once and logged once; an answer that says "success" false is not logged.
        const warning = data.warning ?? (data.status !== 200 ? "status " + data.status : null);
        if (warning !== null)
            ignoreWarning(new RegExp("^GET /api/v1/workout_templates/list failed after \\d+ ms: " + warning + "$"));
        configure({});
        tryVerify(() => ScreenTest.find("workoutPregeneratedError") !== null, 5000);
        compare(apiRequests(), [testCase.recommendedRequest]);
        verify(ScreenTest.find("workoutPregeneratedContent") === null);
    }

    // A host category that cannot be read shows the error page before anything is asked.
    function test_badCategory_data() {
        return [{
                "tag": "not an object",
                "categories": ["Mobility"]
            }, {
                "tag": "no name",
                "categories": [{
                        "tags": ["mobility"]
                    }]
            }, {
                "tag": "a good one, then a number",
                "categories": [{
                        "name": "Mobility"
                    }, 5]
            }];
    }

    function test_badCategory(data) {
        openPage({
                "workout_categories": data.categories
            }, "workoutPregeneratedError");
        compare(apiRequests(), []);
    }

    // A tap selects the template before the loading page is pushed over this page, overwriting the host's
    // workout id; the covered page opens nothing more. Back on this page the lists are the same, nothing is
    // asked again, and the selection stays.
    function test_tap_data() {
        return [{
                "tag": "grid tile",
                "extra": {},
                "item": "gridItem2",
                "id": "15"
            }, {
                "tag": "recommended card",
                "extra": {
                    "workout_categories": testCase.hostCategories
                },
                "item": "recommendedItem1",
                "id": "12"
            }, {
                "tag": "category tile",
                "extra": {
                    "workout_categories": testCase.hostCategories
                },
                "item": "categoryItem0_1",
                "id": "21"
            }];
    }

    function test_tap(data) {
        const extra = Object.assign({
                "workoutId": 42
            }, data.extra);
        openPage(extra);
        compare(ScreenTest.selectedWorkoutId(), "42");
        const before = {
            "grid": gridNames(),
            "recommended": recommendedCards(),
            "rows": rows()
        };
        let selectedAtPush = null;
        const record = () => {
            if (ScreenTest.stack.length === 2)
                selectedAtPush = ScreenTest.selectedWorkoutId();
        };
        ScreenTest.stackChanged.connect(record);
        mouseClick(item(data.item));
        tryCompare(ScreenTest, "stack", ["minis", "quorix-session-loading"]);
        ScreenTest.stackChanged.disconnect(record);
        compare(selectedAtPush, data.id);
        tryCompare(ScreenTest.find("navigator"), "busy", false);
        // The covered page opens nothing more.
        item("minis").openWorkout("7");
        compare(ScreenTest.stack, ["minis", "quorix-session-loading"]);
        compare(ScreenTest.selectedWorkoutId(), data.id);
        ModuleNavigation.pop();
        tryCompare(ScreenTest, "stack", ["minis"]);
        tryCompare(ScreenTest.find("navigator"), "busy", false);
        compare(gridNames(), before.grid);
        compare(recommendedCards(), before.recommended);
        compare(rows(), before.rows);
        compare(apiRequests(), [testCase.recommendedRequest, testCase.fullRequest]);
        compare(ScreenTest.selectedWorkoutId(), data.id);
    }

    // A card's template is what the loading page fetches after its wait; the overview then stands in the
    // loading page's place, so going back from it returns to the same lists.
    function test_tapLeadsToTheOverviewAndBack() {
        openPage({
                "workout_categories": testCase.hostCategories
            });
        const before = rows();
        mouseClick(item("recommendedItem0"));
        tryCompare(ScreenTest, "stack", ["minis", "quorix-session-loading"]);
        tryCompare(ScreenTest.find("navigator"), "busy", false);
        ScreenTest.waitOutDelays(2000);
        tryCompare(ScreenTest, "stack", ["minis", "quorix-session-overview"], 5000);
        tryCompare(ScreenTest.find("navigator"), "busy", false);
        compare(apiRequests().slice(2), [["/api/v1/workout_templates/7/generate_workout", "user_id=demo-user"]]);
        ModuleNavigation.back();
        tryCompare(ScreenTest, "stack", ["minis"]);
        tryCompare(ScreenTest.find("navigator"), "busy", false);
        compare(rows(), before);
        compare(recommendedCards(), testCase.recommendedNames);
        compare(apiRequests().length, 3);
        compare(ScreenTest.selectedWorkoutId(), "7");
    }

    // The list can be dragged even when everything fits on the page.
    function test_shortListStillDrags() {
        openPage({}, "emptyWorkouts", {
                "success": true,
                "result": []
            });
        const scroller = item("sessionsScroller");
        verify(scroller.contentHeight < scroller.height);
        const x = scroller.width / 2;
        const y = scroller.height / 2;
        mousePress(scroller, x, y);
        for (let step = 1; step <= 10; ++step)
            mouseMove(scroller, x, y - 15 * step);
        verify(scroller.dragging, "the short list did not take the drag");
        verify(scroller.contentY > 0, "the short list did not move: " + scroller.contentY);
        mouseRelease(scroller, x, y - 150);
        tryCompare(scroller, "contentY", 0);
    }

    // A category row scrolls sideways on its own; a vertical drag that starts on it scrolls the page.
    function test_categoryRowsScrollInsideTheList() {
        openPage({
                "workout_categories": testCase.hostCategories
            });
        const scroller = item("sessionsScroller");
        const row = item("categoryRow0");
        verify(row.contentWidth > row.width, "the row fits: nothing to scroll");
        mouseDrag(row, row.width - 20, 60, -150, 0);
        tryVerify(() => row.contentX > 0, 2000, "the row did not scroll sideways");
        tryCompare(row, "moving", false);
        compare(scroller.contentY, 0);
        const rowOffset = row.contentX;
        verify(scroller.contentHeight > scroller.height, "the page fits: nothing to scroll");
        mouseDrag(row, 40, 60, 0, -200);
        tryVerify(() => scroller.contentY > 0, 2000, "the page did not scroll");
        tryCompare(scroller, "moving", false);
        // A drag let go quickly flings the page on, and may take the row's line out of the list's cache; the
        // line made again shows the row where it was.
        compare(item("categoryRow0").contentX, rowOffset);
    }

    // Where a category row shows its tiles: the name and the place in the row of every tile in view.
    function shownTiles(row: Item): list<string> {
        const shown = [];
        for (let j = 0; j < row.count; ++j) {
            const slot = row.itemAtIndex(j);
            const x = slot ? slot.mapToItem(row, 0, 0).x : 0;
            if (slot && x < row.width && x + slot.width > 0)
                shown.push(slot.workoutTemplate.name + " at " + x);
        }
        return shown;
    }

    // A category row scrolled sideways keeps its place while the page scrolls away from it, its line
    // destroyed, and back: the line made again shows the same tiles at the same places. A row never scrolled
    // still starts with its first tile.
    function test_categoryRowKeepsItsPlaceOutOfView() {
        const categories = [];
        for (let i = 0; i < 12; ++i)
            categories.push({
                    "name": "Category " + i,
                    "tags": ["mobility"]
                });
        openPage({
                "workout_categories": categories
            }, "workoutPregeneratedContent", manyTemplates(10));
        const view = list();
        // The title, the heading, 10 recommended cards and a gap come before the first row.
        const rowLine = 13;
        view.positionViewAtIndex(rowLine, ListView.Contain);
        view.forceLayout();
        waitForRendering(ScreenTest.window.contentItem);
        const row = findChild(view.itemAtIndex(rowLine), "categoryRow0");
        verify(row, "the first row was not built");
        const atStart = shownTiles(row);
        compare(atStart[0], "Session 0 at 0");
        mouseDrag(row, row.width - 20, 60, -200, 0);
        tryCompare(row, "moving", false);
        const scrolled = shownTiles(row);
        verify(scrolled[0] !== atStart[0], "the row did not scroll: " + scrolled);
        view.positionViewAtEnd();
        view.forceLayout();
        waitForRendering(ScreenTest.window.contentItem);
        compare(view.itemAtIndex(rowLine), null);
        compare(ScreenTest.find("categoryRow0"), null);
        compare(ScreenTest.find("categoryItem0_0"), null);
        view.positionViewAtIndex(rowLine, ListView.Contain);
        view.forceLayout();
        waitForRendering(ScreenTest.window.contentItem);
        const again = findChild(view.itemAtIndex(rowLine), "categoryRow0");
        verify(again, "the row's line was not made again");
        compare(shownTiles(again), scrolled);
        view.positionViewAtIndex(rowLine + 1, ListView.Contain);
        view.forceLayout();
        const next = findChild(view.itemAtIndex(rowLine + 1), "categoryRow1");
        verify(next, "the second row was not built");
        compare(shownTiles(next)[0], "Session 0 at 0");
    }

    // A long name stays on one line and a long description on three, both cut with an ellipsis.
    function test_longTexts() {
        openPage({
                "workout_categories": testCase.hostCategories
            });
        const shortCard = item("recommendedItem0");
        const longCard = item("recommendedItem2");
        const longName = findChild(longCard, "recommendedName");
        compare(longName.lineCount, 1);
        verify(longName.truncated, "the long name is not cut");
        compare(longName.width, 180);
        const longDescription = findChild(longCard, "recommendedDescription");
        compare(longDescription.lineCount, 3);
        verify(longDescription.truncated, "the long description is not cut");
        verify(!findChild(shortCard, "recommendedName").truncated);
        verify(!findChild(shortCard, "recommendedDescription").truncated);
        compare(findChild(longCard, "recommendedDuration").text, "12 min");
    }

    // A recommended card shows its template's duration in minutes within 0 to a day less a minute, as the
    // overview and the end screen show a workout's.
    function test_durations_data() {
        return [{
                "tag": "20 minutes",
                "duration": 20,
                "shown": "20 min"
            }, {
                "tag": "none",
                "duration": 0,
                "shown": "0 min"
            }, {
                "tag": "negative",
                "duration": -5,
                "shown": "0 min"
            }, {
                "tag": "a day less a minute",
                "duration": 1439,
                "shown": "1439 min"
            }, {
                "tag": "a day",
                "duration": 1440,
                "shown": "1439 min"
            }, {
                "tag": "beyond reason",
                "duration": 99999999,
                "shown": "1439 min"
            }];
    }

    function test_durations(data) {
        const answer = manyTemplates(1);
        answer.result[0].duration = data.duration;
        openPage({
                "workout_categories": [{
                        "name": "Yoga",
                        "tags": ["yoga"]
                    }]
            }, "workoutPregeneratedContent", answer);
        compare(recommendedCards(), ["Session 0"]);
        compare(findChild(item("recommendedItem0"), "recommendedDuration").text, data.shown);
    }

    // The theme's switch removes the title's shadow and the cards' own shadows.
    function test_shadows_data() {
        return [{
                "tag": "shadows shown",
                "hide": false
            }, {
                "tag": "shadows hidden",
                "hide": true
            }];
    }

    function test_shadows(data) {
        openPage({
                "workout_categories": testCase.hostCategories,
                "theme": {
                    "colors": {
                        "hide_drop_shadow": data.hide
                    }
                }
            });
        compare(item("sessionsTitle").shadowShown, !data.hide);
        compare(findChild(item("recommendedItem0"), "cardShadow").shadowShown, !data.hide);
        compare(findChild(findChild(item("recommendedItem0"), "recommendedPictureCard"), "cardShadow").shadowShown, !data.hide);
        compare(findChild(item("categoryItem0_0"), "cardShadow").shadowShown, !data.hide);
    }

    // A template without a picture shows the empty-picture panel and its tile asks for nothing; the others
    // show their pictures, which are the only media asked for.
    function test_missingPicture() {
        openPage({});
        const tile = item("gridItem3");
        compare(findChild(tile, "workoutItemName").text, "Desk Break Stretch");
        verify(findChild(tile, "emptyImage").visible);
        compare(findChild(tile, "image").source.toString(), "");
        for (const i of [0, 1, 2, 4, 5, 6, 7])
            tryCompare(findChild(item("gridItem" + i), "image"), "status", Image.Ready, 5000, "picture " + i);
        const pictures = ["/media/squat.jpg", "/media/stretch.jpg", "/media/plank.jpg", "/media/lunge.jpg", "/media/pushup.jpg", "/media/bridge.jpg"];
        const asked = ScreenTest.requests().map(r => r.path).filter(path => !path.startsWith("/api/"));
        for (const path of asked)
            verify(pictures.indexOf(path) >= 0, "asked for " + path);
    }

    // New host categories while the page is open load both lists again and sort them anew.
    function test_newCategoriesLoadAgain() {
        openPage({});
        compare(gridNames(), testCase.allNames);
        configure({
                "workout_categories": [{
                        "name": "Balance",
                        "tags": ["balance"]
                    }]
            });
        tryVerify(() => ScreenTest.find("categoryName0") !== null, 5000, "the rows never showed");
        compare(rows(), ["Balance: Balance Basics, Unreadable Session"]);
        compare(gridNames(), []);
        compare(apiRequests(), [testCase.recommendedRequest, testCase.fullRequest, testCase.recommendedRequest, testCase.fullRequest]);
        compare(ScreenTest.stack, ["minis"]);
    }

    // While the lists load, the shimmering skeleton shows; then the lists.
    function test_loadingView() {
        ScreenTest.openModule();
        ScreenTest.setFault({
                "method": "GET",
                "path": testCase.listPath,
                "delay_ms": 1000
            });
        configure({});
        tryVerify(() => ScreenTest.find("workoutPregeneratedLoading") !== null, 2000);
        verify(item("sessionsShimmer").visible);
        compare(item("titleSkeleton").width, ScreenTest.window.width - 200);
        tryVerify(() => ScreenTest.find("workoutPregeneratedContent") !== null, 5000);
        verify(ScreenTest.find("workoutPregeneratedLoading") === null);
        compare(gridNames(), testCase.allNames);
    }

    function manyTemplates(count: int): var {
        const templates = [];
        for (let i = 0; i < count; ++i)
            templates.push({
                    "id": 3000 + i,
                    "name": "Session " + i,
                    "num_exercises": 1,
                    "modality": "Mobility",
                    "duration": 5,
                    "tags": ["mobility"]
                });
        return {
            "success": true,
            "result": templates
        };
    }

    function builtLines(): int {
        return Array.from(list().contentItem.children).filter(item => item.kind !== undefined).length;
    }

    // 1,000 templates in the grid: 500 rows of which only those in view are built, also at the end; the last
    // tile, scrolled to, selects its own template.
    function test_manyTemplatesInTheGrid() {
        openPage({}, "workoutPregeneratedContent", manyTemplates(1000));
        const view = list();
        compare(view.count, 501);
        verify(builtLines() <= 12, builtLines() + " lines built");
        view.positionViewAtEnd();
        view.forceLayout();
        waitForRendering(ScreenTest.window.contentItem);
        verify(builtLines() <= 12, builtLines() + " lines built at the end");
        const last = ScreenTest.find("gridItem999");
        verify(last, "the last tile was not built in view");
        compare(findChild(last, "workoutItemName").text, "Session 999");
        verify(ScreenTest.find("gridItem0") === null, "the first tile is still built");
        mouseClick(findChild(last, "workoutItemCard"));
        tryCompare(ScreenTest, "stack", ["minis", "quorix-session-loading"], 15000);
        compare(ScreenTest.selectedWorkoutId(), "3999");
    }

    // 1,000 recommended cards and a category row of 1,000 tiles: the list and the row build only what is in
    // view; a tile far along the row, scrolled to, selects its own template.
    function test_manyTemplatesInARow() {
        openPage({
                "workout_categories": [{
                        "name": "Mobility",
                        "tags": ["mobility"]
                    }]
            }, "workoutPregeneratedContent", manyTemplates(1000));
        const view = list();
        // The title, the heading, the cards, a gap, the row and a gap.
        compare(view.count, 1005);
        verify(builtLines() <= 12, builtLines() + " lines built");
        view.positionViewAtIndex(1003, ListView.Contain);
        view.forceLayout();
        const row = findChild(view.itemAtIndex(1003), "categoryRow0");
        compare(row.count, 1000);
        row.positionViewAtIndex(990, ListView.Contain);
        row.forceLayout();
        waitForRendering(ScreenTest.window.contentItem);
        const tiles = Array.from(row.contentItem.children).filter(item => item.workoutTemplate !== undefined).length;
        verify(tiles <= 8, tiles + " tiles built");
        verify(builtLines() <= 12, builtLines() + " lines built at the row");
        const tile = ScreenTest.find("categoryItem0_990");
        verify(tile, "tile 990 was not built in view");
        mouseClick(findChild(tile, "workoutItemCard"));
        tryCompare(ScreenTest, "stack", ["minis", "quorix-session-loading"], 15000);
        compare(ScreenTest.selectedWorkoutId(), "3990");
    }
}
