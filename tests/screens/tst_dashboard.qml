import QtQuick
import QtTest
import Plyx.Components
import Plyx.Testing

// The movement health dashboard as the host's first page: the cards in the dashboard's order whatever the
// host's list, each card opening its page once (even on a double click) with the dashboard under it, the
// icons in their own colours unless the theme sets dashboardIconsColor, and close leaving once.
TestCase {
    id: testCase
    name: "Dashboard"
    when: windowShown

    readonly property string route: "movement-health-dashboard"
    readonly property var allItems: ["assessments", "prescriptions", "session-builder", "minis", "health-score"]

    // Opens the module on the dashboard with these dashboard items (the host's default when undefined).
    function openDashboard(items, colors) {
        ScreenTest.openModule();
        const configuration = {
            "apiKey": ScreenTest.apiKey,
            "apiBaseUrl": ScreenTest.baseUrl,
            "userId": "dashboard-user",
            "startingPage": testCase.route,
            "theme": {
                "colors": colors || {}
            }
        };
        if (items !== undefined)
            configuration.dashboard_items = items;
        const reply = ScreenTest.configure(configuration);
        verify(reply.ok, reply.code + " " + reply.message);
        tryCompare(ScreenTest, "stack", [testCase.route]);
        tryCompare(navigator(), "busy", false);
        waitForRendering(ScreenTest.window.contentItem);
    }

    function cleanup() {
        ScreenTest.closeModule();
    }

    function navigator(): Item {
        return ScreenTest.find("navigator");
    }

    function card(key: string): Item {
        return ScreenTest.find("dashboardCard-" + key);
    }

    // The keys of the cards shown, from the top of the page down.
    function shownKeys(): list<string> {
        const shown = testCase.allItems.filter(key => card(key) !== null);
        return shown.sort((a, b) => card(a).mapToItem(null, 0, 0).y - card(b).mapToItem(null, 0, 0).y);
    }

    // Scrolls the dashboard so that the whole card is in the window.
    function reveal(item: Item) {
        const scroller = ScreenTest.find("dashboardScroller");
        const top = item.mapToItem(scroller.contentItem, 0, 0).y;
        const contentY = Math.max(0, Math.min(top - 16, scroller.contentHeight - scroller.height));
        if (contentY === scroller.contentY)
            return;
        scroller.contentY = contentY;
        waitForRendering(ScreenTest.window.contentItem);
    }

    function test_cardsInTheDashboardsOrder_data() {
        return [{
                "tag": "host default",
                "items": undefined,
                "shown": testCase.allItems
            }, {
                "tag": "reversed",
                "items": ["health-score", "minis", "session-builder", "prescriptions", "assessments"],
                "shown": testCase.allItems
            }, {
                "tag": "health score before assessments",
                "items": ["health-score", "assessments"],
                "shown": ["assessments", "health-score"]
            }, {
                "tag": "repeats and unknown keys",
                "items": ["reports", "minis", "Minis", "minis"],
                "shown": ["minis"]
            }, {
                "tag": "none",
                "items": [],
                "shown": []
            }];
    }

    function test_cardsInTheDashboardsOrder(data) {
        openDashboard(data.items);
        compare(shownKeys(), data.shown);
        // The title and the close button show whatever the cards.
        compare(ScreenTest.find("dashboardTitle").text, "Movement\nHealth Dashboard");
        verify(ScreenTest.find("dashboardCloseButton").visible);
        // The page fetches nothing.
        compare(ScreenTest.requests().filter(r => r.path.startsWith("/api/")), []);
        if (data.tag === "host default")
            grabImage(ScreenTest.window.contentItem).save(ScreenTest.screenshotDir + "/dashboard_all_cards.png");
        else if (data.tag === "health score before assessments")
            grabImage(ScreenTest.window.contentItem).save(ScreenTest.screenshotDir + "/dashboard_short_list.png");
    }

    function test_cardOpensItsPage_data() {
        return [{
                "tag": "assessments",
                "title": "Assessments",
                "asset": "assets/icon_assessments.svg",
                "route": "assessments"
            }, {
                "tag": "prescriptions",
                "title": "Prescriptions",
                "asset": "assets/icon_prescriptions.svg",
                "route": "prescriptions"
            }, {
                "tag": "session-builder",
                "title": "Session Builder",
                "asset": "assets/icon_quorix.svg",
                "route": "session-builder"
            }, {
                "tag": "minis",
                "title": "Your Sessions",
                "asset": "assets/icon_minis.svg",
                "route": "minis"
            }, {
                "tag": "health-score",
                "title": "plyx Health Score",
                "asset": "assets/icon-health-score.svg",
                "route": "health-score"
            }];
    }

    // A double click on a card opens its page once over the dashboard; going back returns to the dashboard,
    // which opens it again.
    function test_cardOpensItsPage(data) {
        openDashboard(undefined);
        const shown = card(data.tag);
        verify(shown, "no card " + data.tag);
        compare(findChild(shown, "dashboardCardTitle").text, data.title);
        compare(findChild(shown, "dashboardIcon").asset, data.asset);
        reveal(shown);
        mouseDoubleClickSequence(shown);
        tryCompare(ScreenTest, "stack", [testCase.route, data.route]);
        tryCompare(navigator(), "busy", false);
        compare(ScreenTest.stack, [testCase.route, data.route]);
        ModuleNavigation.pop();
        tryCompare(ScreenTest, "stack", [testCase.route]);
        tryCompare(navigator(), "busy", false);
        mouseClick(card(data.tag));
        tryCompare(ScreenTest, "stack", [testCase.route, data.route]);
        compare(ScreenTest.closeRequests, 0);
    }

    // Counts the icon's opaque pixels in the window by colour: near black (the asset's own), the tint, and the
    // close button's iconsColor (which must never reach these icons). The window is grabbed whole: a grab of
    // an item alone is cut at its place in its parent, not in the window.
    function iconPixels(icon: Item): var {
        const image = grabImage(ScreenTest.window.contentItem);
        const origin = icon.mapToItem(null, 0, 0);
        const counts = {
            "black": 0,
            "tint": 0,
            "iconsColor": 0
        };
        for (let x = Math.round(origin.x); x < Math.round(origin.x + icon.width); ++x) {
            for (let y = Math.round(origin.y); y < Math.round(origin.y + icon.height); ++y) {
                const p = image.pixel(x, y);
                if (p.r < 0.25 && p.g < 0.25 && p.b < 0.25)
                    counts.black++;
                else if (p.g > 0.4 && p.r < 0.25 && p.b < 0.25)
                    counts.tint++;
                else if (p.r > 0.6 && p.g < 0.25 && p.b < 0.25)
                    counts.iconsColor++;
            }
        }
        return counts;
    }

    // Without the dashboard's own colours the icons keep their colours, the sheet is white and the cards show
    // their own white; with them (and hideDropShadow) the icons take the tint and the shadows go.
    function test_colours_data() {
        return [{
                "tag": "dashboard colours unset",
                "colors": {
                    "icons_color": "#FF0000"
                },
                "tinted": false,
                "sheet": "#FFFFFF",
                "tile": "transparent"
            }, {
                "tag": "dashboard colours set",
                "colors": {
                    "icons_color": "#FF0000",
                    "dashboard_icons_color": "#00A000",
                    "dashboard_background": "#FAFAF0",
                    "dashboard_items_background": "#E0F0FF",
                    "hide_drop_shadow": true
                },
                "tinted": true,
                "sheet": "#FAFAF0",
                "tile": "#E0F0FF"
            }];
    }

    function test_colours(data) {
        openDashboard(undefined, data.colors);
        for (const key of testCase.allItems) {
            const icon = findChild(card(key), "dashboardIcon");
            reveal(icon);
            // The icons here are drawn in black, so a tint with an unset colour would look the same.
            compare(icon.tinted, data.tinted, key);
            const pixels = iconPixels(icon);
            verify(data.tinted ? pixels.tint > 20 : pixels.black > 20, key + " " + JSON.stringify(pixels));
            compare(data.tinted ? pixels.black : pixels.tint, 0, key + " " + JSON.stringify(pixels));
            compare(pixels.iconsColor, 0, key);
            verify(Qt.colorEqual(findChild(card(key), "dashboardTile").color, data.tile), key);
            // The theme's hideDropShadow takes the shadows of the card and of the icon's circle away.
            compare(findChild(card(key), "cardShadow").shadowShown, !data.tinted, key);
            compare(findChild(card(key), "dashboardIconCircle").shadowShown, !data.tinted, key);
        }
        verify(Qt.colorEqual(ScreenTest.find("dashboardSheet").color, data.sheet));
        if (data.tinted)
            grabImage(ScreenTest.window.contentItem).save(ScreenTest.screenshotDir + "/dashboard_themed.png");
    }

    // A double click on close hands one set of counters to the host and asks to close once, also after a
    // card's page was opened and closed again; the next configuration message makes leaving possible again.
    function test_closeLeavesOnce() {
        openDashboard(["minis"]);
        mouseClick(card("minis"));
        tryCompare(ScreenTest, "stack", [testCase.route, "minis"]);
        tryCompare(navigator(), "busy", false);
        ModuleNavigation.pop();
        tryCompare(ScreenTest, "stack", [testCase.route]);
        tryCompare(navigator(), "busy", false);
        mouseDoubleClickSequence(ScreenTest.find("dashboardCloseButton"));
        tryCompare(ScreenTest, "closeRequests", 1);
        tryCompare(ScreenTest.hostResults, "length", 1);
        compare(ScreenTest.hostResults[0], '{"assessmentsStarted":0,"assessmentsSubmitted":0,"exercisesViewed":0,"workoutsStarted":0,"workoutsCompleted":0}');
        // The reply to a message sent after the clicks comes after anything the clicks sent.
        const reply = ScreenTest.configure({
                "apiKey": ScreenTest.apiKey,
                "apiBaseUrl": ScreenTest.baseUrl,
                "userId": "dashboard-user",
                "startingPage": testCase.route,
                "dashboard_items": ["minis"]
            });
        verify(reply.ok);
        compare(ScreenTest.hostResults.length, 1);
        compare(ScreenTest.closeRequests, 1);
        compare(ScreenTest.stack, [testCase.route]);
        tryCompare(navigator(), "busy", false);
        mouseClick(ScreenTest.find("dashboardCloseButton"));
        tryCompare(ScreenTest, "closeRequests", 2);
        tryCompare(ScreenTest.hostResults, "length", 2);
    }
}
