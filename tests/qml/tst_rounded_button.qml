import QtQuick
import QtTest
import Plyx.Components

// Single and double taps on the round button.
Item {
    id: root
    width: 200
    height: 200

    Component {
        id: buttonComponent
        RoundedButton {
            property int taps: 0
            property int doubleTaps: 0
            x: 50
            y: 50
            asset: "assets/icon_arrow_back.svg"
            onTapped: ++taps
            onDoubleTapped: ++doubleTaps
        }
    }

    TestCase {
        name: "RoundedButton"
        when: windowShown

        function test_taps_data() {
            return [{
                    "tag": "double tap with a double-tap action",
                    "doubleTapEnabled": true,
                    "clicks": 2,
                    "taps": 0,
                    "doubleTaps": 1
                }, {
                    "tag": "single tap with a double-tap action",
                    "doubleTapEnabled": true,
                    "clicks": 1,
                    "taps": 1,
                    "doubleTaps": 0
                }, {
                    "tag": "double tap without a double-tap action",
                    "doubleTapEnabled": false,
                    "clicks": 2,
                    "taps": 2,
                    "doubleTaps": 0
                }, {
                    "tag": "single tap without a double-tap action",
                    "doubleTapEnabled": false,
                    "clicks": 1,
                    "taps": 1,
                    "doubleTaps": 0
                }];
        }

        function test_taps(data) {
            var button = createTemporaryObject(buttonComponent, root, {
                    "doubleTapEnabled": data.doubleTapEnabled
                });
            waitForRendering(button);
            for (var i = 0; i < data.clicks; ++i)
                mouseClick(button, button.width / 2, button.height / 2, Qt.LeftButton, Qt.NoModifier, 20);
            // Once nothing is held back any more, every tap has been reported.
            tryCompare(button, "tapPending", false, Qt.styleHints.mouseDoubleClickInterval + 2000);
            compare(button.taps, data.taps);
            compare(button.doubleTaps, data.doubleTaps);
        }

        function test_defaultSize() {
            var button = createTemporaryObject(buttonComponent, root);
            compare(button.width, 35);
            compare(button.height, 35);
            var icon = findChild(button, "icon");
            compare(icon.width, 19);
            compare(icon.height, 19);
        }
    }
}
