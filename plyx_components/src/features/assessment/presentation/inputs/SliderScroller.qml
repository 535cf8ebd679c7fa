import QtQuick
import Plyx.Components

// The scrolling body of a slider input: a page with 24 of space on its left and right, cut off at its edges,
// that can always be scrolled (also when everything fits), showing `leading` (the question and directions
// of AssessmentInputContent), then `topPart` (the whole of the slider input), then 96 of room so that the
// slider can scroll clear of the button. A slider has few parts, so the page is one column: it stays where
// the user scrolled it whatever height its parts take (a list view with only a header goes back to its start
// whenever the header is laid out again). At first it shows its top.
Flickable {
    id: root

    property Component leading: null
    property Component topPart: null

    // The width of what the page shows: its own less the space on the left and right.
    readonly property real rowWidth: width - leftMargin - rightMargin

    objectName: "inputScroller"
    clip: true
    leftMargin: 24
    rightMargin: 24
    flickableDirection: Flickable.VerticalFlick
    contentWidth: rowWidth
    contentHeight: column.height

    Column {
        id: column

        width: root.rowWidth

        ComponentSlot {
            objectName: "leadingSlot"
            width: parent.width
            sourceComponent: root.leading
        }
        ComponentSlot {
            objectName: "topSlot"
            width: parent.width
            sourceComponent: root.topPart
        }
        Item {
            width: 1
            height: 96
        }
    }
}
