pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The discrete-slider input: positions 1 to n, one per answer value. It shows the picture and the description
// of the value at the slider's position (the first before any move) over a slider from 1 to n; letting go of
// the handle emits the value at the new position. Nothing is emitted before the first move. With no values
// there is nothing to show: no picture, no description, no slider, and nothing is emitted. On a window less
// than 670 high the picture is 375 x 235 and the description has 24 above and below it, else 430 x 280 and 60.
// The input is the scroller of its page (see SliderScroller), with all of the above as its top part.
SliderScroller {
    id: root

    property string inputKey
    property assessment assessment
    // The slider's position.
    property real sliderValue: 1
    // The values' pictures and descriptions, taken once when the input is made.
    property var pictures: []
    property var descriptions: []

    signal answered(string value)

    // How many values the slider has.
    readonly property int valueCount: pictures.length
    readonly property int shownIndex: AssessmentInputRules.discreteIndex(assessment, sliderValue)
    readonly property var layout: AssessmentInputRules.layout(Window.height)

    Component.onCompleted: {
        const choices = AssessmentInputRules.choices(assessment);
        pictures = choices.map(choice => choice.image);
        descriptions = choices.map(choice => choice.description);
    }

    topPart: Item {
        objectName: "discreteBody"
        height: root.valueCount > 0 ? column.height : 0

        Column {
            id: column
            width: parent.width
            visible: root.valueCount > 0

            CachedImage {
                objectName: "discretePicture"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(root.layout.pictureWidth, parent.width)
                height: root.layout.pictureHeight
                imageUrl: root.shownIndex >= 0 && root.shownIndex < root.valueCount ? root.pictures[root.shownIndex] : ""
            }
            Text {
                objectName: "discreteDescription"
                width: parent.width
                topPadding: root.layout.descriptionPadding
                bottomPadding: root.layout.descriptionPadding
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: root.shownIndex >= 0 && root.shownIndex < root.descriptions.length ? root.descriptions[root.shownIndex] : ""
                font: Theme.bodyLarge.font
                color: Theme.plyxBlack
            }
            ComponentSlot {
                objectName: "discreteSliderSlot"
                width: parent.width
                active: root.valueCount > 0
                sourceComponent: CustomSlider {
                    objectName: "discreteSlider"
                    values: [root.sliderValue]
                    min: 1
                    max: root.valueCount
                    onDragCompleted: (handlerIndex, lowerValue) => {
                        root.sliderValue = lowerValue;
                        const answer = AssessmentInputRules.discreteAnswer(root.assessment, lowerValue);
                        if (answer !== null)
                            root.answered(answer);
                    }
                }
            }
        }
    }
}
