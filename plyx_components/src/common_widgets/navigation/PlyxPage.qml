import QtQuick
import QtQuick.Controls
import Plyx.Components

// The base of every page: it carries its route name (which is also its object name), the page background,
// and tells its children when it starts to leave.
// `leaving` turns true as soon as the page is being taken off the stack (popped, replaced, or cleared
// away), at the start of the exit transition and not at its end; `active` is true while the page is the
// current page with no transition running. Timers, audio and video bind to them:
//   Timer { running: page.active }
// The back gesture of the platform (Escape, the mouse's back button) does what the page's own back button
// does. A page whose back button does something of its own sets `handlesBack` and acts on `backRequested`;
// every other page goes back one page, or leaves the module on the first page.
Page {
    id: page

    required property string routeName
    property color backgroundColor: Theme.pageBackground
    property bool handlesBack: false
    readonly property bool leaving: page.taken
    readonly property bool active: !page.leaving && page.StackView.status === StackView.Active

    // Set by the navigator before it removes the page, and by the page itself when a removal is seen.
    property bool taken: false

    signal backRequested

    objectName: routeName

    background: Rectangle {
        color: page.backgroundColor
    }

    StackView.onDeactivating: {
        // Popped or replaced pages are no longer counted in the stack's depth; covered pages are.
        const view = page.StackView.view;
        if (view === null || page.StackView.index >= view.depth)
            page.taken = true;
    }
    StackView.onRemoved: page.taken = true
    onLeavingChanged: {
        if (page.leaving)
            ModuleNavigation.closeDialogsOf(page);
    }
}
