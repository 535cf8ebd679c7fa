import QtQuick
import Plyx.Components

// A muted looping video in a box 375 high as wide as its parent. Every widget of one address plays the same
// controller (videoPlayerNotifierProvider), released once the last of them is gone.
Item {
    id: root

    property string videoUrl

    readonly property VideoController controller: holder.controller
    // "loading", "error", or "video" once there is a controller (initialised or not).
    readonly property string status: holder.isLoading ? "loading" : holder.hasError ? "error" : "video"

    width: parent ? parent.width : implicitWidth
    implicitHeight: 375

    VideoPlayerModel {
        id: holder
        address: root.videoUrl
    }

    LoadingFadingCircle {
        objectName: "videoSpinner"
        anchors.centerIn: parent
        visible: root.status === "loading" || (root.status === "video" && (!root.controller || !root.controller.isInitialized))
    }

    Loader {
        anchors.fill: parent
        active: root.status === "error"
        sourceComponent: EmptyVideo {
            objectName: "emptyVideo"
        }
    }

    VideoSurface {
        objectName: "videoSurface"
        anchors.fill: parent
        visible: root.status === "video" && root.controller !== null && root.controller.isInitialized
        controller: root.controller
    }
}
