import QtQuick
import QtTest
import Plyx.Components
import Plyx.Testing

// A sample of pages drawn whole, read back from the window: their titles, icons, pictures, cards, check marks
// and loading shapes show where they are. The suite also runs under the software scene graph, which runs no
// shaders (plyx_screen_tests.tst_pages_drawn.software), where every effect draws a plainer picture instead.
TestCase {
    id: testCase

    name: "PagesDrawn"
    when: windowShown

    function initTestCase(): void {
        // One place decides for every effect, and it agrees with the scene graph Qt chose.
        compare(Effects.shaders, testCase.GraphicsInfo.api !== GraphicsInfo.Software);
        console.log("scene graph:", Effects.shaders ? "shaders" : "no shaders");
    }

    function init(): void {
        ScreenTest.openModule();
    }

    function cleanup(): void {
        ScreenTest.closeModule();
    }

    function start(startingPage: string, extra: var): void {
        const reply = ScreenTest.configure(Object.assign({
                    "apiKey": ScreenTest.apiKey,
                    "apiBaseUrl": ScreenTest.baseUrl,
                    "userId": "drawn-user",
                    "startingPage": startingPage
                }, extra || {}));
        verify(reply.ok, reply.code + " " + reply.message);
    }

    // The item once it exists and its page has come in.
    function shown(objectName: string): Item {
        tryVerify(() => ScreenTest.find(objectName) !== null, 5000, "no " + objectName);
        tryCompare(ScreenTest.find("navigator"), "busy", false);
        return ScreenTest.find(objectName);
    }

    // The area of `item` in the window, or a part of it: {x, y, width, height}.
    function area(item: Item, part: var): var {
        const origin = item.mapToItem(null, 0, 0);
        const p = part || {
            "x": 0,
            "y": 0,
            "width": item.width,
            "height": item.height
        };
        return {
            "x": origin.x + p.x,
            "y": origin.y + p.y,
            "width": p.width,
            "height": p.height
        };
    }

    // Whether two colours (colours or colour texts) are alike, channel by channel.
    function near(pixel: var, colour: var, tolerance: real): bool {
        const a = Qt.color(pixel);
        const b = Qt.color(colour);
        return Math.abs(a.r - b.r) <= tolerance && Math.abs(a.g - b.g) <= tolerance && Math.abs(a.b - b.b) <= tolerance;
    }

    // The share of the pixels of `rect` in the window as drawn now that pass `test` (about 2,500 of them read).
    function share(rect: var, test: var): real {
        const image = grabImage(ScreenTest.window.contentItem);
        const step = Math.max(1, Math.floor(Math.sqrt(rect.width * rect.height / 2500)));
        let all = 0;
        let passed = 0;
        for (let y = Math.max(0, Math.ceil(rect.y)); y < Math.min(image.height, rect.y + rect.height); y += step) {
            for (let x = Math.max(0, Math.ceil(rect.x)); x < Math.min(image.width, rect.x + rect.width); x += step) {
                ++all;
                if (test(image.pixel(x, y)))
                    ++passed;
            }
        }
        return all > 0 ? passed / all : 0;
    }

    // Waits until at least `least` of the pixels of `rect` are `colour`, give or take `tolerance`.
    function expectColour(rect: var, colour: var, least: real, what: string, tolerance: real): void {
        tryVerify(() => share(rect, pixel => near(pixel, colour, tolerance)) >= least, 5000, what + ": fewer than " + least + " of its pixels in " + colour);
    }

    // Waits until at least `least` of the pixels of `rect` are not `colour`: something is drawn over it.
    function expectDrawnOver(rect: var, colour: var, least: real, what: string): void {
        tryVerify(() => share(rect, pixel => !near(pixel, colour, 0.03)) >= least, 5000, what + ": fewer than " + least + " of its pixels drawn over " + colour);
    }

    // A round button: its white disc and its icon in the icon colour.
    function expectRoundButton(button: Item, what: string): void {
        expectColour(area(button), "#FFFFFF", 0.4, what + "'s disc", 0.03);
        expectColour(area(findChild(button, "icon")), Theme.iconsColor, 0.05, what + "'s icon", 0.2);
    }

    // A title: some of its pixels in its colour.
    function expectText(text: Item, what: string): void {
        expectColour(area(text), text.color, 0.04, what, 0.15);
    }

    // A card drawn in its colour: a spot inside it, away from what it holds.
    function expectCard(card: Item, spot: var, what: string): void {
        expectColour(area(card, spot), card.color, 0.9, what, 0.02);
    }

    // Just below the middle of a box on a white page, its shadow darkens the page.
    function expectShadowBelow(box: Item, what: string): void {
        expectDrawnOver(area(box, {
                    "x": box.width / 3,
                    "y": box.height + 1,
                    "width": box.width / 3,
                    "height": 2
                }), "#FFFFFF", 0.9, what);
    }

    // The directory: both cards with their pictures and shadows on the white page.
    function test_directory(): void {
        start("no-such-page");
        for (const name of ["assessmentsCard", "prescriptionsCard"]) {
            const box = findChild(shown(name), "cardBox");
            expectDrawnOver(area(box), "#FFFFFF", 0.4, name + "'s picture");
            expectShadowBelow(box, name + "'s shadow");
        }
    }

    // The assessments list: the back button, the title with its shadow, a row's card and its thumbnail.
    function test_assessmentsList(): void {
        start("assessments");
        const row = shown("assessmentRow");
        expectRoundButton(ScreenTest.find("customBackButton"), "the back button");
        expectText(ScreenTest.find("assessmentsTitle"), "the title");
        expectCard(row, {
                "x": row.width - 6,
                "y": row.height / 2 - 2,
                "width": 2,
                "height": 4
            }, "the row's card");
        const thumbnail = findChild(row, "rowImage");
        const cardColour = row.color;
        let last = 0;
        tryVerify(() => (last = share(area(thumbnail), pixel => !near(pixel, "#FFFFFF", 0.03) && !near(pixel, cardColour, 0.03))) > 0.3, 5000, "the row's thumbnail: " + last);
    }

    // The prescriptions list: the title and a prescribed exercise's card with its picture.
    function test_prescriptionsList(): void {
        start("prescriptions");
        const card = findChild(shown("prescribedExercise0"), "prescribedExerciseCard");
        expectRoundButton(ScreenTest.find("customBackButton"), "the back button");
        expectText(ScreenTest.find("prescriptionsTitle"), "the title");
        expectDrawnOver(area(card), card.color, 0.5, "the exercise's picture");
    }

    // The dashboard with tinted icons, then the health score page: cards, icons, the score and its flags.
    function test_dashboardAndHealthScore(): void {
        const tint = Qt.color("#E91E63");
        start("movement-health-dashboard", {
                "theme": {
                    "colors": {
                        "dashboard_icons_color": "#E91E63"
                    }
                }
            });
        const card = shown("dashboardCard-health-score");
        expectColour(area(findChild(card, "dashboardIconCircle")), "#FFFFFF", 0.4, "the icon's disc", 0.03);
        expectColour(area(findChild(card, "dashboardIcon")), tint, 0.05, "the tinted icon", 0.15);
        expectShadowBelow(findChild(card, "dashboardIconCircle"), "the icon's disc's shadow");
        mouseClick(card);
        tryCompare(ScreenTest, "stack", ["movement-health-dashboard", "health-score"]);
        shown("healthScoreContent");
        expectRoundButton(ScreenTest.find("customBackButton"), "the back button");
        expectText(ScreenTest.find("healthScoreTitle"), "the title");
        const scoreCard = ScreenTest.find("scoreCard");
        expectColour(area(scoreCard, {
                    "x": 24,
                    "y": 8,
                    "width": scoreCard.width - 48,
                    "height": 4
                }), "#FFFFFF", 0.9, "the score card", 0.02);
        const score = ScreenTest.find("scoreText");
        tryVerify(() => score.text !== "" && score.text !== "0", 5000, "no score");
        expectText(score, "the score");
        const square = shown("flagSquare0");
        expectColour(area(square, {
                    "x": 8,
                    "y": 8,
                    "width": square.width - 16,
                    "height": square.height - 16
                }), square.color, 0.9, "the first flag", 0.02);
    }

    // The completion dialog of an assessment without a video: the title card, the tabs, the empty-video panel
    // and the check mark on its badge.
    function test_completionDialog(): void {
        start("assessment", {
                "assessmentId": 12
            });
        const content = shown("assessmentInputContent");
        mouseClick(findChild(findChild(content.input, "panel0"), "header"));
        tryVerify(() => ScreenTest.find("confirmButton") !== null, 5000, "no confirm button");
        mouseClick(ScreenTest.find("confirmButton"));
        const dialog = shown("assessmentCompleteDialog");
        const titleCard = ScreenTest.find("titleCard");
        expectCard(titleCard, {
                "x": 8,
                "y": titleCard.height / 2 - 2,
                "width": 4,
                "height": 4
            }, "the title card");
        expectColour(area(ScreenTest.find("leftTab"), {
                    "x": 4,
                    "y": 100,
                    "width": 8,
                    "height": 60
                }), "#FFFFFF", 0.9, "the left tab", 0.02);
        const empty = shown("emptyVideo");
        expectColour(area(empty, {
                    "x": 24,
                    "y": 24,
                    "width": 8,
                    "height": 8
                }), Theme.plyxBeige, 0.9, "the empty-video panel", 0.02);
        const badge = ScreenTest.find("successBadge");
        expectColour(area(badge), Theme.successState, 0.3, "the badge", 0.06);
        expectColour(area(findChild(badge, "checkIcon")), "#FFFFFF", 0.01, "the check mark", 0.1);
        verify(dialog.visible);
    }

    // A video on an assessment's page: its frames show (on the CPU where there are no shaders).
    function test_video(): void {
        start("assessment", {
                "assessmentId": 10
            });
        const content = shown("assessmentInputContent");
        tryVerify(() => findChild(content, "videoSurface") !== null && findChild(content, "videoSurface").visible, 15000, "the video never showed");
        const surface = findChild(content, "videoSurface");
        // The sample videos are drawn on a dark ground.
        tryVerify(() => share(area(surface), pixel => pixel.r < 0.3 && pixel.g < 0.3 && pixel.b < 0.3) > 0.3, 10000, "no frame of the video shows");
    }

    // The assessments list while it loads: the shapes of its skeleton in the placeholder's greys.
    function test_loadingPlaceholder(): void {
        ScreenTest.setFault({
                "method": "GET",
                "path": "/api/v1/assessments",
                "delay_ms": 20000
            });
        start("assessments");
        const skeleton = shown("titleSkeleton");
        let last = 0;
        tryVerify(() => (last = share(area(skeleton), pixel => pixel.r > 0.85 && pixel.r < 0.98 && Math.abs(pixel.r - pixel.g) < 0.02 && Math.abs(pixel.r - pixel.b) < 0.02)) > 0.9, 5000, "the title's skeleton: " + last + " of its pixels grey");
    }
}
