pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// A vertical list of ExpandedTiles in which at most `maxOpened` tiles opened by touch stay open: opening one
// more closes the most recently opened. One controller per item, kept as long as the list; items added later
// get controllers of their own. A list view over the controllers: only the tiles in view are built, an item
// added or removed leaves the other tiles as they are, and a tile's open state is its controller's, so a tile
// scrolled out of view comes back as it was.
// `itemBuilder` makes the ExpandedTile of one item; it is created with its `index` and `controller` set. The
// list then imposes its own settings on the tile, replacing whatever the builder gave: the controller, an
// opening of 200 ms on the ease curve, and the accordion as the tile's tap action.
ListView {
    id: root

    property Component itemBuilder: null
    property int itemCount: 0
    property int maxOpened: 1

    readonly property ExpandedTileListModel tiles: tileModel

    // The tiles built now, by item index.
    property var madeTiles: []

    // The tile of item `index` while it is built, or null.
    function tileAt(index: int): Item {
        return index >= 0 && index < madeTiles.length && madeTiles[index] ? madeTiles[index] : null;
    }

    width: parent ? parent.width : implicitWidth
    implicitWidth: 375
    implicitHeight: contentHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    model: ExpandedTileListModel {
        id: tileModel
        itemCount: root.itemCount
        maxOpened: root.maxOpened
    }

    delegate: Item {
        id: slot
        required property int index
        required property ExpandedTileController controller
        property Item tile: null

        width: root.width
        height: tile ? tile.height : 0

        Component.onCompleted: {
            if (!root.itemBuilder)
                return;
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
