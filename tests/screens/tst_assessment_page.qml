import QtQuick
import QtQuick.Controls
import QtTest
import Plyx.Components
import Plyx.Testing

// One assessment answered on its page against the fixture backend: the two sides of a bilateral
// assessment, the one submission, the information sheet of an assessment with a video, and the completion
// dialog with its way on.
TestCase {
    id: testCase

    name: "AssessmentPage"
    when: windowShown

    Component {
        id: spyComponent

        SignalSpy {
        }
    }

    function init(): void {
        ScreenTest.openModule();
        // Waits left by the pages of earlier tests end here; they touch nothing any more.
        ScreenTest.waitOutDelays(60000);
        compare(ScreenTest.pendingDelays(), 0);
    }

    function cleanup(): void {
        ScreenTest.closeModule();
    }

    function start(configuration: var): void {
        const reply = ScreenTest.configure(Object.assign({
                    "apiKey": ScreenTest.apiKey,
                    "apiBaseUrl": ScreenTest.baseUrl,
                    "userId": "screen-user"
                }, configuration));
        verify(reply.ok, reply.code + " " + reply.message);
    }

    // The module opened on one assessment; returns its content once shown and drawn.
    function openAssessment(id: int, extra: var): Item {
        start(Object.assign({
                    "startingPage": "assessment",
                    "assessmentId": id
                }, extra || {}));
        tryCompare(ScreenTest, "stack", ["assessment"]);
        tryVerify(() => ScreenTest.find("assessmentContent") !== null, 5000, "the assessment did not load");
        const content = ScreenTest.find("assessmentContent");
        waitForRendering(content);
        return content;
    }

    function inputContent(): Item {
        return ScreenTest.find("assessmentInputContent");
    }

    function confirmButton(): Item {
        const button = ScreenTest.find("confirmButton");
        return button && button.visible ? button : null;
    }

    // Opens drop-down panel `index`, which makes its value the answer.
    function pick(index: int): void {
        const header = findChild(findChild(inputContent().input, "panel" + index), "header");
        verify(header, "no panel " + index);
        mouseClick(header);
    }

    // The information sheet once it shows, or null when it did not open.
    function shownSheet(): Item {
        tryVerify(() => ScreenTest.find("assessmentInfoSheet") !== null && ScreenTest.find("assessmentInfoSheet").visible, 3000, "the sheet did not open");
        return ScreenTest.find("assessmentInfoSheet");
    }

    // The module on the assessments list for a user without stored values; taps the first row named `name`
    // and returns the assessment's content once it is drawn.
    function openFromList(name: string): Item {
        start({
                "startingPage": "assessments"
            });
        tryVerify(() => ScreenTest.find("assessmentsList") !== null, 5000, "the list did not load");
        const view = ScreenTest.find("assessmentsList");
        let row = null;
        for (let i = 0; i < view.count && row === null; ++i) {
            // A line is built once the list has laid itself out at its new place.
            tryVerify(() => {
                    view.positionViewAtIndex(i, ListView.Contain);
                    return view.itemAtIndex(i) !== null;
                }, 5000, "line " + i + " was not built in view");
            const line = view.itemAtIndex(i);
            if (line.kind === "row" && line.name === name)
                row = findChild(line, "assessmentRow");
        }
        verify(row, "no row " + name);
        waitForRendering(row);
        mouseClick(row);
        tryCompare(ScreenTest, "stack", ["assessments", "assessment"]);
        tryVerify(() => ScreenTest.find("assessmentContent") !== null, 5000, "the assessment did not load");
        // The page takes input once its push has ended.
        tryVerify(() => ScreenTest.find("assessment").active, 5000, "the page did not arrive");
        const content = ScreenTest.find("assessmentContent");
        waitForRendering(content);
        return content;
    }

    // Answers the drop-down assessment on screen with its first value and confirms; returns the completion
    // dialog once it shows.
    function answerAndConfirm(): Item {
        pick(0);
        tryVerify(() => confirmButton() !== null);
        mouseClick(confirmButton());
        tryVerify(() => ScreenTest.find("assessmentCompleteDialog") !== null, 5000, "no completion dialog");
        return ScreenTest.find("assessmentCompleteDialog");
    }

    function submissions(): var {
        return ScreenTest.requests().filter(r => r.method === "POST" && r.path === "/api/v1/assessment_values");
    }

    function eventsNamed(name: string): var {
        return ScreenTest.events().filter(e => JSON.stringify(e).indexOf(name) >= 0);
    }

    function question(): string {
        return ScreenTest.find("assessmentQuestion").text;
    }

    function directions(): string {
        return ScreenTest.find("assessmentDirections").text;
    }

    // Assessment 19 is bilateral and asks about "{side}": the left side first, then the right, the input
    // made afresh between them, and one submission with both answers. Without a video its directions repeat
    // the question, the side filled in as the question shows it.
    function test_bilateralAssessmentStepsThroughBothSidesAndSubmitsOnce(): void {
        openAssessment(19);
        compare(directions(), "How does your  Left Side shoulder feel when you lift your arm?");
        compare(ScreenTest.find("assessmentLabel").text, "Question ");
        verify(ScreenTest.find("infoPlaceholder").visible, "no empty box in place of the information button");
        compare(ScreenTest.find("infoPlaceholder").width, 35);
        verify(!ScreenTest.find("infoButton").visible);
        compare(inputContent().inputKey, "assesment-left");
        verify(question().indexOf("Left") >= 0, question());
        verify(question().indexOf("{side}") < 0, question());
        compare(confirmButton(), null, "no button before an answer");
        pick(0);
        tryVerify(() => confirmButton() !== null);
        compare(confirmButton().text, "Confirm Side");
        // The left answer may still change before the side is confirmed.
        pick(1);
        mouseClick(confirmButton());
        compare(inputContent().inputKey, "assesment-right");
        verify(question().indexOf("Right") >= 0, question());
        compare(directions(), "How does your  Right Side shoulder feel when you lift your arm?");
        compare(confirmButton(), null, "the right side has no answer yet");
        compare(submissions(), [], "nothing is sent after the first side");
        pick(2);
        tryVerify(() => confirmButton() !== null);
        compare(confirmButton().text, "Confirm Values");
        mouseClick(confirmButton());
        tryVerify(() => ScreenTest.find("assessmentCompleteDialog") !== null, 5000, "no completion dialog");
        const posted = submissions();
        compare(posted.length, 1);
        compare(posted[0].body, [{
                    "user_id": "screen-user",
                    "assessment_values": {
                        "19": {
                            "left_value": "1",
                            "right_value": "2"
                        }
                    }
                }]);

        // Opened on this one assessment, the dialog offers only "All Done", which hands the counters over.
        const allDone = ScreenTest.find("allDoneButton");
        verify(allDone, "no All Done button");
        compare(ScreenTest.find("seeAllAssessmentsButton"), null);
        compare(ScreenTest.find("continueButton"), null);
        waitForRendering(allDone);
        mouseClick(allDone);
        tryCompare(ScreenTest, "closeRequests", 1);
        tryCompare(ScreenTest, "hostResults", ['{"assessmentsStarted":0,"assessmentsSubmitted":1,"exercisesViewed":0,"workoutsStarted":0,"workoutsCompleted":0}']);
    }

    // An assessment without a video: its completion card ends in the empty-video panel instead of loading for
    // ever.
    function test_completionCardWithoutAVideoShowsTheEmptyVideoPanel(): void {
        openAssessment(12);
        const dialog = answerAndConfirm();
        compare(ScreenTest.find("completeLabel").text, "Question ");
        const card = findChild(dialog, "completeVideo");
        verify(card, "no video on the completion card");
        tryVerify(() => findChild(card, "emptyVideo") !== null, 5000, "no empty-video panel");
        verify(findChild(card, "emptyVideo").visible);
        verify(!findChild(card, "videoLoading").visible, "the loading placeholder still shows");
    }

    // An assessment the backend does not have shows the shared error page; on the first page its "GO BACK"
    // leaves the module.
    function test_missingAssessmentShowsTheErrorPage(): void {
        start({
                "startingPage": "assessment",
                "assessmentId": 999
            });
        tryVerify(() => ScreenTest.find("assessmentError") !== null, 5000, "no error page");
        compare(ScreenTest.find("assessmentContent"), null);
        const goBack = ScreenTest.find("goBackButton");
        waitForRendering(goBack);
        mouseClick(goBack);
        tryCompare(ScreenTest, "closeRequests", 1);
    }

    // The sheet of an assessment with a video opens 700 ms after the first frame, and not before.
    function test_informationSheetOpensAfterItsDelay(): void {
        openAssessment(10);
        compare(ScreenTest.find("assessmentLabel").text, "DEEP SQUAT");
        tryVerify(() => ScreenTest.pendingDelays() === 1, 5000, "the sheet's delay did not start");
        ScreenTest.waitOutDelays(699);
        compare(ScreenTest.find("assessmentInfoSheet"), null);
        ScreenTest.waitOutDelays(1);
        const sheet = shownSheet();
        verify(!findChild(sheet, "infoCloseButton").visible, "no close button unless the theme asks for one");
    }

    function test_sheetCloseButtonFollowsTheTheme(): void {
        openAssessment(10, {
                "theme": {
                    "colors": {
                        "show_assessment_preview_close_icon": true
                    }
                }
            });
        // The information button opens the sheet at once, too.
        mouseClick(ScreenTest.find("infoButton"));
        const close = findChild(shownSheet(), "infoCloseButton");
        verify(close.visible);
        waitForRendering(close);
        mouseClick(close);
        tryCompare(ModuleNavigation, "openDialogs", 0);
    }

    // Leaving the page before its delay has run out opens nothing.
    function test_leavingBeforeTheDelayOpensNoSheet(): void {
        start({
                "startingPage": "no-such-page"
            });
        tryCompare(ScreenTest, "stack", ["directory"]);
        ModuleNavigation.push("assessment", {
                "assessmentId": "10"
            });
        tryVerify(() => ScreenTest.find("assessmentContent") !== null, 5000);
        tryVerify(() => ScreenTest.pendingDelays() === 1, 5000, "the sheet's delay did not start");
        ModuleNavigation.pop();
        ScreenTest.waitOutDelays(700);
        compare(ScreenTest.pendingDelays(), 0);
        tryCompare(ScreenTest, "stack", ["directory"]);
        compare(ModuleNavigation.openDialogs, 0);
    }

    // What the "Continue" button showed at the moment the completion dialog opened.
    property var continueAtOpening: []

    Connections {
        target: ModuleNavigation
        function onDialogChanged(name: string, opened: bool): void {
            if (!opened || name !== "PlyxFullScreenDialog")
                return;
            const button = ScreenTest.find("nextAssessmentButton");
            testCase.continueAtOpening.push(button ? button.hasNext : "no button");
        }
    }

    // The list reloads after the submission; "Continue" appears once it has reloaded, never before, and
    // puts the next assessment of the section in place of the finished one.
    function test_continueAppearsOnceTheListHasReloaded(): void {
        testCase.continueAtOpening = [];
        openFromList("Lower back comfort");
        // Only the reload after the submission is slow.
        ScreenTest.setFault({
                "method": "GET",
                "path": "/api/v1/assessments_dimensions",
                "delay_ms": 800
            });
        answerAndConfirm();
        compare(testCase.continueAtOpening, [false]);
        const button = ScreenTest.find("nextAssessmentButton");
        const changes = createTemporaryObject(spyComponent, testCase, {
                "target": button,
                "signalName": "hasNextChanged"
            });
        verify(!button.visible, "Continue shows while the list reloads");
        verify(ScreenTest.find("seeAllAssessmentsButton").visible);
        compare(ScreenTest.find("allDoneButton"), null);
        tryVerify(() => button.hasNext, 5000, "Continue did not appear after the reload");
        tryVerify(() => !ScreenTest.find("assessmentsViewModel").loading);
        verify(button.visible);
        compare(changes.count, 1, "Continue came and went");
        const continueButton = ScreenTest.find("continueButton");
        // Until the dialog's column lays itself out again, "Continue" has its height but still sits where it
        // sat while it had none, over "See All Assessments"; a click there would be the other button's.
        const seeAll = ScreenTest.find("seeAllAssessmentsButton");
        tryVerify(() => continueButton.mapToItem(null, 0, continueButton.height).y <= seeAll.mapToItem(null, 0, 0).y, 5000, "Continue is not laid out above See All");
        waitForRendering(continueButton);
        mouseClick(continueButton);
        tryCompare(ModuleNavigation, "openDialogs", 0);
        tryCompare(ScreenTest, "stack", ["assessments", "assessment"]);
        tryVerify(() => ScreenTest.find("assessment").assessmentId === "13", 5000, "the next assessment is not on top");
        tryVerify(() => eventsNamed("assessment_started").length === 2);
        compare(eventsNamed("assessment_submitted").length, 1);
    }

    // The dialog stays through Escape and the back gesture; "See All Assessments" goes back to the list once.
    function test_seeAllAssessmentsGoesBackToTheList(): void {
        openFromList("Lower back comfort");
        answerAndConfirm();
        tryCompare(ModuleNavigation, "openDialogs", 1);
        ScreenTest.pressKey(Qt.Key_Escape);
        ModuleNavigation.back();
        compare(ModuleNavigation.openDialogs, 1);
        verify(!ScreenTest.find("fullScreenDialog").closing);
        compare(ScreenTest.stack, ["assessments", "assessment"]);
        const seeAll = ScreenTest.find("seeAllAssessmentsButton");
        waitForRendering(seeAll);
        mouseDoubleClickSequence(seeAll);
        tryCompare(ScreenTest, "stack", ["assessments"]);
        tryCompare(ModuleNavigation, "openDialogs", 0);
    }

    // The back gesture stays usable while the answers are sent. When they arrive after the page has gone,
    // the list still reloads and the submission counts, but no dialog opens.
    function test_submissionThatEndsAfterThePageWentOpensNothing(): void {
        openFromList("Lower back comfort");
        ScreenTest.setFault({
                "method": "POST",
                "path": "/api/v1/assessment_values",
                "delay_ms": 800
            });
        pick(0);
        tryVerify(() => confirmButton() !== null);
        mouseClick(confirmButton());
        tryVerify(() => ScreenTest.find("submitSpinner") !== null);
        ModuleNavigation.back();
        tryCompare(ScreenTest, "stack", ["assessments"]);
        tryVerify(() => eventsNamed("assessment_submitted").length === 1, 5000, "the submission was not counted");
        compare(submissions().length, 1);
        compare(ModuleNavigation.openDialogs, 0);
        compare(ScreenTest.find("assessmentCompleteDialog"), null);
    }

    Component {
        id: hookedContent

        AssessmentContent {
            width: 390
            height: 844
        }
    }

    // With a confirm hook the button hands the answers to the hook at each press, and nothing is sent.
    function test_confirmHookTakesTheAnswersInsteadOfTheSubmission(): void {
        start({
                "startingPage": "no-such-page"
            });
        tryCompare(ScreenTest, "stack", ["directory"]);
        const record = ScreenTest.readRecord("assessment", JSON.stringify({
                    "id": 12,
                    "partner_id": 1,
                    "label": "Lower back comfort",
                    "assessment_thumbnail": "",
                    "assessment_video": "",
                    "description": "",
                    "answering_directions": "",
                    "sub_assessment_order": 0,
                    "assessment_type": "Drop-down",
                    "cues": [],
                    "available_assessment_values": [{
                            "id": 121,
                            "description": "No discomfort",
                            "assessment_id": 12,
                            "value": "1"
                        }, {
                            "id": 122,
                            "description": "Some stiffness",
                            "assessment_id": 12,
                            "value": "2"
                        }],
                    "is_bilateral": false,
                    "assessment_question": "How does your lower back feel?"
                }));
        const handed = [];
        // Shown over the module's own page, in the module's window.
        const content = hookedContent.createObject(ScreenTest.window.contentItem, {
                "z": 10,
                "assessment": record,
                "confirmHook": values => handed.push(values)
            });
        verify(content);
        waitForRendering(content);
        const input = findChild(content, "assessmentInputContent");
        const header = findChild(findChild(input.input, "panel1"), "header");
        mouseClick(header);
        tryVerify(() => findChild(input, "confirmButton") !== null);
        const button = findChild(input, "confirmButton");
        compare(button.text, "Confirm");
        mouseClick(button);
        mouseClick(button);
        compare(handed, [{
                    "12": "2"
                }, {
                    "12": "2"
                }]);
        compare(input.status, FormSubmissionStatus.Initial);
        compare(submissions(), []);
        compare(ModuleNavigation.openDialogs, 0);
        // Gone before the module's window goes.
        content.destroy();
        tryVerify(() => ScreenTest.find("assessmentContent") === null);
    }

    // A drop-down assessment of 1,000 answers, their ids beyond 32 bits, served for the id 900, whose answers
    // the backend takes.
    function serveLongDropDown(): void {
        const values = [];
        for (let i = 0; i < 1000; ++i)
            values.push({
                    "id": 4294967296 + i,
                    "description": "Answer " + i,
                    "assessment_id": 900,
                    "value": "v" + i,
                    "assessment_value_image": ""
                });
        ScreenTest.setFault({
                "method": "GET",
                "path": "/api/v1/assessments/900",
                "status": 200,
                "content_type": "application/json",
                "body": JSON.stringify({
                        "result": {
                            "id": 900,
                            "partner_id": 1,
                            "label": "Long list",
                            "assessment_thumbnail": "",
                            "assessment_video": "",
                            "description": "",
                            "answering_directions": "",
                            "sub_assessment_order": 0,
                            "assessment_type": "Drop-down",
                            "cues": [],
                            "available_assessment_values": values,
                            "is_bilateral": false,
                            "assessment_question": "Which one?"
                        }
                    })
            });
        ScreenTest.setFault({
                "method": "POST",
                "path": "/api/v1/assessment_values",
                "status": 200,
                "content_type": "application/json",
                "body": JSON.stringify({
                        "result": null
                    })
            });
    }

    // The long drop-down pushed over the directory; returns its list once drawn.
    function openLongDropDown(): Item {
        serveLongDropDown();
        start({
                "startingPage": "no-such-page"
            });
        tryCompare(ScreenTest, "stack", ["directory"]);
        ModuleNavigation.push("assessment", {
                "assessmentId": "900"
            });
        tryCompare(ScreenTest, "stack", ["directory", "assessment"]);
        tryVerify(() => ScreenTest.find("assessmentContent") !== null, 5000, "the assessment did not load");
        tryVerify(() => inputContent().input !== null, 5000, "no drop-down");
        // The page takes input once its push has ended.
        tryVerify(() => ScreenTest.find("assessment").active, 5000, "the page did not arrive");
        const view = inputContent().input;
        waitForRendering(view);
        return view;
    }

    // Panels the drop-down has built: those in view and in its small cache.
    function builtPanels(view: Item): int {
        return Array.from(view.contentItem.children).filter(item => /^panel[0-9]+$/.test(item.objectName)).length;
    }

    function scrollTo(view: Item, index: int): void {
        view.positionViewAtIndex(index, ListView.Center);
        view.forceLayout();
        waitForRendering(view);
    }

    // 1,000 answers: the page builds only the panels in view; an answer chosen far down stays the answer and
    // its panel stays open and chosen while it scrolls away and back, and it is what the page sends.
    function test_longDropDownBuildsOnlyWhatShowsAndKeepsTheChoice(): void {
        const view = openLongDropDown();
        compare(view.count, 1000);
        verify(builtPanels(view) <= 15, builtPanels(view) + " panels built");
        scrollTo(view, 900);
        pick(900);
        tryVerify(() => confirmButton() !== null, 5000, "choosing answer 900 gave no answer");
        compare(view.selectedValue, "v900");
        scrollTo(view, 0);
        compare(findChild(view, "panel900"), null, "panel 900 is still built at the top");
        verify(builtPanels(view) <= 15, builtPanels(view) + " panels built at the top");
        scrollTo(view, 900);
        const panel = findChild(view, "panel900");
        verify(panel.open, "panel 900 came back closed");
        compare(panel.panelValue, "4294968196");
        verify(!panel.headerTappable, "panel 900 came back not chosen");
        compare(findChild(panel, "glyph").text, Theme.iconCheck);
        compare(findChild(panel, "contentArea").height, 160);
        verify(!findChild(view, "panel899").open);
        verify(builtPanels(view) <= 15, builtPanels(view) + " panels built far down");
        verify(confirmButton() !== null, "the answer went with the scroll");
        mouseClick(confirmButton());
        tryVerify(() => submissions().length === 1, 5000, "nothing was sent");
        compare(submissions()[0].body, [{
                    "user_id": "screen-user",
                    "assessment_values": {
                        "900": "v900"
                    }
                }]);
    }

    // Escape leaves the page of 1,000 answers as soon as it shows.
    function test_longDropDownLeavesOnEscapeAtOnce(): void {
        openLongDropDown();
        ScreenTest.pressKey(Qt.Key_Escape);
        tryCompare(ScreenTest, "stack", ["directory"]);
    }
}
