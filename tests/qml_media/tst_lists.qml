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

    Component {
        id: panelListComponent
        PlyxExpansionPanelList {
            property var reports: []
            // The open panel each report found, so the order of state change and reports shows.
            property var openAtReport: []
            width: 380
            onPanelChanged: (panelIndex, isExpanded) => {
                reports.push([panelIndex, isExpanded]);
                openAtReport.push(openPanelValue);
            }
        }
    }

    function panels(values, tappable) {
        return values.map((value, i) => ({
                        "panelValue": value,
                        "buildHeader": headerComponent,
                        "content": panelContent,
                        "headerTappable": tappable === undefined ? true : tappable[i],
                        "cardColor": "#FFFFFF",
                        "cardElevation": 3
                    }));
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
            const list = createTemporaryObject(panelListComponent, window, {
                    "panels": window.panels(["10", "20", "30"])
                });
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
            const list = createTemporaryObject(panelListComponent, window, {
                    "panels": window.panels(["10", "20"])
                });
            mouseClick(header(list, 1));
            mouseClick(header(list, 1));
            compare(list.reports, [[1, true], [1, false]]);
            compare(list.openPanelValue, null);
            verify(!isOpen(list, 1));
        }

        function test_untappable_header_ignores_taps_but_labels_its_icon() {
            const list = createTemporaryObject(panelListComponent, window, {
                    "panels": window.panels(["10", "20"], [false, true])
                });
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
            const list = createTemporaryObject(panelListComponent, window, {
                    "panels": window.panels(["1", "2", "3"])
                });
            compare(gaps(list, 3), [[0, 0], [8, 0], [8, 0]]);
            mouseClick(header(list, 1));
            tryCompare(findChild(findChild(list, "panel1"), "gapAfter"), "height", 8);
            tryCompare(findChild(findChild(list, "panel2"), "gapBefore"), "height", 0);
            compare(gaps(list, 3), [[0, 0], [8, 8], [0, 0]]);
        }

        function test_panels_with_one_value_open_together_and_headers_follow() {
            const list = createTemporaryObject(panelListComponent, window, {
                    "panels": window.panels(["5", "5", "6"])
                });
            mouseClick(header(list, 0));
            verify(isOpen(list, 0));
            verify(isOpen(list, 1));
            verify(!isOpen(list, 2));
            tryVerify(() => findChild(findChild(list, "panel1"), "contentArea").height === 60);
            // The header component follows its panel's state.
            compare(findChild(findChild(list, "panel0"), "headerContent").item.text, "open");
            compare(findChild(findChild(list, "panel2"), "headerContent").item.text, "closed");
            // A rebuild with new panel objects keeps the panel of the same value open.
            list.panels = window.panels(["6", "5"]);
            verify(isOpen(list, 1));
            verify(!isOpen(list, 0));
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
            list.itemCount = 2;
            waitForRendering(list);
            verify(list.tileAt(1), "no tile for the added item");
            verify(list.tileAt(1).controller === list.tiles.controllerAt(1));
            mouseClick(tileHeader(list, 1));
            verify(list.tileAt(1).isExpanded);
            verify(!list.tileAt(0).isExpanded);
        }
    }
}
