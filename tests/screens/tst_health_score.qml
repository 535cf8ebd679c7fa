import QtQuick
import QtTest
import Plyx.Components
import Plyx.Testing

// The health score page against the fixture backend: the listed flags by count, the status colours, the
// score on the ring, failed answers, the SEE ALL toggle, and a change of user while the flags are on the way.
TestCase {
    id: testCase
    name: "HealthScore"
    when: windowShown

    readonly property string scorePath: "/api/v1/movement_health/score"
    readonly property string flagsPath: "/api/v1/body_segments/user_body_flags"

    function configure(userId: string, colors) {
        const reply = ScreenTest.configure({
                "apiKey": ScreenTest.apiKey,
                "apiBaseUrl": ScreenTest.baseUrl,
                "userId": userId,
                "startingPage": "directory",
                "theme": {
                    "colors": colors || {}
                }
            });
        verify(reply.ok, reply.code + " " + reply.message);
    }

    function flags(labels: list<string>, statuses: list<string>): list<var> {
        return labels.map((label, i) => ({
                        "body_segment_id": i + 1,
                        "status": statuses ? statuses[i] : "GREEN",
                        "label": label
                    }));
    }

    function segments(count: int): list<string> {
        const labels = [];
        for (let i = 1; i <= count; ++i)
            labels.push("Segment " + i);
        return labels;
    }

    // Answers `path` with this envelope from now on (after `delay` ms when given).
    function answer(path: string, envelope, delay) {
        ScreenTest.setFault({
                "method": "GET",
                "path": path,
                "status": 200,
                "body": JSON.stringify(envelope),
                "content_type": "application/json",
                "delay_ms": delay || 0
            });
    }

    function answerFlags(list, delay) {
        answer(flagsPath, {
                "success": true,
                "result": list
            }, delay);
    }

    // Configures the module for `userId` on the directory, then opens the page over it, as the dashboard
    // does.
    function showPage(userId: string, colors) {
        configure(userId, colors);
        tryCompare(ScreenTest, "stack", ["directory"]);
        ModuleNavigation.push("health-score", {});
        tryCompare(ScreenTest, "stack", ["directory", "health-score"]);
        // Taps reach the page once it has come in.
        tryCompare(ScreenTest.find("navigator"), "busy", false);
    }

    // Opens the module on the page for `userId` and waits for the content.
    function openPage(userId: string, colors) {
        ScreenTest.openModule();
        showPage(userId, colors);
        tryVerify(() => content() !== null, 5000, "the content never showed");
        waitForRendering(ScreenTest.window.contentItem);
    }

    function cleanup() {
        ScreenTest.closeModule();
    }

    function content(): Item {
        return ScreenTest.find("healthScoreContent");
    }

    function ring(): Item {
        return ScreenTest.find("healthScoreRing");
    }

    function seeAll(): Item {
        return ScreenTest.find("seeAllButton");
    }

    // The labels of the listed rows, in order.
    function listed(): list<string> {
        const list = ScreenTest.find("bodyFlagList");
        const labels = [];
        for (let i = 0; i < list.rows; ++i)
            labels.push(ScreenTest.find("flagLabel" + i).text);
        return labels;
    }

    function apiRequests() {
        return ScreenTest.requests().filter(r => r.path.startsWith("/api/"));
    }

    // Four flags are all listed; five or more list three with SEE ALL, which lists all and reads SEE LESS
    // with the up arrow; SEE LESS goes back to three.
    function test_flagCounts_data() {
        return [{
                "tag": "none",
                "count": 0,
                "short": 0
            }, {
                "tag": "four",
                "count": 4,
                "short": 4
            }, {
                "tag": "five",
                "count": 5,
                "short": 3
            }, {
                "tag": "six",
                "count": 6,
                "short": 3
            }];
    }

    function test_flagCounts(data) {
        ScreenTest.openModule();
        answerFlags(flags(segments(data.count)));
        showPage("demo-user");
        tryVerify(() => content() !== null, 5000);
        // Score first, then flags, once each.
        compare(apiRequests().map(r => [r.path, r.query]), [[scorePath, "user_id=demo-user"], [flagsPath, "user_id=demo-user"]]);
        compare(listed(), segments(data.short));
        verify(ScreenTest.find("scoreCard").visible);
        const offersAll = data.count > 4;
        compare(seeAll().visible, offersAll);
        if (!offersAll)
            return;
        compare(ScreenTest.find("seeAllLabel").text, "SEE ALL");
        compare(ScreenTest.find("seeAllIcon").asset, "assets/icon_arrow_down.svg");
        mouseClick(seeAll());
        tryCompare(ScreenTest.find("bodyFlagList"), "rows", data.count);
        compare(listed(), segments(data.count));
        compare(ScreenTest.find("seeAllLabel").text, "SEE LESS");
        compare(ScreenTest.find("seeAllIcon").asset, "assets/icon_arrow_up.svg");
        // Rows alternate beige and white from the first.
        for (let i = 0; i < data.count; ++i)
            compare(Qt.colorEqual(ScreenTest.find("flagRow" + i).color, i % 2 === 0 ? Theme.plyxBeige : "#FFFFFF"), true, "row " + i);
        mouseClick(seeAll());
        tryCompare(ScreenTest.find("bodyFlagList"), "rows", 3);
        compare(listed(), segments(3));
        compare(ScreenTest.find("seeAllLabel").text, "SEE ALL");
        // Toggling asks the backend for nothing.
        compare(apiRequests().length, 2);
    }

    // Only the exact texts RED, GREEN and YELLOW have colours; every other status is black. The squares keep
    // both their shadows when the theme hides shadows, while the title and the cards lose theirs.
    function test_statuses_data() {
        return [{
                "tag": "shadows shown",
                "hide": false
            }, {
                "tag": "shadows hidden",
                "hide": true
            }];
    }

    function test_statuses(data) {
        const statuses = ["RED", "GREEN", "YELLOW", "Red", "BLUE"];
        const colours = ["#F05449", "#38BFA7", "#F1E643", "#000000", "#000000"];
        ScreenTest.openModule();
        answerFlags(flags(statuses, statuses));
        showPage("demo-user", {
                "hide_drop_shadow": data.hide
            });
        tryVerify(() => content() !== null, 5000);
        mouseClick(seeAll());
        tryCompare(ScreenTest.find("bodyFlagList"), "rows", 5);
        for (let i = 0; i < statuses.length; ++i) {
            verify(Qt.colorEqual(ScreenTest.find("flagSquare" + i).color, colours[i]), statuses[i] + " " + ScreenTest.find("flagSquare" + i).color);
            verify(ScreenTest.find("flagLightShadow" + i).shadowShown, "light shadow of " + statuses[i]);
            verify(ScreenTest.find("flagDarkShadow" + i).shadowShown, "dark shadow of " + statuses[i]);
        }
        compare(ScreenTest.find("healthScoreTitle").shadowShown, !data.hide);
        compare(findChild(ScreenTest.find("flagRow0"), "cardShadow").shadowShown, !data.hide);
    }

    // The score is shown as given (none gives 0); only the ring's drawn value is held within 0..100.
    function test_scores_data() {
        return [{
                "tag": "zero",
                "result": {
                    "movement_health_score": 0
                },
                "text": "0",
                "drawn": 0
            }, {
                "tag": "absent",
                "result": {},
                "text": "0",
                "drawn": 0
            }, {
                "tag": "null",
                "result": {
                    "movement_health_score": null
                },
                "text": "0",
                "drawn": 0
            }, {
                "tag": "72",
                "result": {
                    "movement_health_score": 72
                },
                "text": "72",
                "drawn": 72
            }, {
                "tag": "150",
                "result": {
                    "movement_health_score": 150
                },
                "text": "150",
                "drawn": 100
            }];
    }

    function test_scores(data) {
        ScreenTest.openModule();
        answer(scorePath, {
                "success": true,
                "result": data.result
            });
        showPage("demo-user");
        tryVerify(() => content() !== null, 5000);
        compare(ScreenTest.find("scoreText").text, data.text);
        compare(ring().value, data.drawn);
        tryCompare(ring(), "drawnValue", data.drawn);
        tryCompare(findChild(ring(), "ringFill"), "running", false);
        compare(ring().drawnValue, data.drawn);
        // Below three quarters, the top of the ring is track alone: even across 12 o'clock, with no seam.
        if (data.drawn < 75) {
            waitForRendering(ScreenTest.window.contentItem);
            const image = grabImage(ScreenTest.window.contentItem);
            const top = ring().mapToItem(null, ring().width / 2, (ring().height - 2 * ring().radius - ring().strokeWidth) / 2 + ring().strokeWidth / 2);
            const at = dx => image.pixel(Math.round(top.x) + dx, Math.round(top.y));
            for (let dx = -3; dx <= 3; ++dx)
                verify(Qt.colorEqual(at(dx), at(-8)), "a seam at 12 o'clock: " + at(dx) + " against " + at(-8));
        }
    }

    // A refused or unreadable answer to either request shows the shared error page. An answer that cannot be
    // read is a failed request, logged once; one that says "success" false is not.
    function test_failedAnswers_data() {
        return [{
                "tag": "score success false",
                "path": scorePath,
                "body": {
                    "success": false,
                    "error_message": "no score"
                }
            }, {
                "tag": "flags success false",
                "path": flagsPath,
                "body": {
                    "success": false
                }
            }, {
                "tag": "score with a fraction",
                "path": scorePath,
                "body": {
                    "success": true,
                    "result": {
                        "movement_health_score": 72.5
                    }
                },
                "warning": "unreadable answer: result\\.movement_health_score: expected an integer, got a floating-point number"
            }];
    }

    function test_failedAnswers(data) {
        ScreenTest.openModule();
        answer(data.path, data.body);
        if (data.warning)
            ignoreWarning(new RegExp("^GET " + data.path + " failed after \\d+ ms: " + data.warning + "$"));
        showPage("demo-user");
        tryVerify(() => ScreenTest.find("healthScoreError") !== null, 5000);
        compare(content(), null);
    }

    // SEE ALL changes the sizes in place: the same content and ring stay, the ring keeps its horizontal
    // place and its drawn score, and its fill does not start again from 0.
    function test_seeAllKeepsTheRing() {
        ScreenTest.openModule();
        answer(scorePath, {
                "success": true,
                "result": {
                    "movement_health_score": 72
                }
            });
        showPage("demo-user");
        tryVerify(() => content() !== null, 5000);
        const page = content();
        const shownRing = ring();
        const fill = findChild(shownRing, "ringFill");
        tryCompare(fill, "running", false);
        compare(shownRing.drawnValue, 72);
        const centreBefore = shownRing.mapToItem(null, shownRing.width / 2, 0).x;
        mouseClick(seeAll());
        compare(fill.running, false);
        compare(shownRing.drawnValue, 72);
        tryCompare(ScreenTest.find("scoreCard"), "width", 200);
        tryCompare(shownRing, "width", 130);
        compare(content(), page);
        compare(ring(), shownRing);
        compare(shownRing.drawnValue, 72);
        compare(shownRing.strokeWidth, 24);
        compare(shownRing.mapToItem(null, shownRing.width / 2, 0).x, centreBefore);
        compare(ScreenTest.find("healthScoreHeader").height, 0);
        mouseClick(seeAll());
        compare(fill.running, false);
        tryCompare(ScreenTest.find("scoreCard"), "width", 275);
        tryCompare(shownRing, "width", 180);
        compare(ring(), shownRing);
        compare(shownRing.drawnValue, 72);
        compare(shownRing.mapToItem(null, shownRing.width / 2, 0).x, centreBefore);
    }

    // Another user shows the loading view, then a new content: collapsed, with that user's short list.
    function test_anotherUserStartsCollapsed() {
        openPage("user-a");
        mouseClick(seeAll());
        tryCompare(ScreenTest.find("bodyFlagList"), "rows", 6);
        answerFlags(flags(segments(5)), 300);
        configure("user-b");
        tryVerify(() => ScreenTest.find("healthScoreLoading") !== null, 2000);
        tryVerify(() => content() !== null, 5000);
        compare(content().isExpanded, false);
        compare(listed(), segments(3));
        compare(ScreenTest.find("seeAllLabel").text, "SEE ALL");
    }

    // The first user's flags arrive after the second user's page is shown. They must not reach the lists:
    // SEE ALL lists the second user's flags.
    function test_lateFlagsOfTheEarlierUser() {
        ScreenTest.openModule();
        answerFlags(flags(["A1", "A2", "A3", "A4", "A5", "A6"]), 1500);
        showPage("user-a");
        tryVerify(() => apiRequests().some(r => r.path === flagsPath && r.query === "user_id=user-a"), 5000);
        answerFlags(flags(["B1", "B2", "B3", "B4", "B5"]));
        configure("user-b");
        tryVerify(() => content() !== null, 5000);
        compare(listed(), ["B1", "B2", "B3"]);

        // An answer of the same delay asked for now comes after the first user's: once it is in, so is that.
        answerFlags([], 1500);
        const sync = ScreenTest.sendToBackend("GET", flagsPath + "?user_id=sync", undefined);
        compare(sync.status, 200);
        mouseClick(seeAll());
        tryCompare(ScreenTest.find("bodyFlagList"), "rows", 5);
        compare(listed(), ["B1", "B2", "B3", "B4", "B5"]);
    }
}
