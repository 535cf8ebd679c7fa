import QtQuick
import QtTest
import Plyx.Components

Item {
    id: window
    width: 400
    height: 400

    Component {
        id: controlsComponent
        VideoPlayerControls {
            property int restarts: 0
            property int previouses: 0
            property int playPauses: 0
            property int nexts: 0
            width: 375
            onRestart: ++restarts
            onPrevious: ++previouses
            onPlayPause: ++playPauses
            onNext: ++nexts
        }
    }

    TestCase {
        name: "VideoPlayerControls"
        when: windowShown

        function make(properties) {
            const controls = createTemporaryObject(controlsComponent, window, properties);
            verify(controls);
            return controls;
        }

        function button(controls, name) {
            const found = findChild(controls, name);
            verify(found, name);
            return found;
        }

        function test_icons_follow_running() {
            const controls = make({
                    "isRunning": true
                });
            compare(button(controls, "playPauseButton").asset, "assets/pause_icon.svg");
            controls.isRunning = false;
            compare(button(controls, "playPauseButton").asset, "assets/play_icon.svg");
            compare(button(controls, "previousButton").asset, "assets/previous_icon.svg");
            compare(button(controls, "nextButton").asset, "assets/next_icon.svg");
            compare(button(controls, "previousButton").size, 48);
            compare(button(controls, "playPauseButton").size, 96);
            compare(button(controls, "controlsCard").height, 125);
        }

        function test_middle_and_next_report_their_taps() {
            const controls = make({
                    "isRunning": false
                });
            mouseClick(button(controls, "playPauseButton"));
            mouseClick(button(controls, "nextButton"));
            compare(controls.playPauses, 1);
            compare(controls.nexts, 1);
            compare(controls.restarts, 0);
        }

        function test_previous_tap_restarts_and_double_tap_goes_back() {
            const controls = make({
                    "hasPrevious": true
                });
            const previous = button(controls, "previousButton");
            mouseClick(previous);
            compare(controls.restarts, 0, "a tap waits to tell itself from a double tap");
            tryCompare(controls, "restarts", 1);
            compare(controls.previouses, 0);
            mouseClick(previous);
            mouseClick(previous);
            tryCompare(previous, "tapPending", false, Qt.styleHints.mouseDoubleClickInterval + 2000);
            compare(controls.previouses, 1);
            compare(controls.restarts, 1, "a double tap also restarted");
        }

        function test_without_previous_every_tap_restarts_at_once() {
            const controls = make({
                    "hasPrevious": false
                });
            const previous = button(controls, "previousButton");
            mouseClick(previous);
            compare(controls.restarts, 1);
            mouseClick(previous);
            compare(previous.tapPending, false, "a tap was held back for a double tap");
            compare(controls.restarts, 2);
            compare(controls.previouses, 0, "a double tap went back without a previous item");
        }
    }
}
