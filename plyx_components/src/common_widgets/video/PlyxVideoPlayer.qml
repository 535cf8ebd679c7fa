import QtQuick
import Plyx.Components

// A looping video with sound that owns its controller: made when the player is first shown (from the cached
// file when one is given, otherwise from the network address) and released with it. Until the video is
// initialised VideoLoading stands in its place, and EmptyVideo once it cannot be (no address, or one that
// fails to load).
Item {
    id: root

    property string videoUrl
    // The cached file of the video; empty when it is not cached.
    property string localFile

    readonly property VideoController controller: owned.controller
    readonly property bool showsVideo: controller !== null && controller.isInitialized
    readonly property bool failed: controller !== null && controller.hasError

    OwnedVideoController {
        id: owned
        address: root.videoUrl
        localFile: root.localFile
    }

    VideoSurface {
        objectName: "videoSurface"
        anchors.fill: parent
        visible: root.showsVideo
        controller: root.controller
    }

    VideoLoading {
        objectName: "videoLoading"
        anchors.fill: parent
        visible: !root.showsVideo && !root.failed
    }

    Loader {
        anchors.fill: parent
        active: root.failed
        sourceComponent: EmptyVideo {
            objectName: "emptyVideo"
        }
    }
}
