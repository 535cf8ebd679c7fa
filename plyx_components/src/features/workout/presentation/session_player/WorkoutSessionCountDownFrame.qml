pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The frame of the player's phase and coming-up screens: the session background above the "Powered by"
// footer, and a column from the top: 60 of space, the row of the back button, the screen's label over its
// count-down and the next button, then the screen's own part (the frame's children). `sidePadding` is the
// space on both sides of the column.
Item {
    id: root

    property string label
    // The remaining whole seconds of the screen's count-down.
    property int seconds
    property real sidePadding: 0
    default property alias content: ownPart.data
    readonly property color backgroundColor: Theme.colorOr(Theme.sessionWorkoutBackground, Theme.plyxBeige)

    signal backTapped
    signal nextTapped

    Rectangle {
        objectName: "sessionScreenBackground"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: footer.top
        color: root.backgroundColor
    }

    Flickable {
        id: scroller
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: footer.top
        contentHeight: column.height
        interactive: contentHeight > height
        clip: true

        Column {
            id: column
            x: root.sidePadding
            width: scroller.width - 2 * root.sidePadding
            spacing: 0

            Item {
                width: 1
                height: 60
            }

            Row {
                objectName: "sessionScreenTopRow"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 0

                RoundedButton {
                    objectName: "sessionBackButton"
                    anchors.verticalCenter: parent.verticalCenter
                    asset: "assets/icon_arrow_back.svg"
                    color: Theme.iconsColor
                    hideDropShadow: Theme.hideDropShadow
                    onTapped: root.backTapped()
                }
                Item {
                    width: 40
                    height: 1
                }
                Column {
                    width: 110
                    anchors.verticalCenter: parent.verticalCenter

                    Text {
                        objectName: "sessionScreenLabel"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        text: root.label.toUpperCase()
                        font: Theme.bodyMedium.font
                        color: Theme.bodyMedium.color
                    }
                    ShadowText {
                        objectName: "sessionCountDown"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: TextHelpers.toMinutesFormat(root.seconds)
                        font: Theme.displayMedium.font
                        color: Theme.colorOr(Theme.sessionWorkoutCountdown, Theme.session)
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
                    objectName: "sessionNextButton"
                    anchors.verticalCenter: parent.verticalCenter
                    asset: "assets/icon_arrow_next.svg"
                    color: Theme.iconsColor
                    hideDropShadow: Theme.hideDropShadow
                    onTapped: root.nextTapped()
                }
            }

            Column {
                id: ownPart
                width: parent.width
                spacing: 0
            }
        }
    }

    PoweredByBottom {
        id: footer
        objectName: "sessionScreenFooter"
        anchors.bottom: parent.bottom
        width: parent.width
        backgroundColor: root.backgroundColor
    }
}
