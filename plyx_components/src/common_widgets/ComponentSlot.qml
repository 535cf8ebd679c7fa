import QtQuick

// One object made from `sourceComponent`, for components that a caller hands over. It is made with the
// component's own context (createObject), so a component of a file with bound component behaviour can be
// shown, which a Loader of this Qt version refuses. A new component, or `active` turning false, destroys the
// object; `active` turning true makes a fresh one. The object is made at the slot's width and keeps it, and
// the slot takes the object's height and implicit width; with `fill` the object takes the slot's height too.
//   ComponentSlot { width: parent.width; sourceComponent: root.title }
Item {
    id: root

    property Component sourceComponent: null
    property bool active: true
    property bool fill: false
    // The object shown now, or null.
    readonly property Item item: made.item

    function rebuild(): void {
        if (!made.completed)
            return;
        const old = made.item;
        made.item = null;
        if (old) {
            old.visible = false;
            old.destroy();
        }
        if (!root.active || !root.sourceComponent)
            return;
        // Made at the slot's size, so that it lays itself out once, at that size (a list view builds the rows
        // that fit), then held to it.
        const size = root.fill ? {
            "width": root.width,
            "height": root.height
        } : {
            "width": root.width
        };
        const item = root.sourceComponent.createObject(root, size);
        if (!item)
            return;
        item.width = Qt.binding(() => root.width);
        if (root.fill)
            item.height = Qt.binding(() => root.height);
        made.item = item;
    }

    implicitWidth: item ? item.implicitWidth : 0
    implicitHeight: item && !root.fill ? item.height : 0

    onSourceComponentChanged: rebuild()
    onActiveChanged: rebuild()
    Component.onCompleted: {
        made.completed = true;
        rebuild();
    }

    QtObject {
        id: made
        property Item item: null
        property bool completed: false
    }
}
