import QtQuick
import QtTest
import Plyx.Components
import Plyx.Testing

// The module from the host's first message on: an unknown starting page opens the directory, whose
// assessments card opens the assessments list on top and whose close button hands the counters to the host.
TestCase {
    name: "DirectoryFlow"
    when: windowShown

    function init() {
        ScreenTest.openModule();
        compare(ScreenTest.stack, ["splash-page"]);
        var reply = ScreenTest.configure({
                "apiKey": ScreenTest.apiKey,
                "apiBaseUrl": ScreenTest.baseUrl,
                "userId": "screen-user",
                "startingPage": "no-such-page",
                "theme": {
                    "colors": {
                        "assessments": "#FF9800"
                    }
                }
            });
        verify(reply.ok, reply.code + " " + reply.message);
        tryCompare(ScreenTest, "stack", ["directory"]);
        waitForRendering(ScreenTest.window.contentItem);
    }

    function cleanup() {
        ScreenTest.closeModule();
    }

    function test_assessmentsCardOpensTheListOnTop() {
        compare(Theme.assessments, Qt.color("#FF9800"));
        // Neither the configuration nor the directory asks the backend for anything.
        compare(ScreenTest.requests(), []);
        var card = ScreenTest.find("assessmentsCard");
        verify(card, "no assessments card");
        mouseClick(card);
        tryCompare(ScreenTest, "stack", ["directory", "assessments"]);
    }

    function test_closeButtonHandsTheCountersToTheHost() {
        var close = ScreenTest.find("closeSdkButton");
        verify(close, "no close button");
        mouseClick(close);
        tryCompare(ScreenTest, "closeRequests", 1);
        tryCompare(ScreenTest, "hostResults", ['{"assessmentsStarted":0,"assessmentsSubmitted":0,"exercisesViewed":0,"workoutsStarted":0,"workoutsCompleted":0}']);
        compare(ScreenTest.stack, ["directory"]);
    }
}
