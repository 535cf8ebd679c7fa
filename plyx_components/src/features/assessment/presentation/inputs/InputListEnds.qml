import QtQuick
import Plyx.Components

// What the list of an input kind shows above and below its rows, as its list view's header and footer: the
// list's `leading` part (the question and the directions), then its `topPart` (the multiple choice's video),
// and below the rows 96 of room, so that the last row can scroll clear of the button. The list view that shows them has the properties `leading` and `topPart` (components, or null).
// A list view keeps its first row in place when the header above it grows or shrinks, so until the user moves
// the list the header's every change of height puts the list back at its beginning: the page opens at its
// top, as a column would.
//   InputListEnds { id: ends }
//   header: ends.header
//   footer: ends.footer
// Its file binds no component to it: this version of Qt cannot make a list view's header or footer from a
// component of a file with bound component behaviour.
QtObject {
    readonly property Component header: Column {
        id: ends

        // The list view, and whether the user has moved it.
        readonly property var view: ListView.view
        property bool moved: false

        width: ends.view ? ends.view.width - ends.view.leftMargin - ends.view.rightMargin : 0
        onHeightChanged: {
            if (!ends.view || ends.moved)
                return;
            ends.view.forceLayout();
            ends.view.contentY = ends.view.originY;
        }

        Connections {
            target: ends.view
            function onMovementStarted(): void {
                ends.moved = true;
            }
        }

        ComponentSlot {
            objectName: "leadingSlot"
            width: parent.width
            sourceComponent: ends.view && ends.view.leading ? ends.view.leading : null
        }
        ComponentSlot {
            objectName: "topSlot"
            width: parent.width
            sourceComponent: ends.view && ends.view.topPart ? ends.view.topPart : null
        }
    }

    readonly property Component footer: Item {
        width: 1
        height: 96
    }
}
