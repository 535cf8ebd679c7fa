pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The loaded session builder: the title, one expandable tile per question and "BUILD SESSION". Every tile
// reads its question from the view model by position, so a tap on an answer updates the title row, the
// badge, the answer buttons and the tiles below it in place; a tile stays open while its answers change,
// since its open state is the list's. A new `listKeyCounter` makes the list anew with every tile closed.
PlyxScaffold {
    id: root

    required property SessionBuilderViewModel viewModel
    // False once the page leaves: nothing acts from a leaving page.
    property bool acting: true
    // Keys the tile list; starts at 0 whenever the questions are shown anew.
    property int listKeyCounter: 0

    readonly property var questions: root.viewModel.questions

    // The four steps of "BUILD SESSION", in this order: close every tile, forget the selected workout and
    // restart the loading step, then open the loading page.
    function buildSession() {
        if (!root.acting || !root.viewModel.valid)
            return;
        root.listKeyCounter += 1;
        root.viewModel.prepareSessionLoading();
        ModuleNavigation.push("quorix-session-loading", {});
    }

    function question(index: int): var {
        return index >= 0 && index < root.questions.length ? root.questions[index] : null;
    }

    // The size of one answer button of a question of `type`.
    function answerSize(type: string): size {
        if (type === "Equipment")
            return Qt.size(140, 40);
        if (type === "Body Area")
            return Qt.size(350, 53);
        if (type === "Focus")
            return Qt.size(93, 166);
        return Qt.size(75, 75);
    }

    headerColor: Theme.sessionLight
    backgroundColor: Theme.colorOr(Theme.sessionsBackground, "#FFFFFF")
    headerHeight: 200
    bodyTopPadding: 72
    header: Item {
        width: parent.width
        height: back.y + back.height
        CustomBackButton {
            id: back
            y: 8
        }
    }
    floatingButton: FilledButton {
        objectName: "buildSessionButton"
        text: "BUILD SESSION"
        backgroundColor: Theme.session
        enabled: root.viewModel.valid
        onClicked: root.buildSession()
    }

    Flickable {
        id: scroller
        objectName: "sessionBuilderScroller"
        // Cut off at the top of the body, as a scrolling list is: what scrolls up ends there instead of
        // running over the header.
        clip: true
        anchors.fill: parent
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: column.height

        Column {
            id: column
            width: scroller.width

            ShadowText {
                objectName: "sessionBuilderTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Session Builder"
                font: Theme.headlineLarge.font
                color: Theme.session
                shadowColor: Theme.cardShadowColor
                shadowOffsetX: 0
                shadowOffsetY: 1
                shadowBlur: 2
            }

            // One list per counter value: a new value drops the list and every tile's open state with it.
            Repeater {
                model: [root.listKeyCounter]

                ExpandedTileList {
                    id: list
                    required property int modelData
                    objectName: "list-questions-" + modelData
                    width: column.width
                    height: implicitHeight
                    interactive: false
                    maxOpened: 1
                    itemCount: root.questions.length
                    itemBuilder: questionTile
                }
            }

            // Room for the floating button below the last tile.
            Item {
                width: 1
                height: Theme.buttonHeight + 32
            }
        }
    }

    Component {
        id: questionTile

        ExpandedTile {
            id: tile

            readonly property var question: root.question(tile.index)
            readonly property string answersSelected: tile.question ? tile.question.answersSelected : ""

            objectName: tile.question ? "question-" + tile.question.id : ""
            tileEnabled: tile.index === 0 || (root.question(tile.index - 1) !== null && root.question(tile.index - 1).answersSelected.length > 0)

            title: Component {
                Item {
                    implicitHeight: Math.max(icon.height, typeText.implicitHeight, chosenText.implicitHeight)

                    SvgIcon {
                        id: icon
                        anchors.verticalCenter: parent.verticalCenter
                        width: 26
                        height: 26
                        asset: tile.question ? tile.question.icon : ""
                        color: Theme.iconsColor
                    }
                    Text {
                        id: typeText
                        objectName: "questionType"
                        x: icon.width + 16
                        anchors.verticalCenter: parent.verticalCenter
                        width: (parent.width - icon.width) * 3 / 5 - 16
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        text: tile.question ? tile.question.type : ""
                        font: Theme.titleLarge.font
                        color: Theme.plyxNavy
                    }
                    Text {
                        id: chosenText
                        objectName: "answersSelected"
                        x: icon.width + (parent.width - icon.width) * 3 / 5
                        anchors.verticalCenter: parent.verticalCenter
                        width: (parent.width - icon.width) * 2 / 5
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        text: tile.answersSelected
                        font: Theme.bodyMedium.font
                        color: Theme.bodyMedium.color
                    }
                }
            }

            trailing: Component {
                Item {
                    implicitWidth: tile.answersSelected.length > 0 ? 25 : 0
                    height: implicitWidth

                    IconStatus {
                        objectName: "answeredBadge"
                        visible: tile.answersSelected.length > 0
                        size: 25
                    }
                }
            }

            content: Component {
                Column {
                    id: body
                    width: parent ? parent.width : 0

                    Rectangle {
                        width: body.width
                        height: 0.5
                        color: Theme.plyxBlack
                    }
                    Item {
                        width: 1
                        height: 24
                    }
                    Text {
                        width: body.width
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        text: tile.question ? tile.question.question : ""
                        font: Theme.bodyMedium.font
                        color: Theme.bodyMedium.color
                    }
                    Item {
                        width: 1
                        height: 24
                    }
                    Flow {
                        objectName: "answerButtons"
                        width: body.width
                        spacing: 8

                        // The count alone drives the repeater: a tap changes the answers, not their number,
                        // so the buttons stay and follow their answer by position.
                        Repeater {
                            model: tile.question ? tile.question.answers.length : 0

                            CustomRectableButton {
                                id: button
                                required property int index
                                readonly property var answer: tile.question && button.index < tile.question.answers.length ? tile.question.answers[button.index] : null

                                objectName: button.answer ? "answer-" + tile.question.id + "-" + button.answer.id : ""
                                size: root.answerSize(tile.question ? tile.question.type : "")
                                maxWidth: body.width
                                text: button.answer ? button.answer.description : ""
                                isSelected: button.answer ? button.answer.selected : false
                                onTapped: {
                                    if (root.acting)
                                        root.viewModel.toggleAnswer(tile.index, button.index);
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
