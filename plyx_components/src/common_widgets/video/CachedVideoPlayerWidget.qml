import QtQuick
import Plyx.Components

// A muted looping video in a box 375 high as wide as its parent. Every widget of one address plays the same
// controller (videoPlayerNotifierProvider), released once the last of them is gone. While the controller is
// made and initialised a spinner shows, and EmptyVideo when it cannot be.
Item {
    id: root

    property string videoUrl

    // The holder's state, as its view model gives it; the controller is there once neither holds.
    readonly property bool loading: holder.loading
    readonly property bool error: holder.error
    readonly property VideoController controller: holder.controller
    readonly property bool showsVideo: !holder.loading && !holder.error && controller !== null && controller.isInitialized

    width: parent ? parent.width : implicitWidth
    implicitHeight: 375

    VideoPlayerModel {
        id: holder
        address: root.videoUrl
    }

    LoadingFadingCircle {
        objectName: "videoSpinner"
        anchors.centerIn: parent
        visible: !holder.error && !root.showsVideo
    }

    Loader {
        anchors.fill: parent
        active: holder.error
        sourceComponent: EmptyVideo {
            objectName: "emptyVideo"
        }
    }

    VideoSurface {
        objectName: "videoSurface"
        anchors.fill: parent
        visible: root.showsVideo
        controller: root.controller
    }
}
