import QtQuick
import QtTest
import Plyx.Testing

// A host that asks the module to take its settings from the backend, while the backend fails: the settings
// stay as they were (here the identity is the same as before, so nothing changes), the host is not told, and
// the one request went out with the API key.
TestCase {
    name: "BackendConfiguration"
    when: windowShown

    function init() {
        ScreenTest.openModule();
    }

    function cleanup() {
        ScreenTest.closeModule();
    }

    // Each failure leaves one warning and no more, in the one format of a failed request: a refused status, an
    // unreadable answer (also one whose settings cannot be used, with the reader's reason), a connection
    // closed before the answer. No line quotes the answer's body ("KEY" stands for the API key).
    function test_failingAnswerKeepsTheKeys_data() {
        return [{
                "tag": "error status",
                "fault": {
                    "status": 500,
                    "body": "{\"error_message\":\"down\"}"
                },
                "warnings": [/^GET \/api\/v1\/sdk_configuration failed after \d+ ms: status 500$/]
            }, {
                "tag": "an error echoing the key and a password",
                "fault": {
                    "status": 401,
                    "body": "{\"error\":\"invalid Apikey KEY for user admin:PW-5521\"}"
                },
                "warnings": [/^GET \/api\/v1\/sdk_configuration failed after \d+ ms: status 401$/]
            }, {
                "tag": "malformed body",
                "fault": {
                    "body": "{\"result\": {"
                },
                "warnings": [/^GET \/api\/v1\/sdk_configuration failed after \d+ ms: unreadable answer: malformed JSON at byte 13$/]
            }, {
                "tag": "settings that cannot be used",
                "fault": {
                    "body": "{\"result\": {\"startingPage\": 5}}"
                },
                "warnings": [/^GET \/api\/v1\/sdk_configuration failed after \d+ ms: unreadable answer: result\.startingPage: expected a string, got an integer$/]
            }, {
                "tag": "connection closed before the answer",
                "fault": {
                    "body": "",
                    "close_connection": true
                },
                "warnings": [/^GET \/api\/v1\/sdk_configuration failed after \d+ ms: Connection closed before the answer$/]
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
        fault.body = fault.body.replace("KEY", ScreenTest.apiKey);
        ScreenTest.setFault(fault);
        for (var i = 0; i < data.warnings.length; ++i)
            ignoreWarning(data.warnings[i]);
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
