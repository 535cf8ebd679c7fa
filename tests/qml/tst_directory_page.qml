import QtQuick
import QtQuick.Controls
import QtTest
import Plyx.Components

// The directory page in the frame's navigator: its cards, its close button, its look in two themes.
Item {
    id: root
    width: 390
    height: 844

    StackView {
        id: stack
        objectName: "navigator"
        anchors.fill: parent
        property StackNavigator pages: StackNavigator {
            view: stack
        }
        Component.onCompleted: ModuleNavigation.setNavigator(stack.pages)
    }

    Component {
        id: directoryComponent
        DirectoryPage {
        }
    }

    TestCase {
        name: "DirectoryPage"
        when: windowShown

        readonly property string configuredColors: JSON.stringify({
                "plyx_navy": "#1B5E20",
                "assessments": "#FF9800",
                "prescriptions": "#7B1FA2",
                "hide_drop_shadow": true
            })

        function init() {
            hostProbe.reset();
            moduleControl.enterAgain();
            tryCompare(stack, "busy", false);
            stack.clear(StackView.Immediate);
            stack.push(directoryComponent, {}, StackView.Immediate);
            waitForRendering(stack.currentItem);
        }

        function cleanup() {
            moduleControl.configure("{}");
        }

        function page() {
            return stack.get(0);
        }

        function differ(a, b) {
            return Math.abs(a.r - b.r) + Math.abs(a.g - b.g) + Math.abs(a.b - b.b);
        }

        function test_route() {
            compare(page().routeName, "directory");
        }

        function test_cards_data() {
            return [{
                    "tag": "assessments",
                    "card": "assessmentsCard",
                    "request": /^GET \/api\/v1\/assessments failed after \d+ ms: the address has no HTTP host$/
                }, {
                    "tag": "prescriptions",
                    "card": "prescriptionsCard",
                    "request": /^GET \/api\/v1\/body_segments\/body_segment_exercises failed after \d+ ms: the address has no HTTP host$/
                }];
        }

        // A card pushes its list on top; the directory stays underneath. No backend is configured here, so the
        // list's first request fails at once, with one warning.
        function test_cards(data) {
            ignoreWarning(data.request);
            mouseClick(findChild(page(), data.card));
            tryCompare(stack, "depth", 2);
            compare(stack.currentItem.routeName, data.tag);
            compare(stack.get(0).routeName, "directory");
        }

        function test_closeLeavesTheModule() {
            mouseClick(findChild(page(), "closeSdkButton"));
            tryCompare(hostProbe, "closeRequests", 1);
            tryVerify(function () {
                    return hostProbe.results.length === 1;
                });
        }

        // The app bar runs from plyxNavy at the top to assessments at the bottom; shadows follow the theme.
        function test_screenshots() {
            var bar = findChild(page(), "appBar");
            var shot = grabImage(root);
            shot.save(screenshotDir + "/directory_default.png");
            verify(differ(shot.pixel(20, 1), Theme.plyxNavy) < 0.1);
            verify(differ(shot.pixel(20, bar.height - 1), Theme.assessments) < 0.1);
            verify(findChild(page(), "appBarShadow").visible);
            verify(findChild(findChild(page(), "assessmentsCard"), "shadow").visible);
            moduleControl.configure(configuredColors);
            compare(Theme.assessments, Qt.color("#FF9800"));
            waitForRendering(root);
            shot = grabImage(root);
            shot.save(screenshotDir + "/directory_configured.png");
            verify(differ(shot.pixel(20, 1), Qt.color("#1B5E20")) < 0.1);
            verify(differ(shot.pixel(20, bar.height - 1), Qt.color("#FF9800")) < 0.1);
            verify(!findChild(page(), "appBarShadow").visible);
            verify(!findChild(findChild(page(), "assessmentsCard"), "shadow").visible);
        }

        // On a short screen the page scrolls instead of shrinking its cards.
        function test_shortScreenScrolls() {
            root.height = 500;
            waitForRendering(root);
            var card = findChild(page(), "prescriptionsCard");
            compare(card.height, 224);
            var scroller = card.parent.parent.parent;
            verify(scroller.contentHeight > scroller.height);
            root.height = 844;
        }
    }
}
