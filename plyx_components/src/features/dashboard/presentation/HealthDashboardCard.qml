import QtQuick
import Plyx.Components

// One card of the movement health dashboard: a white rounded card holding a list row, 24 inside its edges,
// painted dashboardItemsBackground when the theme has it. The row leads with the feature's icon in a white
// circle; the title and, under it, the text at most two lines long follow. The icon keeps its own colours
// unless the theme sets dashboardIconsColor. A tap anywhere on the card emits `tapped()`.
RoundedContainer {
    id: root

    required property string asset
    required property string title
    required property string text

    // The row's height inside its padding: that of a two-line list row, or the texts with 4 above and below.
    readonly property real rowHeight: Math.max(72, texts.height + 8)

    tappable: true
    implicitWidth: 300
    implicitHeight: tile.height

    Rectangle {
        id: tile
        objectName: "dashboardTile"
        width: root.width
        height: root.rowHeight + 48
        radius: Theme.kMediumBorderRadiusCircular
        antialiasing: true
        color: Theme.colorOr(Theme.dashboardItemsBackground, "transparent")

        ShadowBox {
            id: badge
            objectName: "dashboardIconCircle"
            x: 24
            // Near the top of a tall row, centred in a short one.
            y: 24 + (root.rowHeight > 72 ? 16 : Math.min((root.rowHeight - height) / 2, 16))
            width: 48
            height: 48
            radius: 24
            color: "#FFFFFF"
            shadowColor: Theme.cardShadowColor
            shadowOffsetX: 0
            shadowOffsetY: 3
            shadowBlur: 6

            SvgIcon {
                objectName: "dashboardIcon"
                x: 12
                y: 12
                width: 24
                height: 24
                asset: root.asset
                tinted: Theme.isSet(Theme.dashboardIconsColor)
                color: Theme.dashboardIconsColor
            }
        }

        Column {
            id: texts
            x: 24 + badge.width + 16
            y: 24 + (root.rowHeight - height) / 2
            width: Math.max(0, tile.width - x - 24)

            Text {
                objectName: "dashboardCardTitle"
                width: texts.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: root.title
                font: Theme.headlineSmall.font
                color: Theme.plyxNavy
            }
            Text {
                objectName: "dashboardCardText"
                width: texts.width
                wrapMode: Text.Wrap
                maximumLineCount: 2
                textFormat: Text.PlainText
                text: root.text
                font: Theme.bodyMedium.font
                color: Theme.plyxGrey
            }
        }
    }
}
