import QtQuick
import QtTest
import Plyx.Components

// Network pictures from the fixture backend: the decode size, and showing nothing on failure.
Item {
    id: window
    width: 400
    height: 400

    Component {
        id: imageComponent
        CachedImage {
            width: 200
            height: 150
        }
    }

    TestCase {
        name: "CachedImageOptions"
        when: windowShown

        function picture(image: Item): Image {
            const found = findChild(image, "image");
            verify(found, "no picture");
            return found as Image;
        }

        function test_decode_size_data() {
            return [{
                    "tag": "own size",
                    "sourceSize": Qt.size(0, 0),
                    "small": false
                }, {
                    "tag": "decoded 30 high",
                    "sourceSize": Qt.size(0, 30),
                    "small": true
                }];
        }

        // The picture is decoded at the size asked for, not at its own.
        function test_decode_size(data) {
            const image = createTemporaryObject(imageComponent, window, {
                    "imageUrl": media.mediaUrl("thumbnail_1.jpg"),
                    "sourceSize": data.sourceSize
                });
            tryCompare(image, "status", Image.Ready, 10000);
            const decoded = picture(image);
            compare(decoded.implicitHeight === 30, data.small, "decoded at " + decoded.implicitWidth + " by " + decoded.implicitHeight);
        }

        function test_failure_data() {
            return [{
                    "tag": "error icon",
                    "hideOnError": false
                }, {
                    "tag": "nothing",
                    "hideOnError": true
                }];
        }

        // A picture that cannot be loaded ends in failure; the error icon shows unless it is to show nothing.
        function test_failure(data) {
            ignoreWarning(new RegExp("QQuickImage\\*: Connection refused$"));
            const image = createTemporaryObject(imageComponent, window, {
                    "imageUrl": media.unreachableUrl(),
                    "hideOnError": data.hideOnError
                });
            tryCompare(image, "status", Image.Error, 10000);
            verify(image.failed);
            compare(findChild(image, "errorIcon").visible, !data.hideOnError);
            verify(!findChild(image, "loadingSpinner").visible);
            verify(!findChild(image, "emptyImage").visible);
        }

        // The first visit downloads the picture into the file cache; the next one shows the file without a
        // request.
        function test_second_visit_reads_the_cached_file() {
            const address = media.mediaUrl("thumbnail_2.jpg");
            let image = createTemporaryObject(imageComponent, window, {
                    "imageUrl": address
                });
            tryCompare(image, "status", Image.Ready, 10000);
            tryVerify(() => media.isCached(address), 10000, "the picture never reached the cache");
            verify(media.isLookedUp(address));
            image.destroy();
            // The next picture must make its own look-up: one made while the first still holds its look-up
            // would share that look-up's answer, from before the download.
            tryVerify(() => !media.isLookedUp(address), 5000, "the first picture's look-up was never released");
            media.resetRequests();
            image = createTemporaryObject(imageComponent, window, {
                    "imageUrl": address
                });
            tryCompare(image, "status", Image.Ready, 10000);
            compare(picture(image).source.toString(), media.cachedFileUrl(address));
            compare(media.requestsFor("thumbnail_2.jpg"), 0);
        }
    }
}
