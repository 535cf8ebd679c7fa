import QtQuick
import QtTest

// Run by the warning guard check of each Qt Quick Test suite, not by the suites themselves: the two tests
// that log an unexpected warning must fail, and nothing else.
TestCase {
    name: "WarningGuard"

    function test_allowedNoise() {
        console.warn("PulseAudioService: pa_context_connect() failed");
    }

    function test_expectedWarning() {
        ignoreWarning("an expected warning");
        console.warn("an expected warning");
    }

    function test_unexpectedWarning() {
        console.warn("an unexpected warning");
    }

    // As screens do: the warning comes from the event loop while the test waits.
    function test_unexpectedWarningLater() {
        var logged = false;
        Qt.callLater(function () {
                console.warn("a late unexpected warning");
                logged = true;
            });
        tryVerify(function () {
                return logged;
            });
    }
}
