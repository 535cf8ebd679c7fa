pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The drop-down input: one panel per answer value, at most one open. Opening a panel chooses its value and
// emits it; a panel closing (the list reports the open one closing before it opens the next) changes nothing.
// The chosen panel's header does not take taps, so it stays open until another panel is opened. Its card
// takes the activated drop-down colour when the theme sets one (the others the deactivated one), otherwise
// every card is beige.
// The input is the scroller of its page, like every input kind (see InputScroller): `leading` above the
// panels, 96 of room below them (InputListEnds). Only the panels in view are built; the chosen value and the
// open panel are the input's, so a chosen panel scrolled out of view comes back chosen and open.
PlyxExpansionPanelList {
    id: root

    property string inputKey
    property assessment assessment
    property Component leading: null
    // Nothing of its own above the panels.
    readonly property Component topPart: null
    // The "value" of the chosen answer; null while none is chosen.
    property var selectedValue: null

    signal answered(string value)

    readonly property bool themedCards: Theme.isSet(Theme.assessmentInputDropdownActivated)

    objectName: "inputScroller"
    clip: true
    leftMargin: 24
    rightMargin: 24
    valueRole: "choiceId"
    collapsedIconColor: Theme.assessments
    expandedIconColor: Theme.successState

    model: AnswerChoices {
        assessment: root.assessment
    }

    header: ends.header
    footer: ends.footer

    InputListEnds {
        id: ends
    }

    delegate: PlyxExpansionPanelRadio {
        id: panel
        required property string description
        required property string value
        required property string image
        readonly property bool selected: root.selectedValue !== null && panel.value === root.selectedValue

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
                    text: panel.description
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
                    imageUrl: panel.image
                }
            }
        }
    }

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
