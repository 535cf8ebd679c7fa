import QtQuick
import Plyx.Components

// A row that scrolls sideways inside a page's list, over items that keep how far it is scrolled: the page's
// list destroys a line that leaves its view and makes it again when it comes back, and the new row starts
// where the old one was left. Its items are all of one width, so that the row places them exactly wherever it
// starts; the space before the first item and after the last is the row's margins.
ListView {
    id: row

    required property SidewaysRowModel items

    // Where contentX is when the row is at its start.
    readonly property real start: originX - leftMargin
    // Set once the row is back in its place; how the row sets itself up before that is not kept.
    property bool placed: false

    orientation: ListView.Horizontal
    model: items

    Component.onCompleted: {
        contentX = start + items.scrolled;
        placed = true;
    }
    onContentXChanged: {
        if (placed && items)
            items.scrolled = contentX - start;
    }
}
