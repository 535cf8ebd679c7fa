import QtQuick
import QtMultimedia
import Plyx.Components

// The frames of a VideoController, as large as fits at the video's aspect ratio, centred. Any number of
// surfaces may show one controller. Where the scene graph runs no shaders (Effects.shaders), Qt's VideoOutput
// draws nothing, and the frames are painted on the CPU instead (VideoFrameView).
Item {
    id: root

    property VideoController controller: null
    readonly property real aspectRatio: controller ? controller.aspectRatio : 1

    property VideoController attachedController: null
    // The sink that receives the frames: the video output's, or the CPU view's.
    readonly property var sink: Effects.shaders ? output.videoSink : frames.videoSink

    function attach(): void {
        if (attachedController === controller)
            return;
        if (attachedController)
            attachedController.removeVideoSink(root.sink);
        attachedController = controller;
        if (controller)
            controller.addVideoSink(root.sink);
    }

    onControllerChanged: attach()
    Component.onCompleted: attach()
    Component.onDestruction: {
        if (attachedController)
            attachedController.removeVideoSink(root.sink);
    }

    VideoOutput {
        id: output
        objectName: "videoOutput"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height * root.aspectRatio)
        height: root.aspectRatio > 0 ? width / root.aspectRatio : 0
        fillMode: VideoOutput.Stretch
    }

    VideoFrameView {
        id: frames
        objectName: "videoFrames"
        anchors.fill: output
        visible: !Effects.shaders
    }
}
