import QtQuick
import QtQuick.Window
import QtMultimedia

// The same video looping in a bare window of the player's size, with sound, for the player bench.
Window {
    id: window

    property url source

    width: 390
    height: 844
    visible: true

    MediaPlayer {
        id: player
        source: window.source
        loops: MediaPlayer.Infinite
        videoOutput: output
        audioOutput: AudioOutput {
        }
        Component.onCompleted: player.play()
    }

    VideoOutput {
        id: output
        objectName: "bareVideo"
        anchors.fill: parent
    }
}
