import QtQuick
import Plyx.Components

// A summary row of a finished session: a card in sessionsItemsBackground with, 24 inside its edges, the
// icon, the title and the value, and the check badge, sharing the width 1 : 4 : 1 (the middle part shared
// 3 : 2 between title and value, each wrapping within its share). 8 of space follow the card.
Item {
    id: root

    property string asset
    property string title
    property string value

    readonly property real innerWidth: Math.max(0, width - 48)
    readonly property real share: innerWidth / 6

    implicitWidth: 300
    implicitHeight: card.height + 8

    ShadowBox {
        id: card
        objectName: "cardListTileCard"
        width: root.width
        height: row.height + 48
        color: Theme.colorOr(Theme.sessionsItemsBackground, "#FFFFFF")
        radius: Theme.kMediumBorderRadiusCircular
        shadowOffsetX: 2
        shadowOffsetY: 3
        shadowBlur: 6

        Item {
            id: row
            x: 24
            y: 24
            width: root.innerWidth
            height: Math.max(icon.height, title.height, value.height, badge.height)

            SvgIcon {
                id: icon
                objectName: "cardListTileIcon"
                x: (root.share - width) / 2
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                asset: root.asset
                color: Theme.iconsColor
            }
            Text {
                id: title
                objectName: "cardListTileTitle"
                x: root.share
                anchors.verticalCenter: parent.verticalCenter
                width: root.share * 4 * 3 / 5
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: root.title
                font: Theme.titleLarge.font
                color: Theme.plyxNavy
            }
            Text {
                id: value
                objectName: "cardListTileValue"
                x: title.x + title.width
                anchors.verticalCenter: parent.verticalCenter
                width: root.share * 4 * 2 / 5
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                textFormat: Text.PlainText
                text: root.value
                font: Theme.bodyMedium.font
                color: Theme.bodyMedium.color
            }
            IconStatus {
                id: badge
                objectName: "cardListTileBadge"
                x: root.share * 5 + (root.share - width) / 2
                anchors.verticalCenter: parent.verticalCenter
                size: 25
            }
        }
    }
}
