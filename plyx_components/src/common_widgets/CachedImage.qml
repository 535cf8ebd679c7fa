import QtQuick
import Plyx.Components

// A picture from the network. An empty address shows EmptyImage; only http and https addresses are
// requested (anything else shows the error icon without a request). While it loads a spinner is shown,
// and the error icon when it cannot be loaded. Pictures go to the shared media file cache: the first
// visit shows the picture from the network while the file downloads, later visits read the file.
Item {
    id: root

    property string imageUrl
    property int fillMode: Image.PreserveAspectFit

    readonly property bool isEmpty: imageUrl.length === 0
    readonly property bool isWebAddress: /^https?:\/\//i.test(imageUrl)
    readonly property int status: image.status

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
        anchors.fill: parent
        source: !root.isWebAddress ? "" : cached.hasFile ? "file://" + cached.localFile : cached.isLoading ? "" : root.imageUrl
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
        visible: root.isWebAddress && (cached.isLoading || image.status === Image.Loading || image.status === Image.Null)
    }

    Text {
        objectName: "errorIcon"
        anchors.centerIn: parent
        visible: !root.isEmpty && (!root.isWebAddress || image.status === Image.Error)
        text: Theme.iconError
        font.family: Theme.iconFontFamily
        font.pixelSize: 24
        color: "#DD000000"
    }
}
