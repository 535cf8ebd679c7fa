import QtQuick
import QtTest
import Plyx.Components

// `hideDropShadow` removes the shadows the widgets draw themselves and keeps a caller's.
Item {
    id: root
    width: 400
    height: 300

    Rectangle {
        anchors.fill: parent
        color: "#FFFFFF"
    }

    Component {
        id: ownCard
        RoundedContainer {
            x: 50
            y: 50
            width: 200
            height: 100
        }
    }
    Component {
        id: callerCard
        RoundedContainer {
            x: 50
            y: 50
            width: 200
            height: 100
            boxShadow: ({
                    "color": "#80000000",
                    "offsetX": 0,
                    "offsetY": 6,
                    "blur": 8
                })
        }
    }
    Component {
        id: themedButton
        RoundedButton {
            x: 50
            y: 50
            asset: "assets/icon_close.svg"
        }
    }
    Component {
        id: shadowedButton
        RoundedButton {
            x: 50
            y: 50
            asset: "assets/icon_close.svg"
            hideDropShadow: false
        }
    }
    Component {
        id: filledButton
        FilledButton {
            x: 50
            y: 50
            text: "GO BACK"
        }
    }
    Component {
        id: disabledFilledButton
        FilledButton {
            x: 50
            y: 50
            text: "GO BACK"
            enabled: false
        }
    }
    Component {
        id: badge
        IconStatus {
            x: 50
            y: 50
            size: 35
        }
    }

    // White on white: only the shadow can show.
    Component {
        id: titleText
        ShadowText {
            x: 50
            y: 50
            text: "Assessments"
            color: "#FFFFFF"
            font.pixelSize: 32
        }
    }
    Component {
        id: titleTextShadowed
        ShadowText {
            x: 50
            y: 50
            text: "Assessments"
            color: "#FFFFFF"
            font.pixelSize: 32
            hideDropShadow: false
        }
    }

    TestCase {
        name: "Shadows"
        when: windowShown

        function cleanup() {
            moduleControl.configure("{}");
        }

        // Whether anything is painted just below the widget's bottom edge, on the white page.
        function shadowBelow(item) {
            waitForRendering(root);
            var image = grabImage(root);
            var pixel = image.pixel(item.x + item.width / 2, item.y + item.height + 2);
            return !Qt.colorEqual(pixel, "#FFFFFF");
        }

        // Whether anything at all is painted in or around the item, on the white page.
        function paintedAround(item) {
            waitForRendering(root);
            var image = grabImage(root);
            for (var y = item.y - 4; y < item.y + item.height + 6; ++y) {
                for (var x = item.x - 4; x < item.x + item.width + 4; ++x) {
                    if (!Qt.colorEqual(image.pixel(x, y), "#FFFFFF"))
                        return true;
                }
            }
            return false;
        }

        function test_textShadow_data() {
            return [{
                    "tag": "title, shown",
                    "hide": false,
                    "component": titleText,
                    "shown": true
                }, {
                    "tag": "title, hidden",
                    "hide": true,
                    "component": titleText,
                    "shown": false
                }, {
                    "tag": "title with its own switch off",
                    "hide": true,
                    "component": titleTextShadowed,
                    "shown": true
                }];
        }

        function test_textShadow(data) {
            moduleControl.configure(JSON.stringify({
                        "hide_drop_shadow": data.hide
                    }));
            var item = createTemporaryObject(data.component, root);
            compare(paintedAround(item), data.shown);
        }

        function test_shadow_data() {
            return [{
                    "tag": "card, shown",
                    "hide": false,
                    "component": ownCard,
                    "shown": true
                }, {
                    "tag": "card, hidden",
                    "hide": true,
                    "component": ownCard,
                    "shown": false
                }, {
                    "tag": "card with the caller's shadow, shown",
                    "hide": false,
                    "component": callerCard,
                    "shown": true
                }, {
                    "tag": "card with the caller's shadow, kept",
                    "hide": true,
                    "component": callerCard,
                    "shown": true
                }, {
                    "tag": "round button, shown",
                    "hide": false,
                    "component": themedButton,
                    "shown": true
                }, {
                    "tag": "round button, hidden",
                    "hide": true,
                    "component": themedButton,
                    "shown": false
                }, {
                    "tag": "round button with its own switch off",
                    "hide": true,
                    "component": shadowedButton,
                    "shown": true
                }, {
                    "tag": "filled button, shown",
                    "hide": false,
                    "component": filledButton,
                    "shown": true
                }, {
                    "tag": "filled button, hidden",
                    "hide": true,
                    "component": filledButton,
                    "shown": false
                }, {
                    "tag": "filled button, disabled",
                    "hide": false,
                    "component": disabledFilledButton,
                    "shown": false
                }, {
                    "tag": "success badge, shown",
                    "hide": false,
                    "component": badge,
                    "shown": true
                }, {
                    "tag": "success badge, hidden",
                    "hide": true,
                    "component": badge,
                    "shown": false
                }];
        }

        function test_shadow(data) {
            moduleControl.configure(JSON.stringify({
                        "hide_drop_shadow": data.hide
                    }));
            compare(Theme.hideDropShadow, data.hide);
            var item = createTemporaryObject(data.component, root);
            compare(shadowBelow(item), data.shown);
        }
    }
}
