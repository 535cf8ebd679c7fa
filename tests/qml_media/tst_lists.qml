pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Plyx.Components

Item {
    id: window
    width: 400
    height: 900

    Component {
        id: headerComponent
        Text {
            property bool isExpanded: false
            text: isExpanded ? "open" : "closed"
            height: 40
        }
    }

    Component {
        id: panelContent
        Rectangle {
            height: 60
            color: "#DDDDDD"
        }
    }

    // A panel list over a ListModel of {panelValue, tappable}.
    Component {
        id: panelListComponent
        PlyxExpansionPanelList {
            property var reports: []
            // The open panel each report found, so the order of state change and reports shows.
            property var openAtReport: []
            width: 380
            height: 800
            model: ListModel {
            }
            delegate: PlyxExpansionPanelRadio {
                required property bool tappable
                headerTappable: tappable
                cardColor: "#FFFFFF"
                cardElevation: 3
                buildHeader: headerComponent
                content: panelContent
            }
            onPanelChanged: (panelIndex, isExpanded) => {
                reports.push([panelIndex, isExpanded]);
                openAtReport.push(openPanelValue);
            }
        }
    }

    // A panel list of panels with these values, every header tappable unless `tappable` says otherwise.
    function panelList(values, tappable, properties) {
        const list = testCase.createTemporaryObject(panelListComponent, window, properties || {});
        setPanels(list, values, tappable);
        return list;
    }

    // The rows, laid out at once.
    function setPanels(list, values, tappable) {
        list.model.clear();
        values.forEach((value, i) => list.model.append({
                        "panelValue": value,
                        "tappable": tappable === undefined ? true : tappable[i]
                    }));
        list.forceLayout();
    }

    Component {
        id: tileListComponent
        ExpandedTileList {
            width: 380
            height: 800
            maxOpened: 1
            itemBuilder: Component {
                ExpandedTile {
                    tileEnabled: index !== 2
                    title: Component {
                        Text {
                            text: "Question"
                        }
                    }
                    trailing: Component {
                        Text {
                            text: ">"
                        }
                    }
                    content: Component {
                        Rectangle {
                            height: 50
                            color: "#CCCCCC"
                        }
                    }
                }
            }
        }
    }

    // A builder that asks for its own animation and tap action: the list replaces all three.
    property int ownTaps: 0
    Component {
        id: wilfulTileListComponent
        ExpandedTileList {
            width: 380
            height: 800
            maxOpened: 1
            itemBuilder: Component {
                ExpandedTile {
                    expansionDuration: 900
                    expansionCurve: [0, 0, 1, 1]
                    tapAction: () => window.ownTaps++
                    title: Component {
                        Text {
                            text: "Question"
                        }
                    }
                    content: Component {
                        Rectangle {
                            height: 50
                            color: "#CCCCCC"
                        }
                    }
                }
            }
        }
    }

    TestCase {
        id: testCase
        name: "ExpandableLists"
        when: windowShown

        function header(list, index) {
            return findChild(findChild(list, "panel" + index), "header");
        }
        function isOpen(list, index) {
            return findChild(findChild(list, "panel" + index), "glyph").text === Theme.iconCheck;
        }
        function gaps(list, count) {
            const heights = [];
            for (let i = 0; i < count; ++i) {
                const panel = findChild(list, "panel" + i);
                heights.push([findChild(panel, "gapBefore").height, findChild(panel, "gapAfter").height]);
            }
            return heights;
        }

        function test_opening_another_panel_reports_the_close_first() {
            const list = window.panelList(["10", "20", "30"]);
            mouseClick(header(list, 0));
            compare(list.reports, [[0, true]]);
            mouseClick(header(list, 1));
            compare(list.reports, [[0, true], [0, false], [1, true]]);
            // The closing report comes before the change, the opening one after it.
            compare(list.openAtReport, ["10", "10", "20"]);
            verify(!isOpen(list, 0));
            verify(isOpen(list, 1));
        }

        function test_pressing_the_open_panel_closes_it() {
            const list = window.panelList(["10", "20"]);
            mouseClick(header(list, 1));
            mouseClick(header(list, 1));
            compare(list.reports, [[1, true], [1, false]]);
            compare(list.openPanelValue, null);
            verify(!isOpen(list, 1));
        }

        function test_untappable_header_ignores_taps_but_labels_its_icon() {
            const list = window.panelList(["10", "20"], [false, true]);
            mouseClick(header(list, 0));
            compare(list.reports, []);
            const area = findChild(findChild(list, "panel0"), "expandIconArea");
            compare(area.Accessible.name, "Expand");
            mouseClick(header(list, 1));
            mouseClick(header(list, 0));
            compare(list.reports, [[1, true]]);
            list.openPanelValue = "10";
            compare(area.Accessible.name, "Collapse");
        }

        function test_one_gap_between_neighbours() {
            const list = window.panelList(["1", "2", "3"]);
            compare(gaps(list, 3), [[0, 0], [8, 0], [8, 0]]);
            mouseClick(header(list, 1));
            tryCompare(findChild(findChild(list, "panel1"), "gapAfter"), "height", 8);
            tryCompare(findChild(findChild(list, "panel2"), "gapBefore"), "height", 0);
            compare(gaps(list, 3), [[0, 0], [8, 8], [0, 0]]);
        }

        function test_panels_with_one_value_open_together_and_headers_follow() {
            const list = window.panelList(["5", "5", "6"]);
            mouseClick(header(list, 0));
            verify(isOpen(list, 0));
            verify(isOpen(list, 1));
            verify(!isOpen(list, 2));
            tryVerify(() => findChild(findChild(list, "panel1"), "contentArea").height === 60);
            // The header component follows its panel's state.
            compare(findChild(findChild(list, "panel0"), "headerContent").item.text, "open");
            compare(findChild(findChild(list, "panel2"), "headerContent").item.text, "closed");
            // New rows keep the panel of the same value open.
            window.setPanels(list, ["6", "5"]);
            waitForRendering(list);
            verify(isOpen(list, 1));
            verify(!isOpen(list, 0));
        }

        function builtPanels(list) {
            return Array.from(list.contentItem.children).filter(item => item.objectName.startsWith("panel")).length;
        }

        // 500 panels in a list 400 high: only the panels in view are built, and an open panel scrolled out of
        // view and back comes back open with its content shown. Rows added later make no panel again.
        function test_builds_only_the_panels_in_view_and_keeps_the_open_one() {
            const values = [];
            for (let i = 0; i < 500; ++i)
                values.push("" + (1000 + i));
            const list = window.panelList(values, undefined, {
                    "height": 400
                });
            waitForRendering(list);
            compare(list.count, 500);
            verify(builtPanels(list) <= 12, builtPanels(list) + " panels built");
            list.positionViewAtIndex(300, ListView.Center);
            list.forceLayout();
            waitForRendering(list);
            mouseClick(header(list, 300));
            compare(list.reports, [[300, true]]);
            list.positionViewAtBeginning();
            list.forceLayout();
            waitForRendering(list);
            compare(findChild(list, "panel300"), null, "panel 300 is still built at the top");
            verify(builtPanels(list) <= 12, builtPanels(list) + " panels built at the top");
            const first = findChild(list, "panel0");
            for (let i = 0; i < 10; ++i)
                list.model.append({
                        "panelValue": "x" + i,
                        "tappable": true
                    });
            verify(findChild(list, "panel0") === first, "adding rows made the first panel again");
            list.positionViewAtIndex(300, ListView.Center);
            list.forceLayout();
            waitForRendering(list);
            verify(isOpen(list, 300), "panel 300 came back closed");
            verify(!isOpen(list, 299));
            const content = findChild(findChild(list, "panel300"), "content");
            compare(content.opacity, 1);
            compare(findChild(findChild(list, "panel300"), "contentArea").height, 60);
            compare(list.reports, [[300, true]]);
        }

        function tileHeader(list, index) {
            return findChild(list.tileAt(index), "header");
        }

        function test_accordion_keeps_one_tile_open() {
            const list = createTemporaryObject(tileListComponent, window, {
                    "itemCount": 4
                });
            mouseClick(tileHeader(list, 0));
            verify(list.tileAt(0).isExpanded);
            mouseClick(tileHeader(list, 1));
            verify(!list.tileAt(0).isExpanded);
            verify(list.tileAt(1).isExpanded);
            compare(list.tiles.openedIndexes(), [1]);
            tryVerify(() => findChild(list.tileAt(1), "contentArea").height === 74);
            mouseClick(tileHeader(list, 1));
            verify(!list.tileAt(1).isExpanded);
            compare(list.tiles.openedIndexes(), []);
        }

        function test_disabled_tile_opens_only_through_its_controller() {
            const list = createTemporaryObject(tileListComponent, window, {
                    "itemCount": 3
                });
            mouseClick(tileHeader(list, 2));
            verify(!list.tileAt(2).isExpanded, "a tap opened a disabled tile");
            list.tiles.controllerAt(2).toggle();
            verify(list.tileAt(2).isExpanded, "its controller did not open a disabled tile");
            mouseClick(tileHeader(list, 2));
            verify(list.tileAt(2).isExpanded, "a tap closed a disabled tile");
            list.tiles.controllerAt(2).collapse();
            verify(!list.tileAt(2).isExpanded, "its controller did not close a disabled tile");
        }

        function test_list_imposes_its_animation_and_tap_action() {
            window.ownTaps = 0;
            const list = createTemporaryObject(wilfulTileListComponent, window, {
                    "itemCount": 2
                });
            for (let i = 0; i < 2; ++i) {
                compare(list.tileAt(i).expansionDuration, 200);
                compare(Array.from(list.tileAt(i).expansionCurve), [0.25, 0.1, 0.25, 1.0]);
            }
            mouseClick(tileHeader(list, 0));
            mouseClick(tileHeader(list, 1));
            compare(window.ownTaps, 0, "the tile's own tap action ran");
            verify(!list.tileAt(0).isExpanded, "the accordion did not run");
            compare(list.tiles.openedIndexes(), [1]);
        }

        function test_items_added_later_get_controllers() {
            const list = createTemporaryObject(tileListComponent, window, {
                    "itemCount": 1
                });
            mouseClick(tileHeader(list, 0));
            const first = list.tileAt(0);
            list.itemCount = 2;
            list.forceLayout();
            verify(list.tileAt(0) === first, "adding an item made the first tile again");
            verify(list.tileAt(1), "no tile for the added item");
            verify(list.tileAt(1).controller === list.tiles.controllerAt(1));
            mouseClick(tileHeader(list, 1));
            verify(list.tileAt(1).isExpanded);
            verify(!list.tileAt(0).isExpanded);
        }

        // 40 tiles in a list 300 high: only the tiles in view are built, and a tile opened far down and
        // scrolled away comes back open, its state being its controller's.
        function test_builds_only_the_tiles_in_view_and_keeps_the_open_one() {
            const list = createTemporaryObject(tileListComponent, window, {
                    "itemCount": 40,
                    "height": 300
                });
            waitForRendering(list);
            verify(list.tileAt(39) === null, "the last tile is built");
            list.positionViewAtIndex(30, ListView.Beginning);
            list.forceLayout();
            waitForRendering(list);
            mouseClick(tileHeader(list, 30));
            list.positionViewAtBeginning();
            list.forceLayout();
            waitForRendering(list);
            verify(list.tileAt(30) === null, "tile 30 is still built at the top");
            list.positionViewAtIndex(30, ListView.Beginning);
            list.forceLayout();
            waitForRendering(list);
            verify(list.tileAt(30).isExpanded, "tile 30 came back closed");
            compare(list.tiles.openedIndexes(), [30]);
        }
    }
}
