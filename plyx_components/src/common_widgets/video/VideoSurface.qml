import QtQuick
import QtMultimedia
import Plyx.Components

// The frames of a VideoController, as large as fits at the video's aspect ratio, centred. Any number of
// surfaces may show one controller.
Item {
    id: root

    property VideoController controller: null
    readonly property real aspectRatio: controller ? controller.aspectRatio : 1

    property VideoController attachedController: null

    function attach(): void {
        if (attachedController === controller)
            return;
        if (attachedController)
            attachedController.removeVideoSink(output.videoSink);
        attachedController = controller;
        if (controller)
            controller.addVideoSink(output.videoSink);
    }

    onControllerChanged: attach()
    Component.onCompleted: attach()
    Component.onDestruction: {
        if (attachedController)
            attachedController.removeVideoSink(output.videoSink);
    }

    VideoOutput {
        id: output
        objectName: "videoOutput"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height * root.aspectRatio)
        height: root.aspectRatio > 0 ? width / root.aspectRatio : 0
        fillMode: VideoOutput.Stretch
    }
}
