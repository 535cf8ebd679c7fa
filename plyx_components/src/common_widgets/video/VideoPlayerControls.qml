import QtQuick
import Plyx.Components

// The players' transport card: previous, play-or-pause and next.
// A tap on previous emits `restart()`. With `hasPrevious`, a double tap on it emits `previous()` instead
// (and a single tap waits for the double-tap interval); without it the previous button has no double tap.
// The middle button shows pause while `isRunning`, play otherwise, and emits `playPause()`; next emits `next()`.
Item {
    id: root

    property bool isRunning: false
    property bool hasPrevious: false

    signal restart
    signal previous
    signal playPause
    signal next

    width: parent ? parent.width : implicitWidth
    implicitWidth: 375
    implicitHeight: card.height + 32

    ShadowBox {
        id: card
        objectName: "controlsCard"
        y: 16
        width: root.width
        height: 125
        radius: Theme.kMediumBorderRadiusCircular
        color: Theme.plyxBeige
        shadowColor: Theme.cardShadowColor
        shadowOffsetX: 2
        shadowOffsetY: 3
        shadowBlur: 6

        // Spaced evenly: the same room before, between and after the three buttons.
        readonly property real gap: Math.max(0, (width - previousButton.width - middleButton.width - nextButton.width) / 4)

        RoundedButton {
            id: previousButton
            objectName: "previousButton"
            x: card.gap
            anchors.verticalCenter: parent.verticalCenter
            asset: "assets/previous_icon.svg"
            size: 48
            padding: 12
            color: Theme.iconsColor
            hideDropShadow: Theme.hideDropShadow
            doubleTapEnabled: root.hasPrevious
            onTapped: root.restart()
            onDoubleTapped: root.previous()
        }

        RoundedButton {
            id: middleButton
            objectName: "playPauseButton"
            x: 2 * card.gap + previousButton.width
            anchors.verticalCenter: parent.verticalCenter
            asset: root.isRunning ? "assets/pause_icon.svg" : "assets/play_icon.svg"
            size: 96
            padding: 28
            color: Theme.iconsColor
            hideDropShadow: Theme.hideDropShadow
            onTapped: root.playPause()
        }

        RoundedButton {
            id: nextButton
            objectName: "nextButton"
            x: 3 * card.gap + previousButton.width + middleButton.width
            anchors.verticalCenter: parent.verticalCenter
            asset: "assets/next_icon.svg"
            size: 48
            padding: 12
            color: Theme.iconsColor
            hideDropShadow: Theme.hideDropShadow
            onTapped: root.next()
        }
    }
}
