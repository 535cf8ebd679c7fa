import QtQuick
import QtTest
import Plyx.Components

// The workout rows and tiles: `hideDropShadow` takes every shadow away from both cards, and long texts wrap
// within their share of the row.
Item {
    id: root
    width: 440
    height: 400

    Rectangle {
        anchors.fill: parent
        color: "#FFFFFF"
    }

    Component {
        id: summaryTile
        CardListTile {
            x: 25
            y: 40
            width: 390
            asset: "assets/clock_icon.svg"
            title: "Time"
            value: "20 min"
        }
    }
    Component {
        id: exerciseRow
        ListItemExercise {
            x: 25
            y: 40
            width: 390
            title: "Bodyweight Squat"
        }
    }

    TestCase {
        name: "WorkoutWidgets"
        when: windowShown

        function cleanup() {
            moduleControl.configure("{}");
        }

        // Every item under `item` (and itself) that draws a shadow of its own.
        function shadowsIn(item: Item): list<var> {
            let found = item.shadowShown === true ? [item] : [];
            for (let i = 0; i < item.children.length; ++i)
                found = found.concat(shadowsIn(item.children[i]));
            return found;
        }

        // Whether anything is painted just below `card`'s bottom edge, on the white page.
        function paintedBelow(card: Item): bool {
            waitForRendering(root);
            const image = grabImage(root);
            const point = card.mapToItem(root, card.width / 2, card.height + 2);
            return !Qt.colorEqual(image.pixel(point.x, point.y), "#FFFFFF");
        }

        function test_shadows_data() {
            return [{
                    "tag": "summary tile, shown",
                    "component": summaryTile,
                    "card": "cardListTileCard",
                    "hide": false
                }, {
                    "tag": "summary tile, hidden",
                    "component": summaryTile,
                    "card": "cardListTileCard",
                    "hide": true
                }, {
                    "tag": "exercise row, shown",
                    "component": exerciseRow,
                    "card": "",
                    "hide": false
                }, {
                    "tag": "exercise row, hidden",
                    "component": exerciseRow,
                    "card": "",
                    "hide": true
                }];
        }

        function test_shadows(data) {
            moduleControl.configure(JSON.stringify({
                        "hide_drop_shadow": data.hide
                    }));
            const item = createTemporaryObject(data.component, root);
            const card = data.card ? findChild(item, data.card) : item;
            compare(paintedBelow(card), !data.hide);
            if (data.hide)
                compare(shadowsIn(item), []);
            else
                verify(shadowsIn(item).length > 0);
        }

        // A long value wraps within its two fifths of the middle part, before the badge; a long title of
        // an exercise wraps before the information button.
        function test_longTextsWrapWithinTheirShare() {
            const tile = createTemporaryObject(summaryTile, root, {
                    "value": "Dumbbells, resistance band, kettlebell and a sturdy chair"
                });
            const value = findChild(tile, "cardListTileValue");
            const title = findChild(tile, "cardListTileTitle");
            const badge = findChild(tile, "cardListTileBadge");
            const share = (390 - 48) / 6;
            verify(value.lineCount > 1, value.lineCount);
            compare(value.width, share * 4 * 2 / 5);
            compare(title.width, share * 4 * 3 / 5);
            verify(value.contentWidth <= value.width);
            verify(value.x + value.width <= badge.x, value.x + value.width + " " + badge.x);
            verify(findChild(tile, "cardListTileCard").height >= value.height + 48);
            const row = createTemporaryObject(exerciseRow, root, {
                    "title": "Single-leg Romanian deadlift with a long pause at the bottom"
                });
            const name = findChild(row, "listItemExerciseTitle");
            const info = findChild(row, "listItemExerciseInfo");
            verify(name.lineCount > 1, name.lineCount);
            verify(name.x + name.contentWidth <= info.x, name.x + name.contentWidth + " " + info.x);
            verify(row.height >= name.height);
        }
    }
}
