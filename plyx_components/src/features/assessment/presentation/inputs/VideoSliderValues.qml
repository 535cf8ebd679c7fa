pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The video-slider input: the video held paused on its first frame at its own aspect ratio, and under it a
// slider from 0 to the video's length in whole seconds. Letting go of the handle emits the whole seconds as
// text and seeks the video there; nothing is emitted before the first move. Until the video is initialised,
// and for good when it cannot be, the input is an empty box. The video goes with the input.
Item {
    id: root

    property string inputKey
    property string videoUrl

    signal answered(string value)

    // The video's model: its controller, the slider's maximum and position.
    readonly property VideoSliderModel video: model

    width: parent ? parent.width : implicitWidth
    implicitWidth: 327
    implicitHeight: model.controller ? column.height : 0

    VideoSliderModel {
        id: model
        address: root.videoUrl
    }

    Column {
        id: column
        width: root.width
        visible: model.controller !== null

        VideoSurface {
            objectName: "sliderVideo"
            width: parent.width
            height: aspectRatio > 0 ? width / aspectRatio : 0
            controller: model.controller
        }
        Item {
            width: 1
            height: 30
        }
        CustomSlider {
            objectName: "videoSlider"
            width: parent.width
            values: [model.value]
            min: 0
            max: model.maximum
            onDragCompleted: (handlerIndex, lowerValue) => {
                const answer = model.moveTo(lowerValue);
                if (answer.length > 0)
                    root.answered(answer);
            }
        }
    }
}
