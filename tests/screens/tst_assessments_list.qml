import QtQuick
import QtTest
import Plyx.Components
import Plyx.Testing

// The assessments list as the host opens it, against the fixture backend: what it asks the backend for, its
// sections, its counter while the list loads again, and what a tap on a row does.
TestCase {
    id: testCase
    name: "AssessmentsList"
    when: windowShown

    readonly property var backendOrder: ["Deep squat", "Forward lunge hold", "Lower back comfort", "Plank hold", "Side bridge", "Hamstring flexibility", "Shoulder reach", "Push-up", "Wall sit hold", "Shoulder comfort", "Balance check", "Grip strength"]

    function configure(userId: string) {
        const reply = ScreenTest.configure({
                "apiKey": ScreenTest.apiKey,
                "apiBaseUrl": ScreenTest.baseUrl,
                "userId": userId,
                "startingPage": "assessments"
            });
        verify(reply.ok, reply.code + " " + reply.message);
    }

    // Opens the module on the list for `userId` and waits until the list shows its rows.
    function openList(userId: string) {
        ScreenTest.openModule();
        configure(userId);
        tryCompare(ScreenTest, "stack", ["assessments"]);
        tryVerify(() => ScreenTest.find("assessmentsList") !== null, 5000, "the list never showed");
        waitForRendering(ScreenTest.window.contentItem);
    }

    function cleanup() {
        ScreenTest.closeModule();
    }

    function list(): Item {
        return ScreenTest.find("assessmentsList");
    }

    function viewModel(): QtObject {
        return ScreenTest.find("assessmentsViewModel");
    }

    // Line `index` of the list, brought into view first: lines out of view are not built, and the list builds
    // one at its new place once it has laid itself out there.
    function lineInView(index: int): Item {
        const view = list();
        tryVerify(() => {
                view.positionViewAtIndex(index, ListView.Contain);
                return view.itemAtIndex(index) !== null;
            }, 5000, "line " + index + " was not built in view");
        return view.itemAtIndex(index);
    }

    // What `read` makes of every line, each read while it is in view: a line scrolled away may be destroyed.
    function readLines(read: var): var {
        const view = list();
        const found = [];
        for (let i = 0; i < view.count; ++i)
            found.push(read(lineInView(i)));
        view.positionViewAtBeginning();
        return found;
    }

    // The sections as drawn: their headings (null for none) and rows (name, with "+" when its badge shows).
    function drawnSections() {
        const drawn = readLines(line => {
                if (line.kind === "heading") {
                    const heading = findChild(line, "assessmentsHeading");
                    verify(heading.visible);
                    return {
                        "kind": "heading",
                        "text": heading.text
                    };
                }
                if (line.kind === "row") {
                    const badge = findChild(line, "rowCompleted");
                    return {
                        "kind": "row",
                        "text": findChild(line, "rowName").text + (badge.visible ? " +" : "")
                    };
                }
                return {
                    "kind": line.kind,
                    "text": ""
                };
            });
        const sections = [];
        let current = null;
        for (const line of drawn) {
            if (line.kind === "title")
                continue;
            if (current === null) {
                current = {
                    "heading": null,
                    "rows": []
                };
                sections.push(current);
            }
            if (line.kind === "heading")
                current.heading = line.text;
            else if (line.kind === "row")
                current.rows.push(line.text);
            else
                current = null;
        }
        return sections;
    }

    // What the module asked the backend for, pictures left out.
    function apiRequests() {
        return ScreenTest.requests().filter(r => r.path.startsWith("/api/"));
    }

    function lineOfRow(name: string): Item {
        const view = list();
        for (let i = 0; i < view.count; ++i) {
            const line = lineInView(i);
            if (line.kind === "row" && line.name === name)
                return line;
        }
        fail("no row " + name);
        return null;
    }

    // A category without series lists every assessment with a thumbnail ("Daily energy" has none); with no
    // categories at all there is one section without a heading holding every assessment.
    function test_sections_data() {
        const marked = backendOrder.map(name => ["Forward lunge hold", "Lower back comfort", "Plank hold"].indexOf(name) >= 0 ? name + " +" : name);
        return [{
                "tag": "backend categories",
                "dimensions": null,
                "sections": [{
                        "heading": "Mobility",
                        "rows": ["Lower body mobility +", "Balance"]
                    }, {
                        "heading": "Strength and stability",
                        "rows": ["Core stability +", "Upper body"]
                    }, {
                        "heading": "Comfort",
                        "rows": marked
                    }, {
                        "heading": "Everyday",
                        "rows": marked
                    }],
                "counter": "8/28 complete"
            }, {
                "tag": "no categories",
                "dimensions": {
                    "result": {
                        "assessment_series": [],
                        "assessment_categories": []
                    }
                },
                "sections": [{
                        "heading": null,
                        "rows": marked.slice(0, 11).concat(["Daily energy", "Grip strength"])
                    }],
                "counter": "3/13 complete"
            }];
    }

    function test_sections(data) {
        ScreenTest.openModule();
        if (data.dimensions !== null)
            ScreenTest.setFault({
                    "method": "GET",
                    "path": "/api/v1/assessments_dimensions",
                    "status": 200,
                    "body": JSON.stringify(data.dimensions),
                    "content_type": "application/json"
                });
        configure("demo-user");
        tryVerify(() => ScreenTest.find("assessmentsList") !== null, 5000);
        compare(ScreenTest.find("assessmentCounter").text, data.counter);
        compare(drawnSections(), data.sections);
    }

    function test_requestsOnceForTheUser() {
        openList("demo-user");
        const expected = [["/api/v1/assessments", ""], ["/api/v1/assessment_values", "user_id=demo-user"], ["/api/v1/assessments_dimensions", ""], ["/api/v1/assessment_values", "user_id=demo-user"]];
        compare(apiRequests().map(r => [r.method, r.path, r.query]), expected.map(e => ["GET", e[0], e[1]]));

        // A configuration that keeps the user makes a new repository but asks for nothing. The next request
        // is the usage event of a tap, so a reload would have come before it.
        ScreenTest.configure({
                "apiKey": ScreenTest.apiKey,
                "apiBaseUrl": ScreenTest.baseUrl,
                "userId": "demo-user",
                "startingPage": "assessments",
                "theme": {
                    "colors": {
                        "assessments": "#FF9800"
                    }
                }
            });
        compare(ScreenTest.find("assessmentsLoadingList"), null);
        mouseClick(findChild(lineOfRow("Balance"), "assessmentRow"));
        tryVerify(() => apiRequests().length > 4);
        compare(apiRequests().slice(4).map(r => [r.method, r.path]), [["POST", "/api/v1/events"]]);
    }

    function test_anotherUserShowsTheLoadingView() {
        openList("demo-user");
        ScreenTest.setFault({
                "method": "GET",
                "path": "/api/v1/assessments",
                "delay_ms": 600
            });
        configure("seeded-user");
        tryVerify(() => ScreenTest.find("assessmentsLoadingList") !== null, 1000);
        compare(ScreenTest.find("assessmentsList"), null);
        tryVerify(() => ScreenTest.find("assessmentsList") !== null, 5000);
        compare(ScreenTest.find("assessmentCounter").text, "3/28 complete");
        compare(apiRequests().slice(4).filter(r => r.path === "/api/v1/assessment_values").map(r => r.query), ["user_id=seeded-user", "user_id=seeded-user"]);
    }

    // After a submission the list loads again: the rows stay, the counter reads 0/0 until the new list
    // arrives, and then only the changed rows change, in their places, with the list where it was scrolled.
    function test_reloadAfterSubmission_data() {
        return [{
                "tag": "new mark",
                "submission": {
                    "15": "3"
                },
                "counter": "10/28 complete",
                "marked": true
            }, {
                "tag": "equal list",
                "submission": null,
                "counter": "8/28 complete",
                "marked": false
            }];
    }

    function test_reloadAfterSubmission(data) {
        openList("demo-user");
        const row = lineOfRow("Hamstring flexibility");
        const view = list();
        const scrolledTo = view.contentY;
        verify(scrolledTo > 0);
        verify(!findChild(row, "rowCompleted").visible);
        if (data.submission !== null) {
            const answer = ScreenTest.sendToBackend("POST", "/api/v1/assessment_values", [{
                        "user_id": "demo-user",
                        "assessment_values": data.submission
                    }]);
            compare(answer.status, 200, answer.body);
        }
        ScreenTest.setFault({
                "method": "GET",
                "path": "/api/v1/assessments",
                "delay_ms": 600
            });
        const model = viewModel();
        ScreenTest.invalidateAssessments();
        compare(model.completed, 0);
        compare(model.total, 0);
        compare(ScreenTest.find("assessmentsLoadingList"), null);
        verify(list() === view, "the list was built anew while it reloads");
        tryCompare(model, "total", 28, 5000);
        verify(list() === view);
        verify(view.itemAtIndex(row.index) === row, "the row was built anew");
        compare(view.contentY, scrolledTo);
        compare(findChild(row, "rowCompleted").visible, data.marked);
        view.positionViewAtBeginning();
        compare(ScreenTest.find("assessmentCounter").text, data.counter);
    }

    function test_rowTap_data() {
        return [{
                "tag": "single assessment",
                "row": "Lower back comfort",
                "route": "assessment",
                "parameters": {
                    "assessmentId": "12"
                }
            }, {
                "tag": "series",
                "row": "Lower body mobility",
                "route": "assessment-series",
                "parameters": {
                    "seriesId": "1"
                }
            }, {
                "tag": "series without members",
                "row": "Balance",
                "route": "assessment-series",
                "parameters": {
                    "seriesId": "4"
                }
            }];
    }

    function test_rowTap(data) {
        openList("demo-user");
        mouseClick(findChild(lineOfRow(data.row), "assessmentRow"));
        tryCompare(ScreenTest, "stack", ["assessments", data.route]);
        const page = ScreenTest.find(data.route);
        for (const name in data.parameters)
            compare(page[name], data.parameters[name], name);
        tryVerify(() => ScreenTest.events().length > 0);
        compare(ScreenTest.events().map(e => [e.name, e.user_id]), [["assessment_started", "demo-user"]]);
        ModuleNavigation.exitSDK();
        tryVerify(() => ScreenTest.hostResults.length === 1);
        compare(JSON.parse(ScreenTest.hostResults[0]).assessmentsStarted, 1);
    }

    // A refused request, and one whose connection closes before the answer: the request was sent once and
    // leaves one warning, and the page shows its error.
    function test_failureShowsTheErrorPage_data() {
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

    function test_failureShowsTheErrorPage(row) {
        ScreenTest.openModule();
        ScreenTest.setFault(Object.assign({
                    "method": "GET",
                    "path": "/api/v1/assessments_dimensions"
                }, row.fault));
        ignoreWarning(new RegExp("^GET /api/v1/assessments_dimensions failed after \\d+ ms: " + row.reason + "$"));
        configure("demo-user");
        tryVerify(() => ScreenTest.find("assessmentsError") !== null, 5000);
        compare(ScreenTest.requests().filter(r => r.path === "/api/v1/assessments_dimensions").length, 1);
        compare(ScreenTest.find("assessmentsList"), null);
        compare(viewModel().total, 0);
        // The list is the first page: going back leaves the module.
        mouseClick(ScreenTest.find("goBackButton"));
        tryCompare(ScreenTest, "closeRequests", 1);
    }

    // A section name and a series' name and description of 1 MB without a space reach the list cut to a few
    // thousand characters, ending in an ellipsis; the list shows them at once.
    function test_hugeUnbrokenTextsAreCut() {
        const huge = "W".repeat(1024 * 1024);
        const serie = {
            "id": 1,
            "name": huge,
            "order": 1,
            "description": huge,
            "thumbnail_url": ""
        };
        ScreenTest.openModule();
        ScreenTest.setFault({
                "method": "GET",
                "path": "/api/v1/assessments_dimensions",
                "status": 200,
                "body": JSON.stringify({
                        "result": {
                            "assessment_series": [serie],
                            "assessment_categories": [{
                                    "id": 1,
                                    "name": huge,
                                    "order": 1,
                                    "assessment_series": [serie]
                                }]
                        }
                    }),
                "content_type": "application/json"
            });
        configure("demo-user");
        tryVerify(() => ScreenTest.find("assessmentsList") !== null, 5000);
        waitForRendering(ScreenTest.window.contentItem);
        const shown = [];
        for (const texts of readLines(line => line.kind === "heading" ? [findChild(line, "assessmentsHeading").text] : line.kind === "row" ? [findChild(line, "rowName").text, findChild(line, "rowDescription").text] : []))
            shown.push(...texts);
        compare(shown.length, 3);
        for (const text of shown) {
            verify(text.length > 1000 && text.length < 10000, "a text of " + text.length);
            compare(text[text.length - 1], "\u2026");
        }
    }
}
