import QtQuick
import QtTest
import Plyx.Testing

// A host that asks the module to take its settings from the backend, while the backend fails: the keys stay
// as they were, the host is not told, and the one request went out with the API key.
TestCase {
    name: "BackendConfiguration"
    when: windowShown

    function init() {
        ScreenTest.openModule();
    }

    function cleanup() {
        ScreenTest.closeModule();
    }

    function test_failingAnswerKeepsTheKeys_data() {
        return [{
                "tag": "error status",
                "fault": {
                    "status": 500,
                    "body": "{\"error_message\":\"down\"}"
                }
            }, {
                "tag": "malformed body",
                "fault": {
                    "body": "{\"result\": {"
                }
            }];
    }

    function test_failingAnswerKeepsTheKeys(data) {
        var keys = {
            "apiKey": ScreenTest.apiKey,
            "apiBaseUrl": ScreenTest.baseUrl,
            "userId": "screen-user",
            "startingPage": "no-such-page"
        };
        verify(ScreenTest.configure(keys).ok);
        tryCompare(ScreenTest, "stack", ["directory"]);
        var fault = data.fault;
        fault.method = "GET";
        fault.path = "/api/v1/sdk_configuration";
        ScreenTest.setFault(fault);
        ignoreWarning(/the backend configuration could not be used; the keys stay as they were/);
        keys.fetchConfiguration = true;
        keys.startingPage = "assessments";
        var reply = ScreenTest.configure(keys);
        // The reply comes once the backend's answer has been read.
        verify(reply.ok, reply.code + " " + reply.message);
        compare(ScreenTest.stack, ["directory"]);
        var requests = ScreenTest.requests();
        compare(requests.length, 1);
        compare(requests[0].method, "GET");
        compare(requests[0].path, "/api/v1/sdk_configuration");
        verify(requests[0].authorization_ok);
        compare(ScreenTest.hostLog, []);
    }
}
