import QtQuick
import QtQuick.Controls
import QtTest
import Plyx.Components
import Plyx.Testing

// The series page over the real assessments list and the fixture backend. Series 1 is [10 Multiple Choice
// with a video, 11 Video-Slider]; series 4 has no assessments.
TestCase {
    id: testCase
    name: "AssessmentSeries"
    when: windowShown

    function init(): void {
        ScreenTest.openModule();
        start();
    }

    function start(): void {
        const reply = ScreenTest.configure({
                "apiKey": ScreenTest.apiKey,
                "apiBaseUrl": ScreenTest.baseUrl,
                "userId": "series-user",
                "startingPage": "assessments"
            });
        verify(reply.ok, reply.code + " " + reply.message);
        tryCompare(ScreenTest, "stack", ["assessments"]);
    }

    function cleanup(): void {
        ScreenTest.closeModule();
    }

    function navigator(): Item {
        return ScreenTest.find("navigator") as Item;
    }

    function waitForList(): void {
        tryVerify(() => ScreenTest.find("assessmentsContentList") !== null, 15000, "the list did not load");
    }

    // The series page of `seriesId` pushed over the loaded list.
    function openSeries(seriesId: string): Item {
        waitForList();
        const page = ModuleNavigation.push("assessment-series", {
                "seriesId": seriesId
            }) as Item;
        verify(page !== null, "the page was not pushed");
        tryCompare(ScreenTest, "stack", ["assessments", "assessment-series"]);
        tryCompare(navigator(), "busy", false);
        return page;
    }

    function part(page: Item, name: string): Item {
        return findChild(page, name) as Item;
    }

    function counterText(page: Item): string {
        return part(page, "questionCounter").text;
    }

    // The floating confirm button, or null while there is none (a spinner, or nothing).
    function confirmButton(page: Item): Item {
        const slot = findChild(part(page, "seriesInput"), "confirmSlot");
        return slot.item && slot.item.objectName === "confirmBox" ? findChild(slot.item, "confirmButton") as Item : null;
    }

    // The input kind of the question on screen.
    function input(page: Item): Item {
        return part(page, "seriesInput").input;
    }

    function answerFirstQuestion(page: Item): void {
        let tile = null;
        tryVerify(() => {
                tile = findChild(input(page), "choice0");
                return tile !== null;
            }, 5000, "no answer tiles");
        mouseClick(tile);
        tryVerify(() => confirmButton(page) !== null, 5000, "no button after answering");
    }

    function releaseSliderAt(customSlider: Item, value: real): void {
        const slider = findChild(customSlider, "slider") as Slider;
        verify(slider !== null, "no slider");
        const y = slider.height / 2;
        const startX = slider.leftPadding + slider.visualPosition * slider.availableWidth;
        const x = slider.leftPadding + (value - slider.from) / (slider.to - slider.from) * slider.availableWidth;
        mousePress(slider, startX, y);
        mouseMove(slider, (startX + x) / 2, y);
        mouseMove(slider, x, y);
        mouseRelease(slider, x, y);
    }

    function answerVideoQuestion(page: Item, seconds: int): void {
        let slider = null;
        tryVerify(() => {
                slider = findChild(input(page), "videoSlider");
                const video = findChild(input(page), "sliderVideo");
                // The video takes its height once its first frame gives its aspect ratio.
                return slider !== null && slider.visible && slider.max >= seconds && video.height > 0;
            }, 20000, "the video slider did not come");
        // The slider is under the video: scroll it into the window (the list takes its height when it is laid
        // out, so its end may move once more; the list's content starts at its origin, above its header).
        const scroller = findChild(part(page, "seriesInput"), "inputScroller");
        const track = findChild(slider, "slider");
        tryVerify(() => {
                scroller.contentY = scroller.originY + Math.max(0, scroller.contentHeight - scroller.height);
                const top = track.mapToItem(null, 0, 0).y;
                return top >= 0 && top + track.height <= ScreenTest.window.height;
            }, 5000, "the slider is not in the window");
        releaseSliderAt(slider, seconds);
        tryVerify(() => confirmButton(page) !== null, 5000, "no button after answering");
    }

    function press(button: Item): void {
        verify(button !== null, "no button");
        mouseClick(button);
    }

    function posts(): var {
        return ScreenTest.requests().filter(r => r.method === "POST" && r.path === "/api/v1/assessment_values");
    }

    function test_rowOpensTheSeriesAndBackOnTheFirstQuestionClosesIt(): void {
        waitForList();
        // The rows come in once the list has laid them out, which may be a pass after the list itself.
        tryVerify(() => ScreenTest.find("assessmentRow") !== null, 5000, "no list row");
        mouseClick(ScreenTest.find("assessmentRow") as Item);
        tryCompare(ScreenTest, "stack", ["assessments", "assessment-series"]);
        tryCompare(navigator(), "busy", false);
        const page = ScreenTest.find("assessment-series") as Item;
        compare(page.seriesId, "1");
        compare(counterText(page), "QUESTION 1/2");
        compare(part(page, "seriesQuestion").text, "Deep squat");
        compare(confirmButton(page), null, "a button before any answer");
        press(part(page, "seriesBackButton"));
        tryCompare(ScreenTest, "stack", ["assessments"]);
        compare(ModuleNavigation.openDialogs, 0, "the back button asked");
    }

    function test_completeSubmitsEveryAnswerOnceAndOpensTheCompletion(): void {
        const page = openSeries("1");
        answerFirstQuestion(page);
        compare(confirmButton(page).text, "Continue");
        press(confirmButton(page));
        tryCompare(part(page, "questionCounter"), "text", "QUESTION 2/2");
        compare(confirmButton(page), null, "a button before the second answer");
        answerVideoQuestion(page, 2);
        compare(confirmButton(page).text, "Complete");
        press(confirmButton(page));
        tryVerify(() => ScreenTest.find("assessmentSeriesCompleteDialog") !== null, 10000, "no completion dialog");
        const sent = posts();
        compare(sent.length, 1);
        compare(sent[0].body, [{
                    "user_id": "series-user",
                    "assessment_values": {
                        "10": "4",
                        "11": "2"
                    }
                }]);
        tryVerify(() => ScreenTest.events().filter(e => e.name === "assessment_submitted").length === 1);
        const dialog = ScreenTest.find("assessmentSeriesCompleteDialog") as Item;
        compare(findChild(dialog, "completeLabel").text, "LOWER BODY MOBILITY");
        verify(findChild(dialog, "successBadge") !== null);
        const thumbnail = findChild(dialog, "seriesThumbnail");
        compare(thumbnail.imageUrl, ScreenTest.baseUrl + "/media/squat.jpg");
        compare([thumbnail.width, thumbnail.height], [285, 273]);
        compare([thumbnail.implicitWidth, thumbnail.implicitHeight], [55, 55]);
        ScreenTest.pressKey(Qt.Key_Escape);
        ModuleNavigation.back();
        compare(ModuleNavigation.openDialogs, 1, "the back gesture closed the completion");
        press(findChild(dialog, "seeAllAssessmentsButton") as Item);
        tryCompare(ScreenTest, "stack", ["assessments"]);
        tryCompare(ModuleNavigation, "openDialogs", 0);
        compare(posts().length, 1);
    }

    function test_backFromTheSecondQuestionDiscardsItsAnswer(): void {
        const page = openSeries("1");
        answerFirstQuestion(page);
        press(confirmButton(page));
        tryCompare(part(page, "questionCounter"), "text", "QUESTION 2/2");
        answerVideoQuestion(page, 2);
        press(part(page, "seriesBackButton"));
        tryCompare(part(page, "questionCounter"), "text", "QUESTION 1/2");
        compare(ModuleNavigation.openDialogs, 0);
        // The first answer stands: the button is back at once and its tile is marked.
        verify(confirmButton(page) !== null, "the first answer was lost");
        compare(confirmButton(page).text, "Continue");
        const tile = findChild(input(page), "choice0");
        verify(tile !== null && tile.selected, "the stored answer is not marked");
        press(confirmButton(page));
        tryCompare(part(page, "questionCounter"), "text", "QUESTION 2/2");
        compare(confirmButton(page), null, "the second answer was kept");

        // The back gesture does what the back button does.
        ScreenTest.pressKey(Qt.Key_Escape);
        tryCompare(part(page, "questionCounter"), "text", "QUESTION 1/2");
        ScreenTest.pressKey(Qt.Key_Escape);
        tryCompare(ScreenTest, "stack", ["assessments"]);
        compare(ModuleNavigation.openDialogs, 0);
    }

    function test_stayAndFinishKeepsTheAnswers(): void {
        const page = openSeries("1");
        answerFirstQuestion(page);
        press(part(page, "seriesCloseButton"));
        tryCompare(ModuleNavigation, "openDialogs", 1);
        const dialog = ScreenTest.find("plyxDialog");
        tryCompare(dialog, "opened", true);
        const alert = findChild(dialog, "dialogContent").item;
        compare(alert.title, "Leave without finishing?");
        compare(alert.message, "If you leave now, your responses won't be saved.");
        compare(alert.stayLabel, "Stay and Finish");
        compare(alert.leaveLabel, "Leave Anyway");
        compare(alert.titleColor, Theme.plyxNavy);
        compare(alert.stayButtonColor, Theme.colorOr(Theme.ctaButtonActivated, Theme.assessments));
        press(findChild(dialog, "stayButton") as Item);
        tryCompare(ModuleNavigation, "openDialogs", 0);
        compare(ScreenTest.stack, ["assessments", "assessment-series"]);
        compare(counterText(page), "QUESTION 1/2");
        verify(confirmButton(page) !== null, "the answer went");
        press(confirmButton(page));
        tryCompare(part(page, "questionCounter"), "text", "QUESTION 2/2");
    }

    // However often it is tapped, "Leave Anyway" closes one page: on the list a second one would leave the
    // module.
    function test_leaveAnywayClosesOnePage_data(): var {
        return [{
                "tag": "click"
            }, {
                "tag": "double click",
                "double": true
            }];
    }

    function test_leaveAnywayClosesOnePage(row: var): void {
        const page = openSeries("1");
        answerFirstQuestion(page);
        press(part(page, "seriesCloseButton"));
        const dialog = ScreenTest.find("plyxDialog");
        tryCompare(dialog, "opened", true);
        const leave = findChild(dialog, "leaveButton") as Item;
        if (row.double)
            mouseDoubleClickSequence(leave);
        else
            mouseClick(leave);
        tryCompare(ScreenTest, "stack", ["assessments"]);
        tryCompare(navigator(), "busy", false);
        tryCompare(ModuleNavigation, "openDialogs", 0);
        compare(ScreenTest.stack, ["assessments"]);
        compare(ScreenTest.closeRequests, 0, "the module was left");
        // A new page starts afresh.
        const again = openSeries("1");
        compare(confirmButton(again), null, "the answer outlived its page");
    }

    // A refused submission, and one whose connection closes before the answer: the submission was sent once,
    // it leaves one warning, and the button comes back; the next tap sends it once more.
    function test_failedSubmissionGivesTheButtonBack_data(): var {
        return [{
                "tag": "status 500",
                "fault": {
                    "status": 500
                },
                "reason": "status 500"
            }, {
                "tag": "connection closed before the answer",
                "fault": {
                    "close_connection": true
                },
                "reason": "Connection closed before the answer"
            }];
    }

    function test_failedSubmissionGivesTheButtonBack(row: var): void {
        ScreenTest.setFault(Object.assign({
                    "method": "POST",
                    "path": "/api/v1/assessment_values",
                    "delay_ms": 300
                }, row.fault));
        ignoreWarning(new RegExp("^POST /api/v1/assessment_values failed after \\d+ ms: " + row.reason + "$"));
        const page = openSeries("1");
        answerFirstQuestion(page);
        press(confirmButton(page));
        tryCompare(part(page, "questionCounter"), "text", "QUESTION 2/2");
        answerVideoQuestion(page, 1);
        press(confirmButton(page));
        tryVerify(() => {
                const slot = findChild(part(page, "seriesInput"), "confirmSlot");
                return slot.item !== null && slot.item.objectName === "submitSpinner";
            }, 5000, "no spinner");
        tryVerify(() => confirmButton(page) !== null, 10000, "the button did not come back");
        compare(confirmButton(page).text, "Complete");
        compare(posts().length, 1);
        compare(ScreenTest.find("assessmentSeriesCompleteDialog"), null);
        compare(ModuleNavigation.openDialogs, 0);
        ScreenTest.clearFaults();
        press(confirmButton(page));
        tryVerify(() => ScreenTest.find("assessmentSeriesCompleteDialog") !== null, 10000, "no completion dialog");
        compare(posts().length, 2);
        compare(posts()[1].body, posts()[0].body);
    }

    // A submission that succeeds while another page covers the series opens no dialog over that page.
    function test_completionOpensOnlyOnTheCurrentPage(): void {
        ScreenTest.setFault({
                "method": "POST",
                "path": "/api/v1/assessment_values",
                "delay_ms": 500
            });
        const page = openSeries("1");
        answerFirstQuestion(page);
        press(confirmButton(page));
        tryCompare(part(page, "questionCounter"), "text", "QUESTION 2/2");
        answerVideoQuestion(page, 1);
        press(confirmButton(page));
        verify(ModuleNavigation.push("health-score", {}) !== null);
        tryCompare(ScreenTest, "stack", ["assessments", "assessment-series", "health-score"]);
        tryVerify(() => ScreenTest.events().some(e => e.name === "assessment_submitted"), 10000, "the submission did not end");
        compare(ModuleNavigation.openDialogs, 0);
        compare(ScreenTest.find("assessmentSeriesCompleteDialog"), null);
    }

    // A series the page cannot show: the error page, whose "GO BACK" returns to the list.
    function test_seriesWithoutStateShowsTheErrorPage_data(): var {
        return [{
                "tag": "unknown series",
                "seriesId": "99"
            }, {
                "tag": "series without assessments",
                "seriesId": "4"
            }, {
                "tag": "failed list",
                "seriesId": "1",
                "fault": {
                    "method": "GET",
                    "path": "/api/v1/assessments_dimensions",
                    "status": 500
                }
            }];
    }

    function test_seriesWithoutStateShowsTheErrorPage(row: var): void {
        if (row.fault) {
            // The module again, its list loading with the fault, so the list has nothing earlier. The first
            // module's list ends first, so none of its requests meets the fault.
            waitForList();
            ScreenTest.closeModule();
            ScreenTest.openModule();
            ScreenTest.setFault(row.fault);
            // The refused request leaves one warning.
            ignoreWarning(/^GET \/api\/v1\/assessments_dimensions failed after \d+ ms: status 500$/);
            start();
            tryVerify(() => ScreenTest.find("goBackButton") !== null, 15000, "the list did not fail");
            compare(ScreenTest.find("assessmentsContentList"), null);
        } else {
            waitForList();
        }
        const page = ModuleNavigation.push("assessment-series", {
                "seriesId": row.seriesId
            }) as Item;
        tryCompare(ScreenTest, "stack", ["assessments", "assessment-series"]);
        tryCompare(navigator(), "busy", false);
        const goBack = part(page, "goBackButton");
        verify(goBack !== null, "no error page");
        verify(goBack.visible);
        compare(part(page, "seriesInput"), null);
        mouseClick(goBack);
        tryCompare(ScreenTest, "stack", ["assessments"]);
        compare(ScreenTest.closeRequests, 0);
    }
}
