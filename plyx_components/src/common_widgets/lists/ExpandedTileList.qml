pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// A vertical list of ExpandedTiles in which at most `maxOpened` tiles opened by touch stay open: opening one
// more closes the most recently opened. One controller per item, kept as long as the list; items added later
// get controllers of their own.
// `itemBuilder` makes the ExpandedTile of one item; it is created with its `index` and `controller` set. The
// list then imposes its own settings on the tile, replacing whatever the builder gave: the controller, an
// opening of 200 ms on the ease curve, and the accordion as the tile's tap action.
Flickable {
    id: root

    property Component itemBuilder: null
    property int itemCount: 0
    property int maxOpened: 1

    readonly property ExpandedTileListModel tiles: tileModel

    // The tile of each item, by index (kept by the slots that made them).
    property var madeTiles: []

    function tileAt(index: int): Item {
        return index >= 0 && index < madeTiles.length ? madeTiles[index] : null;
    }

    width: parent ? parent.width : implicitWidth
    implicitWidth: 375
    implicitHeight: column.height
    contentWidth: width
    contentHeight: column.height
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ExpandedTileListModel {
        id: tileModel
        itemCount: root.itemCount
        maxOpened: root.maxOpened
    }

    Column {
        id: column
        width: root.width

        Repeater {
            id: repeater
            model: tileModel.itemCount

            delegate: Item {
                id: slot
                required property int index
                property Item tile: null

                width: column.width
                height: tile ? tile.height : 0

                Component.onCompleted: {
                    if (!root.itemBuilder)
                        return;
                    const controller = tileModel.controllerAt(index);
                    tile = root.itemBuilder.createObject(slot, {
                            "index": index,
                            "controller": controller
                        });
                    if (!tile)
                        return;
                    tile.controller = controller;
                    tile.expansionDuration = 200;
                    tile.expansionCurve = [0.25, 0.1, 0.25, 1.0];
                    tile.tapAction = () => tileModel.tileTapped(slot.index);
                    root.madeTiles[index] = tile;
                }
                Component.onDestruction: {
                    if (root.madeTiles[index] === tile)
                        root.madeTiles[index] = null;
                }
            }
        }
    }
}
