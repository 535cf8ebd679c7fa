import QtQuick
import QtTest
import Plyx.Components

// Network pictures: which addresses are requested, and what shows instead.
Item {
    id: root
    width: 300
    height: 300

    Component {
        id: imageComponent
        CachedImage {
            width: 200
            height: 150
        }
    }

    TestCase {
        name: "CachedImage"
        when: windowShown

        function init() {
            requestLog.reset();
        }

        function visibleChild(item, name) {
            var child = findChild(item, name);
            return child !== null && child.visible;
        }

        function test_noRequest_data() {
            return [{
                    "tag": "empty address",
                    "url": "",
                    "empty": true
                }, {
                    "tag": "file address",
                    "url": "file:///etc/hostname",
                    "empty": false
                }, {
                    "tag": "ftp address",
                    "url": "ftp://127.0.0.1/picture.png",
                    "empty": false
                }, {
                    "tag": "relative path",
                    "url": "picture.png",
                    "empty": false
                }];
        }

        // An empty address shows the empty-picture panel; other non-web addresses the error icon. Neither
        // loads anything.
        function test_noRequest(data) {
            var image = createTemporaryObject(imageComponent, root, {
                    "imageUrl": data.url
                });
            // Nothing is loaded at all, from the network or from anywhere else.
            compare(image.status, Image.Null);
            waitForRendering(image);
            compare(image.status, Image.Null);
            compare(requestLog.urls.length, 0);
            compare(visibleChild(image, "emptyImage"), data.empty);
            compare(visibleChild(image, "errorIcon"), !data.empty);
            compare(visibleChild(image, "loadingSpinner"), false);
        }

        // A web address is requested; unreachable, it ends with the error icon.
        function test_webAddressIsRequested() {
            var url = "http://127.0.0.1:9/picture.png";
            ignoreWarning(new RegExp("(QQuickImage\\*|QML Image): Connection refused$"));
            var image = createTemporaryObject(imageComponent, root, {
                    "imageUrl": url
                });
            tryVerify(function () {
                    return requestLog.urls.indexOf(url) >= 0;
                }, 5000);
            tryVerify(function () {
                    return visibleChild(image, "errorIcon");
                }, 10000);
            verify(!visibleChild(image, "emptyImage"));
            verify(!visibleChild(image, "loadingSpinner"));
        }
    }
}
