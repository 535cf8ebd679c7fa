pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// Panels of which at most one is open, each its own rounded card, with one gap of 8 between neighbours: a
// vertical list view over a list model (a C++ list model or a ListModel) with one row per panel, whose
// delegate is a PlyxExpansionPanelRadio. Only the panels in view and in the view's cache are built. Which
// panel is open is the list's, not its delegates', so an open panel stays open while it scrolls out of view
// and back. The list scrolls by itself; what goes above and below the panels is its `header` and `footer`.
// Opening and closing are reported only through `panelChanged(panelIndex, isExpanded)`: opening B while A is
// open reports (A, false), then (B, true).
//   PlyxExpansionPanelList {
//       model: answers                          // one row per panel
//       valueRole: "choiceId"                   // the role that holds each panel's value, a text
//       delegate: PlyxExpansionPanelRadio { ... }
//       onPanelChanged: (panelIndex, isExpanded) => ...
//   }
ListView {
    id: root

    // The role of the model that holds each panel's value. A panel is open exactly when its value is the
    // open panel's value: a text, so that an id (its decimal text) identifies a panel whatever its size.
    property string valueRole: "panelValue"
    property color collapsedIconColor: Theme.plyxBlack
    property color expandedIconColor: Theme.successState

    // The value of the open panel, or null; kept across new rows and models.
    property var openPanelValue: null

    signal panelChanged(int panelIndex, bool isExpanded)

    // The value of panel `index`, or null outside the model.
    function valueAt(index: int): var {
        return PanelListRules.valueAt(root.model, root.valueRole, index);
    }

    function isOpen(index: int): bool {
        return root.openPanelValue !== null && index >= 0 && root.valueAt(index) === root.openPanelValue;
    }

    // A press on panel `index`, which was open or not.
    function press(index: int, wasOpen: bool): void {
        const outcome = PanelListRules.press(root.model, root.valueRole, root.openPanelValue, index, wasOpen);
        for (let i = 0; i < outcome.closing.length; ++i)
            root.panelChanged(outcome.closing[i], false);
        root.openPanelValue = outcome.openValue;
        root.panelChanged(outcome.pressedIndex, outcome.pressedExpanded);
    }
}
