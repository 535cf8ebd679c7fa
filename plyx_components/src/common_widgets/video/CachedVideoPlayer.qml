pragma ComponentBehavior: Bound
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
    // The player, made once the look-up has a result and gone while there is none.
    readonly property PlyxVideoPlayer player: shown.player

    QtObject {
        id: shown
        property PlyxVideoPlayer player: null
    }

    CachedFileModel {
        id: file
        address: root.videoUrl
    }

    VideoLoading {
        objectName: "lookupLoading"
        anchors.fill: parent
        visible: file.loading
    }

    Item {
        objectName: "videoError"
        anchors.fill: parent
        visible: file.error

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

    // At most one player: the model is 1 only while there is a result to play.
    Repeater {
        model: file.loading || file.error ? 0 : 1
        onItemAdded: (index, item) => shown.player = item as PlyxVideoPlayer
        onItemRemoved: shown.player = null

        PlyxVideoPlayer {
            objectName: "plyxVideoPlayer"
            width: root.width
            height: root.height
            videoUrl: root.videoUrl
            localFile: file.localFile
        }
    }
}
