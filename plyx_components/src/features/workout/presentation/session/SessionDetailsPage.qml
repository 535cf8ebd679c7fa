pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Plyx.Components

// The page "quorix-session-overview": the workout the loading step fetched, before it starts: body area and
// name, four information cards, the description and the blocks with their exercises, each of which shows
// its video in a dialog. "Get Started" counts a start and opens the player on top of this page; it shows
// only while there is a workout to start. While the workout loads again the page keeps the previous one.
PlyxPage {
    id: page
    routeName: "quorix-session-overview"

    // The exercise whose video the information dialog shows: {name, videoUrl}.
    property var dialogExercise: ({})

    function start(): void {
        if (!page.active || !viewModel.hasWorkout)
            return;
        if (viewModel.countStart())
            ModuleNavigation.push("workout-session-screen", {});
    }

    function showExercise(exercise: var): void {
        if (page.leaving)
            return;
        page.dialogExercise = exercise;
        PlyxDialog.show(page, exerciseDialog, undefined);
    }

    SessionDetailsViewModel {
        id: viewModel
        objectName: "sessionDetailsViewModel"
    }

    Component {
        id: exerciseDialog

        Column {
            objectName: "exerciseDialogContent"
            spacing: 0

            Text {
                objectName: "exerciseDialogName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: page.dialogExercise.name || ""
                font: Theme.titleLarge.font
                color: Theme.plyxNavy
            }
            Item {
                objectName: "exerciseDialogVideoBox"
                width: parent.width
                height: 250

                CachedVideoPlayerWidget {
                    objectName: "exerciseDialogVideo"
                    anchors.fill: parent
                    videoUrl: page.dialogExercise.videoUrl || ""
                }
            }
        }
    }

    PlyxScaffold {
        anchors.fill: parent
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
        floatingButton: Item {
            width: startButton.width
            height: startButton.height + 8
            // Over a page that shows only its frame (no workout yet, or a new user's still coming) there is
            // nothing to start.
            visible: viewModel.hasWorkout

            FilledButton {
                id: startButton
                objectName: "getStartedButton"
                text: "Get Started"
                backgroundColor: Theme.colorOr(Theme.ctaButtonActivated, Theme.session)
                onClicked: page.start()
            }
        }

        ListView {
            id: list
            objectName: "sessionDetailsScroller"
            anchors.fill: parent
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.DragAndOvershootBounds
            clip: true
            model: viewModel.lines

            delegate: Item {
                id: line

                required property string kind
                required property int blockIndex
                required property int position
                required property string name
                required property string imageUrl
                required property string videoUrl

                width: ListView.view.width
                height: {
                    switch (kind) {
                    case "blockEnd":
                        // The block's rows end with 8 each; the block has 36 below it.
                        return 36;
                    case "end":
                        return 64;
                    default:
                        return part ? part.height : 0;
                    }
                }

                // A line keeps its kind for as long as it lives, so each makes only its own part.
                readonly property Item part: introParts.count > 0 ? introParts.itemAt(0) : blockNameParts.count > 0 ? blockNameParts.itemAt(0) : exerciseParts.count > 0 ? exerciseParts.itemAt(0) : null

                Repeater {
                    id: introParts
                    model: line.kind === "intro" ? 1 : 0

                    Column {
                        width: line.width
                        Item {
                            width: 1
                            height: 16
                        }
                        ShadowText {
                            objectName: "sessionAreaOfBody"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: viewModel.areaOfBody
                            font: Theme.labelMedium.font
                            color: Theme.plyxNavy
                        }
                        Item {
                            width: 1
                            height: 8
                        }
                        ShadowText {
                            objectName: "sessionName"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.min(315, parent.width - 48)
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: viewModel.name
                            font: Theme.headlineMedium.font
                            color: Theme.plyxNavy
                        }
                        Item {
                            width: 1
                            height: 24
                        }
                        Grid {
                            id: cards
                            objectName: "sessionInfoCards"
                            x: 32
                            width: parent.width - 64
                            columns: 2
                            spacing: 12
                            verticalItemAlignment: Grid.AlignVCenter

                            readonly property real cardWidth: (width - 12) / 2

                            Repeater {
                                model: [{
                                        "name": "sessionDurationCard",
                                        "asset": "assets/clock_icon.svg",
                                        "label": viewModel.durationLabel
                                    }, {
                                        "name": "sessionExercisesCard",
                                        "asset": "assets/stat_icon.svg",
                                        "label": viewModel.exerciseCountLabel
                                    }, {
                                        "name": "sessionFocusCard",
                                        "asset": "assets/type_icon.svg",
                                        "label": viewModel.modality
                                    }, {
                                        "name": "sessionEquipmentCard",
                                        "asset": "assets/weight_icon.svg",
                                        "label": viewModel.equipmentLabel
                                    }]

                                RoundedContainer {
                                    id: card
                                    required property var modelData

                                    objectName: modelData.name
                                    width: cards.cardWidth
                                    height: cardLabel.height + 24
                                    color: Theme.colorOr(Theme.sessionPreviewInfoBoxBackground, "#FFFFFF")
                                    borderRadius: Theme.kSmallBorderRadiusCircular

                                    IconLabel {
                                        id: cardLabel
                                        objectName: card.modelData.name + "Label"
                                        x: 12
                                        y: 12
                                        width: parent.width - 24
                                        asset: card.modelData.asset
                                        label: card.modelData.label
                                        size: 24
                                        largeLabel: false
                                    }
                                }
                            }
                        }
                        Text {
                            objectName: "sessionDescription"
                            width: parent.width
                            leftPadding: 36
                            rightPadding: 36
                            topPadding: 48
                            bottomPadding: 48
                            horizontalAlignment: Text.AlignLeft
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: viewModel.description
                            font: Theme.bodyMedium.font
                            color: Theme.plyxGrey
                        }
                    }
                }

                Repeater {
                    id: blockNameParts
                    model: line.kind === "block" ? 1 : 0

                    Item {
                        width: line.width
                        objectName: "sessionBlock" + line.blockIndex
                        height: blockNameText.height

                        Text {
                            id: blockNameText
                            objectName: "sessionBlockName" + line.blockIndex
                            width: parent.width
                            leftPadding: 24
                            bottomPadding: 16
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: line.name
                            font: Theme.labelMedium.font
                            color: Theme.plyxNavy
                        }
                    }
                }

                Repeater {
                    id: exerciseParts
                    model: line.kind === "exercise" ? 1 : 0

                    Item {
                        width: line.width
                        height: item.height + 8

                        ListItemExercise {
                            id: item
                            objectName: "sessionExercise" + line.blockIndex + "_" + line.position
                            x: 16
                            width: parent.width - 32
                            title: line.name
                            imageUrl: line.imageUrl
                            onInfoTapped: page.showExercise({
                                    "name": line.name,
                                    "videoUrl": line.videoUrl
                                })
                        }
                    }
                }
            }
        }
    }
}
