import QtQuick
import Plyx.Components

// A picture from the network. An empty address shows EmptyImage; only http and https addresses are
// requested (anything else fails without a request and loads nothing). While it loads a spinner is shown,
// and the error icon when it cannot be loaded, or nothing at all with `hideOnError`. Pictures go to the
// shared media file cache: the first visit shows the picture from the network while the file downloads,
// later visits read the file.
Item {
    id: root

    property string imageUrl
    property int fillMode: Image.PreserveAspectFit
    // The size the picture is decoded at; by default its own.
    property size sourceSize: Qt.size(0, 0)
    // On failure show nothing in place of the error icon.
    property bool hideOnError: false

    readonly property bool isEmpty: imageUrl.length === 0
    readonly property bool isWebAddress: /^https?:\/\//i.test(imageUrl)
    readonly property int status: image.status
    readonly property bool failed: !isEmpty && (!isWebAddress || image.status === Image.Error)

    CachedFileModel {
        id: cached
        address: root.isWebAddress ? root.imageUrl : ""
    }

    EmptyImage {
        objectName: "emptyImage"
        anchors.fill: parent
        visible: root.isEmpty
    }

    Image {
        id: image
        objectName: "image"
        anchors.fill: parent
        source: !root.isWebAddress ? "" : cached.hasFile ? cached.fileUrl : cached.loading ? "" : root.imageUrl
        sourceSize.width: root.sourceSize.width
        sourceSize.height: root.sourceSize.height
        fillMode: root.fillMode
        asynchronous: true
        cache: true
        visible: status === Image.Ready
        opacity: visible ? 1 : 0
        Behavior on opacity  {
            NumberAnimation {
                duration: 200
            }
        }
    }

    LoadingFadingCircle {
        objectName: "loadingSpinner"
        anchors.centerIn: parent
        visible: root.isWebAddress && (cached.loading || image.status === Image.Loading || image.status === Image.Null)
    }

    Text {
        objectName: "errorIcon"
        anchors.centerIn: parent
        visible: root.failed && !root.hideOnError
        textFormat: Text.PlainText
        text: Theme.iconError
        font.family: Theme.iconFontFamily
        font.pixelSize: 24
        color: "#DD000000"
    }
}
