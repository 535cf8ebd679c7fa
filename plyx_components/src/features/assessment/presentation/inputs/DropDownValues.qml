pragma ComponentBehavior: Bound
import QtQuick
import QtQml.Models
import Plyx.Components

// The drop-down input: one panel per answer value, at most one open. Opening a panel chooses its value and
// emits it; a panel closing (the list reports the open one closing before it opens the next) changes nothing.
// The chosen panel's header does not take taps, so it stays open until another panel is opened. Its card
// takes the activated drop-down colour when the theme sets one (the others the deactivated one), otherwise
// every card is beige.
Item {
    id: root

    property string inputKey
    property assessment assessment
    // The "value" of the chosen answer; null while none is chosen.
    property var selectedValue: null

    signal answered(string value)

    readonly property var choices: AssessmentInputRules.choices(assessment)
    readonly property bool themedCards: Theme.isSet(Theme.assessmentInputDropdownActivated)
    // The panel objects, in the values' order.
    property var panels: []

    function placePanel(index: int, panel: QtObject): void {
        const panels = root.panels.slice();
        if (panel)
            panels.splice(index, 0, panel);
        else
            panels.splice(index, 1);
        root.panels = panels;
    }

    width: parent ? parent.width : implicitWidth
    implicitWidth: 327
    implicitHeight: list.height

    Instantiator {
        id: maker
        model: root.choices
        onObjectAdded: (index, object) => root.placePanel(index, object)
        onObjectRemoved: index => root.placePanel(index, null)

        delegate: PlyxExpansionPanelRadio {
            id: panel
            required property var modelData
            readonly property bool selected: root.selectedValue !== null && modelData.value === root.selectedValue

            panelValue: modelData.id
            headerTappable: !selected
            cardColor: !root.themedCards ? Theme.plyxBeige : selected ? Theme.assessmentInputDropdownActivated : Theme.assessmentInputDropdownDeactivated
            cardElevation: Theme.hideDropShadow ? 0 : 3

            buildHeader: Component {
                Item {
                    implicitHeight: description.height + 48

                    Text {
                        id: description
                        objectName: "choiceDescription"
                        x: 16
                        y: 24
                        width: parent.width - 32
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: panel.modelData.description
                        font: Theme.bodyMedium.font
                        color: Theme.bodyMedium.color
                    }
                }
            }

            // The value's picture in a white box as wide as the panel, its bottom corners rounded.
            content: Component {
                Item {
                    objectName: "choicePicture"
                    height: 160

                    Rectangle {
                        anchors.fill: parent
                        radius: Theme.kSmallBorderRadiusCircular
                        color: "#FFFFFF"
                    }
                    Rectangle {
                        width: parent.width
                        height: Theme.kSmallBorderRadiusCircular
                        color: "#FFFFFF"
                    }
                    CachedImage {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 55
                        height: 160
                        imageUrl: panel.modelData.image
                    }
                }
            }
        }
    }

    PlyxExpansionPanelList {
        id: list
        objectName: "dropDownPanels"
        width: root.width
        panels: root.panels
        collapsedIconColor: Theme.assessments
        expandedIconColor: Theme.successState
        onPanelChanged: (panelIndex, isExpanded) => {
            if (!isExpanded)
                return;
            const answer = AssessmentInputRules.answerAt(root.assessment, panelIndex);
            if (answer === null)
                return;
            root.selectedValue = answer;
            root.answered(answer);
        }
    }
}
