import QtQuick
import Plyx.Components

// A looping video with sound for dialogs and sheets: plays the cached file when there is one, otherwise
// streams the address while the file cache downloads it for the next time.
Item {
    id: root

    property string videoUrl

    readonly property string status: file.isLoading ? "loading" : file.hasError ? "error" : "data"
    readonly property Item player: content.item && content.item.objectName === "plyxVideoPlayer" ? content.item : null

    CachedFileModel {
        id: file
        address: root.videoUrl
    }

    Loader {
        id: content
        anchors.fill: parent
        sourceComponent: root.status === "loading" ? loadingView : root.status === "error" ? errorView : playerView
    }

    Component {
        id: loadingView
        VideoLoading {
            objectName: "videoLoading"
        }
    }

    Component {
        id: errorView
        Item {
            objectName: "videoError"
            Text {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width)
                wrapMode: Text.Wrap
                text: "Oops, something unexpected happened"
                font: Theme.bodyMedium.font
                color: Theme.bodyMedium.color
            }
        }
    }

    Component {
        id: playerView
        PlyxVideoPlayer {
            objectName: "plyxVideoPlayer"
            videoUrl: root.videoUrl
            localFile: file.localFile
        }
    }
}
