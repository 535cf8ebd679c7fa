import QtQuick
import QtTest
import Plyx.Components

Item {
    id: window
    width: 400
    height: 600

    Component {
        id: tileComponent
        CircleCheckboxListTile {
            property var reports: []
            title: "Exercise name"
            subtitle: "Announce each exercise"
            color: "#FF0000"
            onChanged: value => reports.push(value)
        }
    }

    Component {
        id: sliderComponent
        CustomSlider {
            property var reports: []
            width: 340
            onDragCompleted: (handlerIndex, lowerValue, upperValue) => reports.push([handlerIndex, lowerValue, upperValue])
        }
    }

    Component {
        id: instructionsComponent
        InstructionsList {
            width: 375
            color: "#00AA00"
        }
    }

    TestCase {
        name: "FormWidgets"
        when: windowShown

        function test_check_tile_reports_the_inverse_and_never_toggles_itself_data() {
            return [{
                    "tag": "unchecked",
                    "value": false
                }, {
                    "tag": "checked",
                    "value": true
                },];
        }
        function test_check_tile_reports_the_inverse_and_never_toggles_itself(data) {
            const tile = createTemporaryObject(tileComponent, window, {
                    "value": data.value
                });
            const box = findChild(tile, "checkBox");
            mouseClick(box);
            mouseClick(box);
            compare(tile.reports, [!data.value, !data.value]);
            compare(tile.value, data.value);
            compare(findChild(tile, "checkMark").color, data.value ? Theme.successState : Qt.rgba(0, 0, 0, 0));
            compare(findChild(tile, "title").color, Qt.color("#FF0000"));
        }

        function test_check_tile_shows_the_value_its_owner_sets() {
            const tile = createTemporaryObject(tileComponent, window, {
                    "value": false
                });
            tile.value = true;
            compare(findChild(tile, "checkMark").color, Theme.successState);
        }

        // Presses the handle, moves it to `fraction` of the track in steps, lets go.
        function drag(slider, fraction) {
            const handle = findChild(slider, "handle");
            const track = findChild(slider, "slider");
            const startX = handle.x + handle.width / 2;
            const y = track.height / 2;
            const endX = track.leftPadding + fraction * track.availableWidth;
            mousePress(track, startX, y);
            for (let i = 1; i <= 10; ++i)
                mouseMove(track, startX + (endX - startX) * i / 10, y);
            const duringDrag = slider.reports.length;
            mouseRelease(track, endX, y);
            return duringDrag;
        }

        function test_slider_reports_once_on_release_on_a_whole_step() {
            const slider = createTemporaryObject(sliderComponent, window, {
                    "values": [1],
                    "min": 1,
                    "max": 5
                });
            compare(slider.value, 1);
            const reportsWhileMoving = drag(slider, 0.55);  // 1 + 0.55 * 4 = 3.2: between steps
            compare(reportsWhileMoving, 0, "reported while the handle moved");
            compare(slider.reports.length, 1);
            compare(slider.reports[0][0], 0);
            compare(slider.reports[0][1], 3);
            compare(slider.reports[0][2], undefined);
            compare(slider.value, 3, "the handle did not rest on a whole step");
            drag(slider, 1.0);
            compare(slider.reports.length, 2);
            compare(slider.reports[1][1], 5);
        }

        function test_slider_with_equal_bounds_has_one_position() {
            const slider = createTemporaryObject(sliderComponent, window, {
                    "values": [1],
                    "min": 1,
                    "max": 1
                });
            compare(slider.value, 1);
            drag(slider, 0.9);
            compare(slider.reports.length, 1);
            compare(slider.reports[0][1], 1);
            compare(slider.value, 1);
        }

        function test_slider_starts_at_the_first_value() {
            const slider = createTemporaryObject(sliderComponent, window, {
                    "values": [7],
                    "min": 0,
                    "max": 12
                });
            compare(slider.value, 7);
            compare(slider.reports.length, 0);
        }

        function test_instructions_timeline_data() {
            return [{
                    "tag": "empty",
                    "texts": []
                }, {
                    "tag": "one",
                    "texts": ["Stand tall"]
                }, {
                    "tag": "three",
                    "texts": ["Stand tall", "Bend your knees", "Come back up"]
                },];
        }
        function test_instructions_timeline(data) {
            const list = createTemporaryObject(instructionsComponent, window, {
                    "instructions": data.texts
                });
            compare(list.count, data.texts.length);
            if (data.texts.length === 0) {
                compare(list.implicitHeight, 0);
                return;
            }
            verify(list.implicitHeight > 0);
            for (let i = 0; i < data.texts.length; ++i) {
                const entry = list.itemAtIndex(i);
                verify(entry, "entry " + i);
                compare(findChild(entry, "instruction").text, data.texts[i]);
                compare(findChild(entry, "connectorBefore").visible, i > 0, "line above entry " + i);
                compare(findChild(entry, "connectorAfter").visible, i < data.texts.length - 1, "line below entry " + i);
                compare(entry.x, 40);
            }
        }
    }
}
