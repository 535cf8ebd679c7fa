import QtQuick
import QtQuick.Controls
import Plyx.Components

// The menu shown for a starting page the module does not know: one card for the assessments list, one
// for the prescriptions list, and a close button that leaves the module.
PlyxPage {
    id: page
    routeName: "directory"

    header: Item {
        objectName: "appBar"
        implicitHeight: 56
        z: 1

        // Elevation 3, none with hideDropShadow. Drawn under the bar.
        BoxShadow {
            objectName: "appBarShadow"
            anchors.fill: bar
            visible: !Theme.hideDropShadow
            offsetY: 2
            blur: 6
            color: "#4D000000"
        }
        Rectangle {
            id: bar
            anchors.fill: parent
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: Theme.plyxNavy
                }
                GradientStop {
                    position: 1
                    color: Theme.assessments
                }
            }
        }

        Image {
            objectName: "logo"
            anchors.centerIn: parent
            source: Theme.assetUrl("assets/plyx_logo_white.svg")
            sourceSize.height: 16
            height: 16
            fillMode: Image.PreserveAspectFit
        }

        CloseSdkButton {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    component SectionCard: Item {
        id: card
        property color sectionColor
        property string picture
        signal tapped

        width: 264
        height: 224

        // The ink of the tap, in the section's colour, shows around the card while it is held.
        Rectangle {
            anchors.fill: parent
            radius: Theme.kSmallBorderRadiusCircular
            color: card.sectionColor
            opacity: tap.pressed ? 1 : 0
            Behavior on opacity  {
                NumberAnimation {
                    duration: 200
                }
            }
        }

        ShadowBox {
            id: box
            objectName: "cardBox"
            x: 2
            y: 2
            width: 260
            height: 220
            color: "#FFFFFF"
            radius: Theme.kSmallBorderRadiusCircular
            shadowColor: Theme.cardShadowColor
            shadowOffsetX: 0
            shadowOffsetY: 3
            shadowBlur: 6
        }

        Image {
            id: thumbnail
            anchors.fill: box
            source: Theme.assetUrl(card.picture)
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
            layer.enabled: Effects.shaders
            clip: !Effects.shaders
            layer.effect: RoundedMask {
                radius: Theme.kSmallBorderRadiusCircular
            }
        }

        TapHandler {
            id: tap
            onTapped: card.tapped()
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {
        }

        Column {
            id: column
            width: scroller.width

            Item {
                width: 1
                height: 32
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Test your moves"
                font: Theme.bodyLarge.font
                color: Theme.bodyLarge.color
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Assessments"
                font: Theme.headlineLarge.font
                color: Theme.assessments
            }
            Item {
                width: 1
                height: 8
            }
            SectionCard {
                objectName: "assessmentsCard"
                anchors.horizontalCenter: parent.horizontalCenter
                sectionColor: Theme.assessments
                picture: "assets/assessments_thumbnail.png"
                onTapped: ModuleNavigation.push("assessments", {})
            }
            Item {
                width: 1
                height: 40
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Improve your moves"
                font: Theme.bodyLarge.font
                color: Theme.bodyLarge.color
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Prescriptions"
                font: Theme.headlineLarge.font
                color: Theme.prescriptions
            }
            Item {
                width: 1
                height: 8
            }
            SectionCard {
                objectName: "prescriptionsCard"
                anchors.horizontalCenter: parent.horizontalCenter
                sectionColor: Theme.prescriptions
                picture: "assets/prescriptions_thumbnail.png"
                onTapped: ModuleNavigation.push("prescriptions", {})
            }
        }
    }

    footer: PoweredByBottom {
    }
}
