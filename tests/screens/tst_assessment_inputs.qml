pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Plyx.Components
import Plyx.Testing

// The answer body of an assessment with each of its four input kinds, made from the fixture backend's
// assessments (fetched over HTTP) or from records written here, with the videos and pictures served by the
// fixture backend. The caller's components are bound to their file, as the pages' are.
Item {
    id: root

    width: 400
    height: 800

    Component {
        id: contentComponent

        AssessmentInputContent {
            property var answers: []

            anchors.fill: parent
            buttonText: "Confirm"
            title: Component {
                Text {
                    objectName: "question"
                    text: "Question"
                }
            }
            onAnswered: value => answers.push(value)
        }
    }

    // A question tall enough for the page to scroll.
    Component {
        id: tallTitleComponent

        Rectangle {
            objectName: "question"
            color: "#DDDDDD"
            height: 230
        }
    }

    Component {
        id: directionsComponent

        Text {
            objectName: "directions"
            text: "Directions"
        }
    }

    Component {
        id: spyComponent

        SignalSpy {
        }
    }

    TestCase {
        id: testCase

        name: "AssessmentInputs"
        when: windowShown

        // An assessment of the fixture backend, read by the module's own reader.
        function fetchAssessment(id: int): var {
            let body = null;
            const request = new XMLHttpRequest();
            request.onreadystatechange = () => {
                if (request.readyState === XMLHttpRequest.DONE)
                    body = request.status + " " + request.responseText;
            };
            request.open("GET", ScreenTest.baseUrl + "/api/v1/assessments/" + id);
            request.setRequestHeader("Authorization", "Apikey " + ScreenTest.apiKey);
            request.send();
            tryVerify(() => body !== null, 5000, "the fixture did not answer");
            verify(body.startsWith("200 "), body);
            return ScreenTest.readRecord("assessment", JSON.stringify(JSON.parse(body.substring(4)).result));
        }

        // An assessment written here: its type, its values [value, description] and its video.
        function makeAssessment(type: string, values: var, video: string): var {
            return ScreenTest.readRecord("assessment", JSON.stringify({
                        "id": 900,
                        "partner_id": 1,
                        "label": "Made here",
                        "assessment_thumbnail": "",
                        "cues": [],
                        "description": "",
                        "answering_directions": "",
                        "sub_assessment_order": 0,
                        "assessment_type": type,
                        "assessment_video": video,
                        "available_assessment_values": values.map((v, i) => ({
                                        "id": 9000 + i,
                                        "description": v[1],
                                        "assessment_id": 900,
                                        "value": v[0],
                                        "assessment_value_image": ScreenTest.baseUrl + "/media/squat.jpg"
                                    })),
                        "is_bilateral": false,
                        "assessment_question": "Made here?"
                    }));
        }

        function makeContent(assessment: var, properties: var): var {
            const all = {
                "assessment": assessment,
                "inputKey": "assesment"
            };
            for (const key in properties)
                all[key] = properties[key];
            const content = createTemporaryObject(contentComponent, root, all);
            verify(content, "no content");
            tryVerify(() => content.input !== null, 5000, "no input kind");
            return content;
        }

        function spyOn(target: QtObject, signalName: string): SignalSpy {
            return createTemporaryObject(spyComponent, testCase, {
                    "target": target,
                    "signalName": signalName
                });
        }

        // Drags the handle of a CustomSlider to the position `value` and lets go.
        function releaseSliderAt(customSlider: Item, value: real): void {
            const slider = findChild(customSlider, "slider");
            const handle = findChild(customSlider, "handle");
            verify(slider && handle, "no slider");
            const y = slider.height / 2;
            const startX = handle.x + handle.width / 2;
            const x = slider.leftPadding + (value - slider.from) / (slider.to - slider.from) * slider.availableWidth;
            mousePress(slider, startX, y);
            mouseMove(slider, (startX + x) / 2, y);
            mouseMove(slider, x, y);
            mouseRelease(slider, x, y);
        }

        function panelHeader(content: Item, index: int): Item {
            return findChild(findChild(content.input, "panel" + index), "header");
        }

        function panelContent(content: Item, index: int): Item {
            return findChild(findChild(content.input, "panel" + index), "content");
        }

        // --- the content around the input ---------------------------------------------------------------

        // What floats at the bottom: "button", "spinner" or nothing.
        function floating(content: Item): string {
            const slot = findChild(content, "confirmSlot");
            return slot.item ? slot.item.objectName : "";
        }

        function test_buttonIsAbsentWithoutAnActionAndASpinnerWhileSubmitting(): void {
            const content = makeContent(fetchAssessment(12), {});
            compare(floating(content), "", "a button without an action");
            content.confirmEnabled = true;
            compare(floating(content), "confirmBox");
            const button = findChild(content, "confirmButton");
            compare(button.text, "Confirm");
            const pressed = spyOn(content, "pressed");
            mouseClick(button);
            compare(pressed.count, 1);
            // Docked at the bottom centre, 8 above the bottom.
            const slot = findChild(content, "confirmSlot");
            compare(slot.x + slot.width / 2, content.width / 2);
            compare(slot.y + slot.height, content.height);
            compare(button.height + 8, slot.height);
            // In progress: the spinner, also with an action.
            content.status = FormSubmissionStatus.InProgress;
            compare(floating(content), "submitSpinner");
            compare([slot.item.width, slot.item.height], [50, 50]);
            content.status = FormSubmissionStatus.Failure;
            compare(floating(content), "confirmBox", "the button did not come back after a failure");
            content.confirmEnabled = false;
            compare(floating(content), "");
        }

        function test_directionsOnlyWhenGiven(): void {
            const content = makeContent(fetchAssessment(12), {});
            verify(findChild(content, "question"));
            verify(!findChild(content, "directionsSlot").visible);
            compare(findChild(content, "directions"), null);
            const withDirections = makeContent(fetchAssessment(12), {
                    "directions": directionsComponent
                });
            verify(findChild(withDirections, "directionsSlot").visible);
            verify(findChild(withDirections, "directions"));
        }

        function test_windowHeightPicksTheGaps_data(): var {
            return [{
                    "tag": "669 high is small",
                    "height": 669,
                    "topGap": 8,
                    "inputGap": 24,
                    "picture": [375, 235],
                    "padding": 24
                }, {
                    "tag": "670 high is not",
                    "height": 670,
                    "topGap": 32,
                    "inputGap": 36,
                    "picture": [430, 280],
                    "padding": 60
                }];
        }

        function test_windowHeightPicksTheGaps(row: var): void {
            // The test window follows its root item's size.
            root.width = 600;
            root.height = row.height;
            tryCompare(root.Window, "height", row.height);
            const content = makeContent(fetchAssessment(20), {});
            compare(findChild(content, "topGap").height, row.topGap);
            compare(findChild(content, "inputGap").height, row.inputGap);
            const picture = findChild(content.input, "discretePicture");
            compare([picture.width, picture.height], row.picture);
            const description = findChild(content.input, "discreteDescription");
            compare(description.topPadding, row.padding);
            compare(description.bottomPadding, row.padding);
            root.width = 400;
            root.height = 800;
        }

        // --- every kind starts afresh with a new key ------------------------------------------------------
        function test_aNewKeyStartsTheKindAfresh_data(): var {
            return [{
                    "tag": "drop-down",
                    "id": 12,
                    "choose": (content => mouseClick(panelHeader(content, 1))),
                    "chosen": (input => input.selectedValue !== null)
                }, {
                    "tag": "multiple choice",
                    "id": 21,
                    "choose": (content => mouseClick(findChild(content.input, "choice1"))),
                    "chosen": (input => input.selectedValue !== null)
                }, {
                    "tag": "discrete slider",
                    "id": 14,
                    "choose": (content => releaseSliderAt(findChild(content.input, "discreteSlider"), 4)),
                    "chosen": (input => input.sliderValue !== 1)
                }];
        }

        function test_aNewKeyStartsTheKindAfresh(row: var): void {
            const content = makeContent(fetchAssessment(row.id), {
                    "inputKey": "assesment-left"
                });
            waitForRendering(content);
            row.choose(content);
            compare(content.answers.length, 1);
            const before = content.input;
            verify(row.chosen(before), "nothing was chosen");
            content.inputKey = "assesment-right";
            verify(content.input !== before, "the same input kind after a new key");
            verify(!row.chosen(content.input), "the choice carried over to the new key");
            compare(content.input.inputKey, "assesment-right");
            compare(content.answers.length, 1, "the new kind emitted");
        }

        // --- drop-down ------------------------------------------------------------------------------------
        function test_dropDownAnswersOnOpeningAndKeepsTheChosenPanelOpen(): void {
            const content = makeContent(fetchAssessment(12), {});
            waitForRendering(content);
            mouseClick(panelHeader(content, 0));
            compare(content.answers, ["1"]);
            mouseClick(panelHeader(content, 2));
            compare(content.answers, ["1", "3"], "the close of panel 0 was answered, or panel 2's open was not");
            compare(content.input.selectedValue, "3");
            // The chosen panel's header takes no tap: it stays open and nothing is emitted.
            mouseClick(panelHeader(content, 2));
            compare(content.answers, ["1", "3"]);
            compare(findChild(findChild(content.input, "panel2"), "glyph").text, Theme.iconCheck);
            compare(findChild(findChild(content.input, "panel0"), "glyph").text, Theme.iconExpandMore);
            // The others still take taps.
            mouseClick(panelHeader(content, 1));
            compare(content.answers, ["1", "3", "2"]);
        }

        function test_closingPanelFadesItsContentOut(): void {
            const content = makeContent(fetchAssessment(12), {});
            waitForRendering(content);
            mouseClick(panelHeader(content, 0));
            const opening = panelContent(content, 0);
            tryCompare(opening, "opacity", 1, 1000);
            verify(opening.item, "no content in the open panel");
            compare(opening.item.objectName, "choicePicture");
            mouseClick(panelHeader(content, 1));
            // Panel 0 closes: its content is still there, and goes only once it has faded out.
            const closing = panelContent(content, 0);
            verify(closing.item, "the content vanished at once");
            let opacityWhenGone = -1;
            const noteGone = () => {
                if (closing.item === null && opacityWhenGone < 0)
                    opacityWhenGone = closing.opacity;
            };
            closing.itemChanged.connect(noteGone);
            tryVerify(() => closing.item === null, 2000, "the content outlived the fold");
            closing.itemChanged.disconnect(noteGone);
            compare(opacityWhenGone, 0, "the content went before it had faded out");
            compare(findChild(findChild(content.input, "panel0"), "contentArea").height, 0);
        }

        // --- video slider ---------------------------------------------------------------------------------
        function test_videoSliderHoldsTheFirstFrameAndAnswersWholeSeconds(): void {
            const content = makeContent(fetchAssessment(18), {});
            const input = content.input;
            tryVerify(() => input.video.controller !== null, 15000, "the video did not initialise");
            const controller = input.video.controller;
            tryVerify(() => controller.frameCount > 0, 10000, "no frame is shown");
            verify(!controller.isPlaying, "the video plays");
            // The pipeline may still report where the preview stopped, a millisecond in, before the seek back
            // to the start has landed.
            tryCompare(controller, "position", 0, 2000, "the first frame is not held at the start");
            // hold.mp4 lasts 7.5 s.
            tryCompare(input.video, "maximum", 7, 5000);
            const slider = findChild(input, "videoSlider");
            verify(slider.visible);
            compare(slider.max, 7);
            compare(slider.min, 0);
            verify(findChild(input, "sliderVideo").height > 0);
            compare(content.answers, [], "answered before the first move");
            releaseSliderAt(slider, 3);
            compare(content.answers, ["3"]);
            compare(input.video.value, 3);
            tryVerify(() => Math.abs(controller.position - 3000) < 100, 15000, "the video did not seek to 3 s");
            verify(!controller.isPlaying);
            // The controller goes with the kind.
            compare(controller.isReleased, false);
            content.inputKey = "assesment-right";
            tryVerify(() => controller.isReleased !== false, 5000, "the controller outlived its input");
        }

        // A key change while the video still loads drops that video: the fresh kind shows its own.
        function test_videoSliderLeftWhileLoadingMakesWayForTheNext(): void {
            const content = makeContent(fetchAssessment(18), {});
            const leaving = content.input.video;
            verify(leaving.loading, "the video was ready at once");
            content.inputKey = "assesment-right";
            const next = content.input.video;
            verify(next !== leaving);
            tryVerify(() => next.controller !== null, 15000, "the next video did not initialise");
            tryVerify(() => next.controller.frameCount > 0, 10000, "the next video shows no frame");
            compare(next.maximum, 7);
            compare(content.answers, []);
        }

        // The first visit streams the address and downloads it for the next visits, which play the file.
        function test_videoSliderStreamsFirstAndPlaysTheCachedFileLater(): void {
            const address = ScreenTest.baseUrl + "/media/hold.mp4?visit=" + Date.now();
            const assessment = makeAssessment("Video-Slider", [], address);
            const first = makeContent(assessment, {});
            tryVerify(() => first.input.video.controller !== null, 15000, "the streamed video did not initialise");
            compare(first.input.video.controller.source.toString(), address);
            first.destroy();
            // Nothing else asks for this address: only the slider's download can put it in the cache. Visits
            // follow one another, each once the previous one has let its video go, until one plays the file.
            let source = "";
            const deadline = Date.now() + 30000;
            while (!source.startsWith("file:") && Date.now() < deadline) {
                tryVerify(() => ScreenTest.activeVideoControllers() === 0, 15000, "a visit kept its video");
                const next = makeContent(assessment, {});
                tryVerify(() => next.input.video.controller !== null, 15000, "a later visit did not initialise");
                source = next.input.video.controller.source.toString();
                next.destroy();
            }
            verify(source.startsWith("file:"), "the video never reached the file cache: " + source);
        }

        function test_videoThatCannotBeInitialisedLeavesAnEmptyBox(): void {
            const content = makeContent(makeAssessment("Video-Slider", [], ScreenTest.baseUrl + "/media/missing.mp4"), {});
            const input = content.input;
            tryCompare(input.video, "error", true, 15000);
            compare(input.video.controller, null);
            compare(findChild(input, "videoBody").height, 0);
            verify(!findChild(input, "videoSlider").visible);
            compare(content.answers, []);
        }

        // --- multiple choice ------------------------------------------------------------------------------
        function test_multipleChoiceMarksTheInitialValueWithoutAnswering(): void {
            const content = makeContent(fetchAssessment(21), {
                    "initialValue": "2"
                });
            waitForRendering(content);
            const tiles = [0, 1, 2].map(i => findChild(content.input, "choice" + i));
            // Without a video one column, 80 high, 16 apart.
            compare(tiles[0].x, tiles[1].x);
            compare(tiles[1].mapToItem(content, 0, 0).y - tiles[0].mapToItem(content, 0, 0).y, 96);
            compare(tiles[0].height, 80);
            compare(tiles[0].width, content.input.rowWidth - 16);
            verify(findChild(tiles[1], "tileBorder").visible, "the initial value is not marked");
            verify(!findChild(tiles[0], "tileBorder").visible);
            compare(tiles[1].contentItem.color, Theme.assessments);
            compare(tiles[0].contentItem.color, Theme.plyxBlack);
            compare(content.answers, [], "the initial value was answered");
            mouseClick(tiles[2]);
            compare(content.answers, ["1"]);
            verify(findChild(tiles[2], "tileBorder").visible);
            verify(!findChild(tiles[1], "tileBorder").visible);
        }

        // Rows of the multiple-choice grid the input has built: those in view and in its small cache.
        function builtTiles(input: Item): int {
            const count = item => (/^choice[0-9]+$/.test(item.objectName) ? 1 : 0) + Array.from(item.children).reduce((sum, child) => sum + count(child), 0);
            return count(input.contentItem);
        }

        // 1,000 answers in two columns: only the tiles in view are built, and a tile chosen far down is still
        // the chosen one when it scrolls back into view.
        function test_multipleChoiceBuildsOnlyTheTilesInView(): void {
            const values = [];
            for (let i = 0; i < 1000; ++i)
                values.push(["v" + i, "Answer " + i]);
            const content = makeContent(makeAssessment("Multiple Choice", values, ScreenTest.baseUrl + "/media/squat.mp4"), {});
            const input = content.input;
            waitForRendering(input);
            compare(input.count, 500);
            verify(builtTiles(input) <= 30, builtTiles(input) + " tiles built");
            input.positionViewAtIndex(450, ListView.Center);
            input.forceLayout();
            waitForRendering(input);
            mouseClick(findChild(input, "choice901"));
            compare(content.answers, ["v901"]);
            input.positionViewAtBeginning();
            input.forceLayout();
            waitForRendering(input);
            compare(findChild(input, "choice901"), null, "tile 901 is still built at the top");
            input.positionViewAtIndex(450, ListView.Center);
            input.forceLayout();
            waitForRendering(input);
            verify(findChild(findChild(input, "choice901"), "tileBorder").visible, "tile 901 came back not chosen");
            verify(!findChild(findChild(input, "choice900"), "tileBorder").visible);
            verify(builtTiles(input) <= 30, builtTiles(input) + " tiles built far down");
            compare(content.answers, ["v901"]);
        }

        function test_multipleChoiceWithAVideoHasTwoColumnsUnderIt(): void {
            const content = makeContent(fetchAssessment(10), {});
            waitForRendering(content);
            const input = content.input;
            const video = findChild(input, "choiceVideo");
            verify(video, "no video");
            compare([video.width, video.height], [250, 235]);
            const tiles = [0, 1, 2, 3].map(i => findChild(input, "choice" + i));
            compare(tiles[0].y, tiles[1].y);
            verify(tiles[1].x > tiles[0].x);
            compare(tiles[2].x, tiles[0].x);
            compare(tiles[1].x - tiles[0].x, tiles[0].width + 8);
            // The grid starts 36 below the video, and 8 inside its padding.
            tryVerify(() => tiles[0].mapToItem(video, 0, 0).y === 235 + 36 + 8, 1000, "the grid is not under the video");
            tryVerify(() => video.showsVideo, 15000, "the video does not play");
        }

        // --- discrete slider ------------------------------------------------------------------------------
        function test_discreteSliderShowsThePositionsValueAndAnswersOnlyWhenMoved(): void {
            const content = makeContent(fetchAssessment(16), {});
            const input = content.input;
            const description = findChild(input, "discreteDescription");
            const picture = findChild(input, "discretePicture");
            compare(description.text, content.assessment.availableAssessmentValues[0].description);
            compare(picture.imageUrl, content.assessment.availableAssessmentValues[0].assessmentValueImage);
            const slider = findChild(input, "discreteSlider");
            compare([slider.min, slider.max], [1, 3]);
            compare(content.answers, [], "answered before the first move");
            releaseSliderAt(slider, 3);
            compare(content.answers, [content.assessment.availableAssessmentValues[2].value]);
            compare(description.text, content.assessment.availableAssessmentValues[2].description);
            compare(picture.imageUrl, content.assessment.availableAssessmentValues[2].assessmentValueImage);
        }

        // --- a slider page holds still --------------------------------------------------------------------
        function test_sliderPageStaysWhereTheUserScrolledIt_data(): var {
            const longText = "A description that wraps over three lines of the page, so that the page grows above the slider.";
            const values = [["1", "Short"], ["2", longText], ["3", "Short again"]];
            return [{
                    "tag": "discrete slider, to a longer description",
                    "assessment": () => makeAssessment("Discrete slider", values, ""),
                    "from": 1,
                    "to": 2
                }, {
                    "tag": "discrete slider, to a shorter description",
                    "assessment": () => makeAssessment("Discrete slider", values, ""),
                    "from": 2,
                    "to": 3
                }];
        }

        // The user scrolls the page down and moves the slider to an answer whose description takes another
        // height: the page stays where the user left it.
        function test_sliderPageStaysWhereTheUserScrolledIt(row: var): void {
            // The question is so tall that the slider sits near the bottom of the window, with a little more page
            // below it.
            const content = makeContent(row.assessment(), {
                    "title": tallTitleComponent
                });
            const input = content.input;
            const slider = findChild(input, "discreteSlider");
            verify(slider, "no slider");
            if (row.from !== slider.min) {
                releaseSliderAt(slider, row.from);
                compare(content.answers, [String(row.from)]);
            }
            waitForItemPolished(input);
            waitForRendering(content);
            // The user drags the page up, holds still (the page is not flung) and lets go. On a loaded machine
            // a synthetic drag made just after the slider's is now and then taken by no one (about 1 run in 24
            // under a heavy load), so the user drags again, up to three times, until the page has scrolled.
            for (let drag = 0; drag < 3 && input.contentY - input.originY <= 40; ++drag) {
                mousePress(input, input.width / 2, 200);
                for (let dy = 4; dy <= 60; dy += 4)
                    mouseMove(input, input.width / 2, 200 - dy);
                for (let still = 0; still < 5; ++still)
                    mouseMove(input, input.width / 2, 140);
                mouseRelease(input, input.width / 2, 140);
                tryVerify(() => !input.moving, 5000, "the page keeps moving");
            }
            const scrolled = input.contentY;
            verify(scrolled - input.originY > 40, "the drag did not scroll the page: " + (scrolled - input.originY));
            // The question stays on screen where it is.
            const title = findChild(content, "question");
            const titleY = title.mapToItem(content, 0, 0).y;
            const answers = content.answers.length;
            const description = findChild(input, "discreteDescription");
            const heightBefore = description.height;
            releaseSliderAt(slider, row.to);
            compare(content.answers.length, answers + 1, "the slider did not answer");
            compare(content.answers[answers], String(row.to));
            tryVerify(() => description.height !== heightBefore, 5000, "the description kept its height");
            // Once the page has laid itself out again and drawn it.
            waitForItemPolished(input);
            waitForRendering(content);
            compare(input.contentY, scrolled, "the page moved by itself");
            compare(title.mapToItem(content, 0, 0).y, titleY, "the question moved");
        }

        function test_discreteSliderWithOneValueShowsIt(): void {
            const content = makeContent(fetchAssessment(20), {});
            const input = content.input;
            compare(findChild(input, "discreteDescription").text, "I can stand on one leg");
            verify(findChild(input, "discretePicture").imageUrl.endsWith("/media/bridge.jpg"));
            const slider = findChild(input, "discreteSlider");
            compare([slider.min, slider.max], [1, 1]);
            compare(content.answers, []);
        }

        function test_discreteSliderWithoutValuesShowsNothingAndTheContentStaysUsable(): void {
            const content = makeContent(fetchAssessment(22), {});
            const input = content.input;
            compare(findChild(input, "discreteBody").height, 0);
            compare(findChild(input, "discreteSlider"), null, "a slider without values");
            verify(!findChild(input, "discretePicture").visible);
            verify(!findChild(input, "discreteDescription").visible);
            compare(content.answers, []);
            content.confirmEnabled = true;
            const pressed = spyOn(content, "pressed");
            mouseClick(findChild(content, "confirmButton"));
            compare(pressed.count, 1);
        }
    }
}
