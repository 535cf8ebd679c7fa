import QtQuick
import QtQuick.Controls
import Plyx.Components

// The waiting page until the host names a starting page.
PlyxPage {
    id: page
    routeName: "splash-page"

    LoadingFadingCircle {
        objectName: "splash-spinner"
        anchors.centerIn: parent
        color: "#F05449"
        size: 80
        duration: 1200
    }

    footer: PoweredByBottom {
    }
}
