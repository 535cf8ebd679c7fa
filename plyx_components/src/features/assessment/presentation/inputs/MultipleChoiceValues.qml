pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Plyx.Components

// The multiple-choice input: with a video, the muted looping video in a box 250 x 235 above two columns of
// answer tiles; without one, a single column. A tap chooses the tile's value and emits it; a given
// `initialValue` only marks its tile as chosen. The chosen tile takes the activated input-button colour when
// the theme sets one (the others the deactivated one); otherwise every tile is white and the chosen one has a
// 2-wide border in the assessments colour. The chosen tile's label is in the assessments colour.
// The input is the scroller of its page (see InputScroller), the video above its rows: one row of the grid
// per row of the list, so only the rows in view are built; the chosen value is the input's.
InputScroller {
    id: root

    property string inputKey
    property assessment assessment
    property string videoUrl
    property string initialValue
    // The "value" of the chosen answer; null while none is chosen.
    property var selectedValue: null

    signal answered(string value)

    readonly property bool hasVideo: videoUrl.length > 0
    readonly property int columns: AssessmentInputRules.choiceColumns(hasVideo)
    readonly property bool themedTiles: Theme.isSet(Theme.assessmentInputButtonActivated)
    // The grid has 8 of space around it and 8 between its columns; its rows are 80 high and 16 apart.
    readonly property real tileWidth: (rowWidth - 16 - (columns - 1) * 8) / columns

    function choose(value: string): void {
        root.selectedValue = value;
        root.answered(value);
    }

    Component.onCompleted: {
        if (initialValue.length > 0)
            selectedValue = initialValue;
    }

    model: AnswerChoices {
        assessment: root.assessment
        columns: root.columns
    }

    topPart: root.hasVideo ? video : null

    Component {
        id: video

        Item {
            objectName: "choiceVideoSlot"
            implicitHeight: 235 + 36

            CachedVideoPlayerWidget {
                objectName: "choiceVideo"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 250
                height: 235
                videoUrl: root.videoUrl
            }
        }
    }

    // One row of the grid: its tiles 8 in from its left and top, 80 high, and 16 to the next row.
    delegate: Item {
        id: gridRow
        required property var choices

        width: root.rowWidth
        height: 96

        Row {
            x: 8
            y: 8
            spacing: 8

            Repeater {
                model: gridRow.choices

                delegate: Button {
                    id: tile
                    required property var modelData
                    readonly property bool selected: root.selectedValue !== null && modelData.value === root.selectedValue

                    objectName: "choice" + modelData.index
                    width: root.tileWidth
                    height: 80
                    padding: 8
                    hoverEnabled: false
                    text: modelData.description
                    onClicked: root.choose(tile.modelData.value)

                    contentItem: Text {
                        textFormat: Text.PlainText
                        text: tile.text
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font: Theme.bodyLarge.font
                        color: tile.selected ? Theme.assessments : Theme.plyxBlack
                    }

                    background: ShadowBox {
                        objectName: "tileBackground"
                        radius: Theme.kSmallBorderRadiusCircular
                        color: !root.themedTiles ? "#FFFFFF" : tile.selected ? Theme.assessmentInputButtonActivated : Theme.assessmentInputButtonDeactivated
                        shadowColor: "#3D000000"
                        shadowOffsetY: 1
                        shadowBlur: 3
                        shadowEnabled: !Theme.hideDropShadow

                        Rectangle {
                            objectName: "tileBorder"
                            anchors.fill: parent
                            radius: parent.radius
                            color: "transparent"
                            visible: !root.themedTiles && tile.selected
                            border.width: 2
                            border.color: Theme.assessments
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: parent.radius
                            color: "#000000"
                            opacity: tile.down ? 0.08 : 0
                        }
                    }
                }
            }
        }
    }
}
