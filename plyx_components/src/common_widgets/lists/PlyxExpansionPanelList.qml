pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// Panels of which at most one is open, each its own rounded card, with one gap of 8 between neighbours.
// Opening and closing are reported only through `panelChanged(panelIndex, isExpanded)`: opening B while A is
// open reports (A, false), then (B, true).
// `panels`: PlyxExpansionPanelRadio objects, or plain objects with the same fields, in order.
Column {
    id: root

    property var panels: []
    property color collapsedIconColor: Theme.plyxBlack
    property color expandedIconColor: Theme.successState

    // The value of the open panel, or null; kept across rebuilds with new panel objects.
    property var openPanelValue: null

    signal panelChanged(int panelIndex, bool isExpanded)

    readonly property int animationDuration: 200
    readonly property real gap: 8
    // The fast-out-slow-in curve.
    readonly property var fastOutSlowIn: [0.4, 0.0, 0.2, 1.0, 1.0, 1.0]

    function panelCount(): int {
        return panels ? panels.length : 0;
    }

    function isOpen(index: int): bool {
        return openPanelValue !== null && index >= 0 && index < panelCount() && !!panels[index] && panels[index].panelValue === openPanelValue;
    }

    // A press on panel `index`, which was open or not.
    function press(index: int, wasOpen: bool): void {
        const values = [];
        for (let i = 0; i < panelCount(); ++i)
            values.push(panels[i].panelValue);
        const outcome = PanelListRules.press(values, openPanelValue, index, wasOpen);
        for (let i = 0; i < outcome.closing.length; ++i)
            root.panelChanged(outcome.closing[i], false);
        root.openPanelValue = outcome.openValue;
        root.panelChanged(outcome.pressedIndex, outcome.pressedExpanded);
    }

    width: parent ? parent.width : implicitWidth

    Repeater {
        model: root.panelCount()

        delegate: Column {
            id: slice
            required property int index
            // Null once the panel object has gone, while the list is being torn down.
            readonly property var panel: root.panels[index]
            readonly property bool hasPanel: slice.panel !== null && slice.panel !== undefined
            readonly property bool open: root.isOpen(index)

            objectName: "panel" + index
            width: root.width

            Item {
                objectName: "gapBefore"
                width: parent.width
                height: PanelListRules.gapBefore(slice.index, root.isOpen(slice.index - 1)) ? root.gap : 0
                Behavior on height  {
                    NumberAnimation {
                        duration: root.animationDuration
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
                    color: slice.hasPanel ? slice.panel.cardColor : "transparent"
                    shadowColor: "#3D000000"
                    shadowOffsetY: slice.hasPanel ? slice.panel.cardElevation : 0
                    shadowBlur: slice.hasPanel ? 2 * slice.panel.cardElevation : 0
                    shadowEnabled: slice.hasPanel && slice.panel.cardElevation > 0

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
                            sourceComponent: slice.hasPanel ? slice.panel.buildHeader : null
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
                            Accessible.name: !slice.hasPanel || slice.panel.headerTappable ? "" : (slice.open ? "Collapse" : "Expand")

                            PlyxExpandIcon {
                                id: expandIcon
                                isExpanded: slice.open
                                collapsedColor: root.collapsedIconColor
                                expandedColor: root.expandedIconColor
                            }
                        }

                        TapHandler {
                            id: headerTap
                            enabled: slice.hasPanel && slice.panel.headerTappable
                            gesturePolicy: TapHandler.ReleaseWithinBounds
                            onTapped: root.press(slice.index, slice.open)
                        }
                    }

                    // A cross-fade between nothing and the content: the height follows over 200 ms while
                    // the outgoing side fades over the first 60 % and the incoming one over the last 60 %. A
                    // closing panel keeps its content until it has folded away.
                    Item {
                        id: contentArea
                        objectName: "contentArea"
                        anchors.top: header.bottom
                        width: parent.width
                        height: slice.open && contentLoader.item ? contentLoader.item.height : 0
                        clip: true
                        Behavior on height  {
                            NumberAnimation {
                                duration: root.animationDuration
                                easing.type: Easing.Bezier
                                easing.bezierCurve: root.fastOutSlowIn
                            }
                        }

                        ComponentSlot {
                            id: contentLoader
                            objectName: "content"
                            width: parent.width
                            active: slice.open || contentArea.height > 0
                            sourceComponent: slice.hasPanel ? slice.panel.content : null
                            // Set by the fades; a panel made open shows its content at once.
                            opacity: 0
                            Component.onCompleted: opacity = slice.open ? 1 : 0
                        }
                    }

                    SequentialAnimation {
                        id: fadeIn
                        PauseAnimation {
                            duration: 0.4 * root.animationDuration
                        }
                        NumberAnimation {
                            target: contentLoader
                            property: "opacity"
                            from: 0
                            to: 1
                            duration: 0.6 * root.animationDuration
                            easing.type: Easing.Bezier
                            easing.bezierCurve: root.fastOutSlowIn
                        }
                    }
                    NumberAnimation {
                        id: fadeOut
                        target: contentLoader
                        property: "opacity"
                        to: 0
                        duration: 0.6 * root.animationDuration
                        easing.type: Easing.Bezier
                        easing.bezierCurve: root.fastOutSlowIn
                    }
                    Connections {
                        target: slice
                        function onOpenChanged(): void {
                            fadeIn.stop();
                            fadeOut.stop();
                            if (slice.open) {
                                contentLoader.opacity = 0;
                                fadeIn.start();
                            } else {
                                fadeOut.start();
                            }
                        }
                    }
                }
            }

            Item {
                objectName: "gapAfter"
                width: parent.width
                height: PanelListRules.gapAfter(slice.index, root.panelCount(), slice.open) ? root.gap : 0
                Behavior on height  {
                    NumberAnimation {
                        duration: root.animationDuration
                        easing.type: Easing.OutCubic
                    }
                }
            }
        }
    }
}
