import QtQuick
import QtQuick.Controls

// Stands for a page that is not part of the module yet; it carries that page's route name.
Page {
    id: page
    property string routeName
    property string pageName
    objectName: routeName

    background: Rectangle {
        color: "#FFFFFF"
    }

    Label {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: page.pageName
    }
}
