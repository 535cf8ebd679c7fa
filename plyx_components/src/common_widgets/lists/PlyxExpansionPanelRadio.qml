pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// One panel of a PlyxExpansionPanelList, as the list's delegate: the gap above it, its card (the header with
// the state icon, and the content that unfolds below it) and the gap below it. Its value is its row's value
// under the list's `valueRole`; it is open exactly when that value is the list's open one, so it comes back
// open when it was scrolled away open.
// `buildHeader` is made with `isExpanded` set when its root declares that property, and follows it.
// `buildHeader` and `content` are made with their own context, so a component declared in the delegate reads
// the row's required properties through the panel's id:
//   delegate: PlyxExpansionPanelRadio {
//       id: panel
//       required property string description
//       headerTappable: true
//       buildHeader: Component { Text { text: panel.description } }
//   }
// The panel takes the list's width less its left and right margins.
Column {
    id: slice

    required property int index
    property Component buildHeader: null
    property Component content: null
    // The whole header is a tap target; otherwise nothing in the panel reacts to taps.
    property bool headerTappable: false
    property color cardColor: "#FFFFFF"
    property real cardElevation: 2

    // The list that shows the panel (a PlyxExpansionPanelList).
    readonly property var list: ListView.view
    readonly property var panelValue: slice.list ? slice.list.valueAt(slice.index) : null
    readonly property bool open: slice.list ? slice.list.isOpen(slice.index) : false

    // The same for every panel: 200 ms animations, gaps of 8, the fast-out-slow-in curve.
    readonly property int animationDuration: 200
    readonly property real gap: 8
    readonly property var fastOutSlowIn: [0.4, 0.0, 0.2, 1.0, 1.0, 1.0]
    // False while the panel is being made: a panel made open (one scrolled back into view) shows its content
    // at once and a new panel takes its gaps at once; only later changes fold and fade.
    property bool animated: false

    objectName: "panel" + index
    width: slice.list ? slice.list.width - slice.list.leftMargin - slice.list.rightMargin : implicitWidth

    Item {
        objectName: "gapBefore"
        width: parent.width
        height: slice.list && PanelListRules.gapBefore(slice.index, slice.list.isOpen(slice.index - 1)) ? slice.gap : 0
        Behavior on height  {
            enabled: slice.animated
            NumberAnimation {
                duration: slice.animationDuration
                easing.type: Easing.OutCubic
            }
        }
    }

    Item {
        id: cardSlot
        width: parent.width
        height: card.height + 8

        ShadowBox {
            id: card
            objectName: "card"
            x: 4
            y: 4
            width: parent.width - 8
            height: header.height + contentArea.height
            radius: Theme.kSmallBorderRadiusCircular
            color: slice.cardColor
            shadowColor: "#3D000000"
            shadowOffsetY: slice.cardElevation
            shadowBlur: 2 * slice.cardElevation
            shadowEnabled: slice.cardElevation > 0

            Item {
                id: header
                objectName: "header"
                width: parent.width
                height: Math.max(48, headerLoader.height, expandIcon.height)

                Rectangle {
                    anchors.fill: parent
                    radius: card.radius
                    color: "#000000"
                    opacity: headerTap.pressed ? 0.08 : 0
                }

                ComponentSlot {
                    id: headerLoader
                    objectName: "headerContent"
                    anchors.left: parent.left
                    anchors.right: expandArea.left
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: slice.buildHeader
                    onItemChanged: {
                        if (item && ("isExpanded" in item))
                            item.isExpanded = Qt.binding(() => slice.open);
                    }
                }

                Item {
                    id: expandArea
                    objectName: "expandIconArea"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: expandIcon.width
                    height: expandIcon.height
                    Accessible.role: Accessible.Button
                    Accessible.name: slice.headerTappable ? "" : (slice.open ? "Collapse" : "Expand")

                    PlyxExpandIcon {
                        id: expandIcon
                        isExpanded: slice.open
                        collapsedColor: slice.list ? slice.list.collapsedIconColor : Theme.plyxBlack
                        expandedColor: slice.list ? slice.list.expandedIconColor : Theme.successState
                    }
                }

                TapHandler {
                    id: headerTap
                    enabled: slice.headerTappable && slice.list !== null
                    gesturePolicy: TapHandler.ReleaseWithinBounds
                    onTapped: slice.list.press(slice.index, slice.open)
                }
            }

            // A cross-fade between nothing and the content: the height follows over 200 ms while the
            // outgoing side fades over the first 60 % and the incoming one over the last 60 %. A closing panel
            // keeps its content until it has folded away and faded out.
            Item {
                id: contentArea
                objectName: "contentArea"
                anchors.top: header.bottom
                width: parent.width
                height: slice.open && contentLoader.item ? contentLoader.item.height : 0
                clip: true
                Behavior on height  {
                    enabled: slice.animated
                    NumberAnimation {
                        duration: slice.animationDuration
                        easing.type: Easing.Bezier
                        easing.bezierCurve: slice.fastOutSlowIn
                    }
                }

                ComponentSlot {
                    id: contentLoader
                    objectName: "content"
                    width: parent.width
                    active: slice.open || contentArea.height > 0 || opacity > 0
                    sourceComponent: slice.content
                    // Set by the fades, or at once while the panel is being made.
                    opacity: 0
                    Component.onCompleted: opacity = slice.open ? 1 : 0
                }
            }

            SequentialAnimation {
                id: fadeIn
                PauseAnimation {
                    duration: 0.4 * slice.animationDuration
                }
                NumberAnimation {
                    target: contentLoader
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: 0.6 * slice.animationDuration
                    easing.type: Easing.Bezier
                    easing.bezierCurve: slice.fastOutSlowIn
                }
            }
            NumberAnimation {
                id: fadeOut
                target: contentLoader
                property: "opacity"
                to: 0
                duration: 0.6 * slice.animationDuration
                easing.type: Easing.Bezier
                easing.bezierCurve: slice.fastOutSlowIn
            }
            Connections {
                target: slice
                function onOpenChanged(): void {
                    fadeIn.stop();
                    fadeOut.stop();
                    if (!slice.animated) {
                        contentLoader.opacity = slice.open ? 1 : 0;
                    } else if (slice.open) {
                        contentLoader.opacity = 0;
                        fadeIn.start();
                    } else {
                        fadeOut.start();
                    }
                }
            }
        }
    }

    // Turns the animations on once the panel is made.
    Timer {
        running: true
        interval: 0
        onTriggered: slice.animated = true
    }

    Item {
        objectName: "gapAfter"
        width: parent.width
        height: slice.list && PanelListRules.gapAfter(slice.index, slice.list.count, slice.open) ? slice.gap : 0
        Behavior on height  {
            enabled: slice.animated
            NumberAnimation {
                duration: slice.animationDuration
                easing.type: Easing.OutCubic
            }
        }
    }
}
