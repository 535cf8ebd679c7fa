import QtQuick
import QtQuick.Controls
import Plyx.Components

// Stands for a page that is not part of the module yet; it carries that page's route name, and the route
// table declares the parameters of the page to come on it.
PlyxPage {
    id: page
    property string pageName

    backgroundColor: "#FFFFFF"

    Label {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: page.pageName
    }
}
