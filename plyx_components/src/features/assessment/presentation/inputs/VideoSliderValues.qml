pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The video-slider input: the video held paused on its first frame at its own aspect ratio, and under it a
// slider from 0 to the video's length in whole seconds. Letting go of the handle emits the whole seconds as
// text and seeks the video there; nothing is emitted before the first move. Until the video is initialised,
// and for good when it cannot be, the input shows nothing. The video goes with the input.
// The input is the scroller of its page (see SliderScroller), with the video and the slider as its top part.
SliderScroller {
    id: root

    property string inputKey
    property string videoUrl

    signal answered(string value)

    // The video's model: its controller, the slider's maximum and position.
    readonly property VideoSliderModel video: VideoSliderModel {
        address: root.videoUrl
    }

    topPart: Item {
        objectName: "videoBody"
        height: root.video.controller ? column.height : 0

        Column {
            id: column
            width: parent.width
            visible: root.video.controller !== null

            VideoSurface {
                objectName: "sliderVideo"
                width: parent.width
                height: aspectRatio > 0 ? width / aspectRatio : 0
                controller: root.video.controller
            }
            Item {
                width: 1
                height: 30
            }
            CustomSlider {
                objectName: "videoSlider"
                width: parent.width
                values: [root.video.value]
                min: 0
                max: root.video.maximum
                onDragCompleted: (handlerIndex, lowerValue) => {
                    const answer = root.video.moveTo(lowerValue);
                    if (answer.length > 0)
                        root.answered(answer);
                }
            }
        }
    }
}
