import QtQuick
import QtQuick.Controls
import QtTest
import Plyx.Components
import Plyx.Testing

// The relief flow through its real pages against the fixture backend: from "GET STARTED" to the
// confirmation page, the spinner in place of every step while it waits, the flow kept while its page is
// away, a new configuration starting it again, the steps that cannot be shown, and what the backend was
// sent at every step.
TestCase {
    id: testCase

    name: "Relief"
    when: windowShown

    function init(): void {
        ScreenTest.openModule();
        ScreenTest.waitOutDelays(60000);
    }

    function cleanup(): void {
        ScreenTest.closeModule();
    }

    function configure(reliefId: int, userId: string): void {
        const reply = ScreenTest.configure({
                "apiKey": ScreenTest.apiKey,
                "apiBaseUrl": ScreenTest.baseUrl,
                "userId": userId,
                "startingPage": "relief",
                "reliefId": reliefId
            });
        verify(reply.ok, reply.code + " " + reply.message);
    }

    function path(reliefId: int): string {
        return "/api/v1/relief/" + reliefId + "/next_page";
    }

    // The next-page requests of flow `reliefId` as "<node> <answers>".
    function sent(reliefId: int): var {
        return ScreenTest.requests().filter(r => r.method === "POST" && r.path === testCase.path(reliefId)).map(r => r.body.current_node + " " + JSON.stringify(r.body.assessment_values));
    }

    function shown(objectName: string): bool {
        const item = ScreenTest.find(objectName);
        return item !== null && item.visible;
    }

    function tap(objectName: string): void {
        const item = ScreenTest.find(objectName);
        verify(item, "no " + objectName);
        verify(item.visible, objectName + " is hidden");
        waitForRendering(item);
        mouseClick(item);
    }

    // Saves what the window shows, once the flow page (when it is open) has ended its transition.
    function save(name: string): void {
        if (ScreenTest.find("relief-flow") !== null)
            settled();
        const root = ScreenTest.window.contentItem;
        waitForRendering(root);
        grabImage(root).save(ScreenTest.screenshotDir + "/" + name + ".png");
    }

    // The introduction page of flow `reliefId`, then "GET STARTED".
    function getStarted(): void {
        tryVerify(() => ScreenTest.find("relief") !== null && ScreenTest.find("relief").active, 5000, "the introduction did not settle");
        tap("getStartedButton");
        tryCompare(ScreenTest, "stack", ["relief", "relief-flow"]);
    }

    // Waits for the spinner of a request and checks that nothing of a step is left beside it.
    function verifySpinnerAlone(): void {
        tryVerify(() => testCase.shown("reliefFlowLoading"), 3000, "no spinner");
        for (const name of ["reliefAssessment", "reliefPrescription", "confirmButton", "prescriptionControls", "reliefFlowSuccess"])
            compare(ScreenTest.find(name), null, name + " shows beside the spinner");
    }

    // Waits for the flow page to take input.
    function settled(): void {
        tryVerify(() => ScreenTest.find("relief-flow") !== null && ScreenTest.find("relief-flow").active, 5000, "the flow page did not settle");
    }

    // Waits for an assessment step with its input on screen and its page settled.
    function assessmentStep(): Item {
        tryVerify(() => ScreenTest.find("assessmentContent") !== null, 5000, "no assessment step");
        settled();
        const input = ScreenTest.find("assessmentInputContent");
        tryVerify(() => input.input !== null, 5000);
        waitForRendering(input);
        return input;
    }

    function choose(input: Item, index: int): void {
        tryVerify(() => findChild(input.input, "choice" + index) !== null, 5000);
        const tile = findChild(input.input, "choice" + index);
        verify(tile, "no choice " + index);
        mouseClick(tile);
        tryVerify(() => testCase.shown("confirmButton"));
    }

    function prescriptionStep(): QtObject {
        tryVerify(() => ScreenTest.find("prescriptionContent") !== null, 5000, "no prescription step");
        const player = ScreenTest.find("prescriptionContent").playerModel;
        tryVerify(() => player.started, 10000, "the player did not start");
        return player;
    }

    // Flow 4 from the introduction to the confirmation page: an answered assessment, a prescription that
    // plays to the end of its count-down, the same assessment again (a fresh screen, whose answer replaces
    // the first), then the end. Every request is slowed down, so the spinner can be seen in place of the
    // step each time.
    function test_getStartedToTheConfirmation(): void {
        configure(4, "walker");
        tryCompare(ScreenTest, "stack", ["relief"]);
        compare(ScreenTest.find("reliefWelcome").text, "Welcome message");
        save("relief_intro");
        ScreenTest.setFault({
                "method": "POST",
                "path": path(4),
                "delay_ms": 800
            });
        getStarted();
        verifySpinnerAlone();
        save("relief_loading");
        verify(testCase.shown("reliefFlowLoading"), "the screenshot missed the spinner");
        let input = assessmentStep();
        compare(ScreenTest.find("assessmentLabel").text, "Question ");
        choose(input, 0);
        compare(ScreenTest.find("confirmButton").text, "Confirm");
        save("relief_assessment");
        tap("confirmButton");
        verifySpinnerAlone();
        const player = prescriptionStep();
        compare(player.exercise.id, "102");
        compare(ScreenTest.find("countDownText").text, "0:03");
        save("relief_prescription");
        ScreenTest.advanceClock(3000);
        verifySpinnerAlone();
        compare(ScreenTest.find("prescriptionPreview"), null);
        tryVerify(() => ScreenTest.activeVideoControllers() === 0, 3000, "the player kept its video");
        input = assessmentStep();
        tryVerify(() => findChild(input.input, "choice2") !== null, 5000);
        for (const index of [0, 1, 2])
            verify(!findChild(findChild(input.input, "choice" + index), "tileBorder").visible, "the earlier answer carried over");
        compare(ScreenTest.find("confirmButton"), null);
        choose(input, 2);
        tap("confirmButton");
        verifySpinnerAlone();
        tryVerify(() => testCase.shown("reliefFlowSuccess"), 5000, "no confirmation page");
        compare(ScreenTest.find("reliefConfirmation").text, "Confirmation message");
        compare(ScreenTest.find("tryAnotherMoveButton").text, "TRY ANOTHER MOVE");
        compare(ScreenTest.find("leaveForNowButton").text, "LEAVE FOR NOW");
        save("relief_success");
        compare(sent(4), ["0 {}", "40 {\"15\":\"3\"}", "41 {\"15\":\"3\"}", "42 {\"15\":\"1\"}"]);

        // Its two buttons do nothing; its close button leaves.
        tap("tryAnotherMoveButton");
        tap("leaveForNowButton");
        compare(ScreenTest.closeRequests, 0);
        const close = findChild(ScreenTest.find("reliefFlowSuccess"), "reliefCloseButton");
        verify(close && close.visible, "no close button");
        mouseClick(close);
        tryCompare(ScreenTest, "closeRequests", 1);
        tryVerify(() => ScreenTest.hostResults.length === 1, 3000, "no counters for the host");
        compare(ScreenTest.stack, ["relief", "relief-flow"]);
        verify(testCase.shown("reliefFlowSuccess"));
        compare(sent(4).length, 4);
    }

    // Flow 5: a bilateral assessment hands on only its left answer, under "Confirm Side"; an assessment with
    // a video opens its information sheet; the last step is a prescription whose next button ends the flow.
    function test_bilateralVideoAndLastPrescription(): void {
        configure(5, "walker");
        getStarted();
        const bilateral = assessmentStep();
        verify(ScreenTest.find("assessmentQuestion").text.indexOf("Left") >= 0);
        mouseClick(findChild(findChild(bilateral.input, "panel0"), "header"));
        tryVerify(() => testCase.shown("confirmButton"));
        compare(ScreenTest.find("confirmButton").text, "Confirm Side");
        save("relief_bilateral");
        tap("confirmButton");
        tryVerify(() => ScreenTest.find("assessmentLabel") !== null && ScreenTest.find("assessmentLabel").text === "DEEP SQUAT", 5000, "no video assessment");
        const withVideo = assessmentStep();
        tryVerify(() => ScreenTest.pendingDelays() === 1, 5000, "the sheet's delay did not start");
        ScreenTest.waitOutDelays(700);
        tryVerify(() => testCase.shown("assessmentInfoSheet"), 3000, "the sheet did not open");
        save("relief_video_sheet");
        ScreenTest.pressKey(Qt.Key_Escape);
        tryVerify(() => ScreenTest.find("assessmentInfoSheet") === null, 3000);
        choose(withVideo, 0);
        tap("confirmButton");
        const player = prescriptionStep();
        compare(player.exercise.id, "105");
        tap("nextButton");
        tryVerify(() => testCase.shown("reliefFlowSuccess"), 5000, "no confirmation page");
        compare(sent(5), ["0 {}", "50 {\"19\":\"0\"}", "51 {\"10\":\"4\",\"19\":\"0\"}", "52 {\"10\":\"4\",\"19\":\"0\"}"]);
    }

    // The flow stays where it was while its page is away: opening it again shows the same step and asks for
    // nothing. A configuration message starts it again from node 0, with the answers so far for the same
    // user and with none for another.
    function test_theFlowOutlivesItsPageAndRestartsOnAConfiguration(): void {
        configure(4, "walker");
        getStarted();
        choose(assessmentStep(), 0);
        tap("confirmButton");
        prescriptionStep();
        tryVerify(() => ScreenTest.find("relief-flow").active, 5000);
        tap("backButton");
        tryCompare(ScreenTest, "stack", ["relief"]);
        getStarted();
        prescriptionStep();
        compare(ScreenTest.find("prescriptionContent").playerModel.exercise.id, "102");
        compare(sent(4), ["0 {}", "40 {\"15\":\"3\"}"]);
        configure(4, "walker");
        assessmentStep();
        compare(sent(4), ["0 {}", "40 {\"15\":\"3\"}", "0 {\"15\":\"3\"}"]);
        compare(ScreenTest.stack, ["relief", "relief-flow"]);
        configure(4, "another walker");
        tryVerify(() => sent(4).length === 4, 5000, "no request for the other user");
        assessmentStep();
        compare(sent(4)[3], "0 {}");
    }

    // A step's dialog belongs to the step: a configuration message starts the flow again inside the same
    // page, and the prescription's sound dialog or the assessment's information sheet goes with the step
    // that opened it, without a warning.
    function test_aStepsDialogGoesWithItsStep_data(): var {
        return [{
                "tag": "a prescription's sound dialog",
                "reliefId": 2,
                "dialog": "plyxDialog",
                "step": "prescriptionContent"
            }, {
                "tag": "an assessment's information sheet",
                "reliefId": 9,
                "dialog": "bottomSheet",
                "step": "assessmentContent"
            }];
    }

    function test_aStepsDialogGoesWithItsStep(row: var): void {
        configure(row.reliefId, "walker");
        getStarted();
        if (row.step === "prescriptionContent") {
            prescriptionStep();
            settled();
            tap("soundButton");
        } else {
            assessmentStep();
            tryVerify(() => ScreenTest.pendingDelays() === 1, 5000, "the sheet's delay did not start");
            ScreenTest.waitOutDelays(700);
        }
        tryVerify(() => testCase.shown(row.dialog), 3000, "the dialog did not open");
        compare(ModuleNavigation.openDialogs, 1);
        let gone = false;
        ScreenTest.find(row.step).Component.destruction.connect(() => {
                gone = true;
            });
        configure(row.reliefId, "walker");
        tryVerify(() => gone, 5000, "the step stayed");
        tryCompare(ModuleNavigation, "openDialogs", 0, 1000);
        compare(ScreenTest.find(row.dialog), null);
        tryVerify(() => ScreenTest.find(row.step) !== null, 5000, "the first step did not come again");
        compare(ScreenTest.stack, ["relief", "relief-flow"]);
        compare(sent(row.reliefId), ["0 {}", "0 {}"]);
    }

    // A failed request shows the error page; "GO BACK" returns to the introduction, and "GET STARTED" shows
    // the same error again without asking the backend.
    function test_aFailedRequestStaysFailedWithoutAnotherRequest(): void {
        configure(4, "walker");
        ScreenTest.setFault({
                "method": "POST",
                "path": path(4),
                "status": 500
            });
        // The one refused request leaves one warning; the second look at the flow sends none.
        ignoreWarning(/^POST \/api\/v1\/relief\/4\/next_page failed after \d+ ms: status 500$/);
        getStarted();
        tryVerify(() => testCase.shown("reliefFlowError"), 5000, "no error page");
        save("relief_error");
        settled();
        tap("goBackButton");
        tryCompare(ScreenTest, "stack", ["relief"]);
        getStarted();
        tryVerify(() => testCase.shown("reliefFlowError"), 5000, "no error page the second time");
        compare(sent(4).length, 1);
        compare(ScreenTest.closeRequests, 0);
    }

    function test_stepsThatCannotBeShown_data(): var {
        return [{
                "tag": "an assessment that does not exist",
                "reliefId": 6,
                "shown": "reliefStepError"
            }, {
                "tag": "an exercise that does not exist",
                "reliefId": 7,
                "shown": "reliefStepError"
            }, {
                "tag": "a node without a page",
                "reliefId": 8,
                "shown": "reliefFlowError"
            }, {
                "tag": "an information page",
                "reliefId": 1,
                "answer": "{\"result\": {\"node_id\": 3, \"page\": {\"type\": \"Infographic\", \"id\": 1}}}",
                "shown": "reliefInfographic"
            }];
    }

    // A step whose assessment or exercise cannot be loaded shows its error page, and so does an answer with
    // a node but no page; "GO BACK" returns to the introduction. An information page shows only its word.
    function test_stepsThatCannotBeShown(row: var): void {
        configure(row.reliefId, "walker");
        if (row.answer)
            ScreenTest.setFault({
                    "method": "POST",
                    "path": path(row.reliefId),
                    "body": row.answer
                });
        getStarted();
        tryVerify(() => testCase.shown(row.shown), 5000, "no " + row.shown);
        for (const name of ["reliefFlowError", "reliefStepError", "reliefInfographic", "reliefFlowSuccess"].filter(name => name !== row.shown))
            compare(ScreenTest.find(name), null, name + " shows too");
        if (row.shown === "reliefInfographic") {
            compare(ScreenTest.find("reliefInfographic").text, "Infographic");
            compare(ScreenTest.find("goBackButton"), null);
            save("relief_infographic");
            return;
        }
        settled();
        tap("goBackButton");
        tryCompare(ScreenTest, "stack", ["relief"]);
    }
}
