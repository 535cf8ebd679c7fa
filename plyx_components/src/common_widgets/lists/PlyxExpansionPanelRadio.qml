import QtQuick
import Plyx.Components

// One panel of a PlyxExpansionPanelList: a plain record. A plain JavaScript object with the same fields
// serves as well.
// `buildHeader` is made with `isExpanded` set when its root declares that property, and follows it.
QtObject {
    property Component buildHeader: null
    property Component content: null
    // The whole header is a tap target; otherwise nothing in the panel reacts to taps.
    property bool headerTappable: false
    property color cardColor: "#FFFFFF"
    property real cardElevation: 2
    // Identifies the panel: the panel is open exactly when its value is the open panel's value. A text, so
    // that an id (its decimal text) identifies a panel whatever its size.
    property string panelValue
}
