import QtQuick
import Plyx.Components

// A looping video with sound for dialogs and sheets: plays the cached file when there is one, otherwise
// streams the address while the file cache downloads it for the next time. While the cache is looked up it
// shows VideoLoading, and a text when the look-up fails. A new address plays the new video.
Item {
    id: root

    property string videoUrl

    // The cache look-up's state, as its view model gives it.
    readonly property bool loading: file.loading
    readonly property bool error: file.error
    readonly property PlyxVideoPlayer player: content.item as PlyxVideoPlayer

    CachedFileModel {
        id: file
        address: root.videoUrl
    }

    Loader {
        id: content
        anchors.fill: parent
        sourceComponent: file.loading ? loadingView : file.error ? errorView : playerView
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
                textFormat: Text.PlainText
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
