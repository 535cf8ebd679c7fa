pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The scrolling body of an input kind: a vertical list view with 24 of space on its left and right, cut off
// at its edges, that can always be scrolled (also when everything fits). Above its rows it makes `leading`
// (the question and directions of AssessmentInputContent), then `topPart` (the kind's own part above its
// rows: the multiple choice's video); below them 96 of room (InputListEnds). The slider inputs, which list
// no rows, scroll a column instead (SliderScroller).
// A kind that lists answers gives `model` and `delegate`: only the rows in view and in the view's cache are
// built, so what the user chose lives in the kind, not in its rows.
ListView {
    id: root

    property Component leading: null
    property Component topPart: null

    // The width of what the list shows: its own less the space on the left and right.
    readonly property real rowWidth: width - leftMargin - rightMargin

    objectName: "inputScroller"
    clip: true
    leftMargin: 24
    rightMargin: 24
    header: ends.header
    footer: ends.footer

    InputListEnds {
        id: ends
    }
}
