pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The full-screen preview of the next prescription: a 5-second count-down, the next exercise's name and its
// looping video. The end of the count-down and the next button ask for the next prescription
// (`nextRequested`), the back button for closing (`backRequested`); only the first of them is emitted, and
// the count-down is released with it.
Item {
    id: root

    required property prescribedExercise exercise
    required property int index
    // Whether the preview has asked to go; nothing more happens after that.
    property bool finished: false

    signal backRequested
    signal nextRequested

    objectName: "prescriptionPreview"

    function finish(next: bool): void {
        if (root.finished)
            return;
        root.finished = true;
        countDown.release();
        if (next)
            root.nextRequested();
        else
            root.backRequested();
    }

    Component.onCompleted: countDown.start()
    Component.onDestruction: countDown.release()

    CountDown {
        id: countDown
        presetMs: 5000
        onEnded: root.finish(true)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.plyxBeige
    }

    Flickable {
        id: scroller
        anchors.top: parent.top
        anchors.bottom: bottomBar.top
        width: parent.width
        contentHeight: column.height
        clip: true

        Column {
            id: column
            width: scroller.width
            spacing: 0

            Item {
                width: 1
                height: 56
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 0

                RoundedButton {
                    objectName: "previewBackButton"
                    anchors.verticalCenter: parent.verticalCenter
                    asset: "assets/icon_arrow_back.svg"
                    color: Theme.iconsColor
                    hideDropShadow: Theme.hideDropShadow
                    onTapped: root.finish(false)
                }
                Item {
                    width: 40
                    height: 1
                }
                Column {
                    width: 100
                    anchors.verticalCenter: parent.verticalCenter

                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        text: "get ready".toUpperCase()
                        font: Theme.labelMedium.font
                        color: Theme.labelMedium.color
                    }
                    ShadowText {
                        objectName: "previewCountDown"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: TextHelpers.toMinutesFormat(countDown.seconds)
                        font: Theme.displayMedium.font
                        color: Theme.prescriptions
                        shadowColor: Theme.cardShadowColor
                        shadowOffsetY: 3
                        shadowBlur: 6
                    }
                }
                Item {
                    width: 40
                    height: 1
                }
                RoundedButton {
                    objectName: "previewNextButton"
                    anchors.verticalCenter: parent.verticalCenter
                    asset: "assets/icon_arrow_next.svg"
                    color: Theme.iconsColor
                    hideDropShadow: Theme.hideDropShadow
                    onTapped: root.finish(true)
                }
            }

            Item {
                width: 1
                height: 72
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: "next prescription".toUpperCase()
                font: Theme.labelSmall.font
                color: Theme.prescriptions
            }
            Item {
                width: 1
                height: 8
            }
            Text {
                objectName: "previewName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: root.exercise.name
                font: Theme.headlineMedium.font
                color: Theme.plyxNavy
            }
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 372
                height: 372

                RoundedContainer {
                    x: 36
                    y: 36
                    width: 300
                    height: 300
                    borderRadius: 20

                    // The video is clipped to the card's rounded corners.
                    Item {
                        width: 300
                        height: 300
                        layer.enabled: Effects.shaders
                        clip: !Effects.shaders
                        layer.effect: RoundedMask {
                            radius: 20
                        }

                        CachedVideoPlayer {
                            objectName: "previewVideo"
                            anchors.fill: parent
                            videoUrl: root.exercise.exerciseVideo
                        }
                    }
                }
            }
        }
    }

    PoweredByBottom {
        id: bottomBar
        anchors.bottom: parent.bottom
        width: parent.width
        backgroundColor: Theme.plyxBeige
    }
}
