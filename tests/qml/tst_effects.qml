import QtQuick
import QtTest
import Plyx.Components

// The module's own effects, read back from the screen: the box shadow's fall-off, the rounded mask over a
// picture, the gradient box and the text shadow. Under the software scene graph (plyx_qml_tests.software) each
// draws its plainer picture: an unblurred shadow in steps, square corners, a straight gradient, a sharp text
// shadow.
Item {
    id: root
    width: 400
    height: 400

    Rectangle {
        anchors.fill: parent
        color: "#FFFFFF"
    }

    Component {
        id: shadowedBox
        ShadowBox {
            x: 100
            y: 100
            width: 200
            height: 100
            radius: 20
            color: "#FFFFFF"
            shadowColor: "#FF000000"
            shadowOffsetX: 0
            shadowOffsetY: 3
            shadowBlur: 6
            shadowEnabled: true
        }
    }

    Component {
        id: maskedPicture
        Item {
            x: 100
            y: 100
            width: 100
            height: 100
            layer.enabled: Effects.shaders
            layer.effect: RoundedMask {
                radius: 20
            }
            // A picture that arrives after the layer was first drawn.
            Rectangle {
                objectName: "picture"
                anchors.fill: parent
                color: "#0000FF"
                visible: false
            }
        }
    }

    Component {
        id: gradientBox
        GradientBox {
            x: 100
            y: 100
            width: 200
            height: 40
            radius: 20
            startColor: "#FF0000"
            endColor: "#0000FF"
            startPoint: Qt.point(0, height)
            endPoint: Qt.point(width, 0)
        }
    }

    Component {
        id: shadowedText
        ShadowText {
            x: 100
            y: 100
            text: "MMMM"
            color: "#FFFFFF"
            font.pixelSize: 40
            shadowColor: "#FF000000"
            shadowOffsetY: 3
            shadowBlur: 6
            hideDropShadow: false
        }
    }

    Component {
        id: blueText
        ShadowText {
            x: 100
            y: 100
            text: "Sessions"
            color: "#0000FF"
            font.pixelSize: 40
            shadowOffsetY: 3
            shadowBlur: 6
        }
    }

    TestCase {
        id: testCase

        name: "Effects"
        when: windowShown

        function initTestCase() {
            compare(Effects.shaders, testCase.GraphicsInfo.api !== GraphicsInfo.Software);
            console.log("scene graph:", Effects.shaders ? "shaders" : "no shaders");
        }

        function grab() {
            waitForRendering(root);
            return grabImage(root);
        }

        // How dark a pixel is: 0 on the white page, 1 for black.
        function darkness(image, x, y) {
            return 1 - image.pixel(x, y).r;
        }

        // The shadow is darkest at the box's edge, falls off with the distance, is gone a few deviations
        // away, is moved down by its offset and is rounded at the corners. Without shaders its steps are
        // lighter at the edge than the blurred fall-off.
        function test_boxShadowFallsOffFromTheEdge() {
            var box = createTemporaryObject(shadowedBox, root);
            var image = grab();
            var centreX = box.x + box.width / 2;
            var bottom = box.y + box.height;
            var below = [];
            for (var d = 0; d < 14; ++d)
                below.push(darkness(image, centreX, bottom + d));
            verify(below[1] > (Effects.shaders ? 0.4 : 0.2), "no shadow at the bottom edge: " + below);
            for (d = 1; d < 12; ++d)
                verify(below[d + 1] <= below[d] + 0.01, "the shadow does not fall off: " + below);
            verify(below[12] < 0.02, "the shadow reaches too far: " + below);
            // Moved 3 down: more shadow below the box than above it.
            verify(darkness(image, centreX, bottom + 3) > darkness(image, centreX, box.y - 4) + 0.2);
            // Left and right are alike.
            fuzzyCompare(darkness(image, box.x - 2, box.y + 50), darkness(image, box.x + box.width + 1, box.y + 50), 0.05);
            // The corner is rounded: just inside the box's square corner, the page still shows through.
            verify(darkness(image, box.x + 1, box.y + 1) < 0.9);
            compare(image.pixel(centreX, box.y + 50), Qt.rgba(1, 1, 1, 1));
        }

        // The hidden shadow draws nothing at all.
        function test_boxShadowSwitchedOff() {
            var box = createTemporaryObject(shadowedBox, root, {
                    "shadowEnabled": false
                });
            var image = grab();
            for (var y = box.y - 14; y < box.y + box.height + 16; y += 2) {
                for (var x = box.x - 14; x < box.x + box.width + 14; x += 2)
                    compare(image.pixel(x, y), Qt.rgba(1, 1, 1, 1), x + "," + y);
            }
        }

        // The mask cuts the corners and keeps the middle and the straight edges, and it follows content that
        // changes after the first frame. Without shaders the corners stay square.
        function test_roundedMask() {
            var item = createTemporaryObject(maskedPicture, root);
            var image = grab();
            compare(image.pixel(150, 150), Qt.rgba(1, 1, 1, 1));
            findChild(item, "picture").visible = true;
            image = grab();
            compare(image.pixel(150, 150), Qt.rgba(0, 0, 1, 1));
            compare(image.pixel(150, 101), Qt.rgba(0, 0, 1, 1));
            compare(image.pixel(101, 150), Qt.rgba(0, 0, 1, 1));
            const corner = Effects.shaders ? Qt.rgba(1, 1, 1, 1) : Qt.rgba(0, 0, 1, 1);
            compare(image.pixel(101, 101), corner);
            compare(image.pixel(198, 198), corner);
        }

        // From the start colour at the bottom left to the end colour at the top right, inside rounded ends.
        function test_gradientBox() {
            createTemporaryObject(gradientBox, root);
            var image = grab();
            var start = image.pixel(120, 130);
            var end = image.pixel(280, 110);
            verify(start.r > 0.8 && start.b < 0.2, "start: " + start);
            verify(end.b > 0.8 && end.r < 0.2, "end: " + end);
            var middle = image.pixel(200, 120);
            verify(middle.r > 0.3 && middle.b > 0.3, "middle: " + middle);
            compare(image.pixel(101, 101), Qt.rgba(1, 1, 1, 1));
        }

        // White text on the white page: only its shadow shows, below the glyphs and not far from them.
        function test_textShadow() {
            var text = createTemporaryObject(shadowedText, root);
            var image = grab();
            var darkest = 0;
            for (var y = text.y; y < text.y + text.height + 6; ++y) {
                for (var x = text.x; x < text.x + text.width; ++x)
                    darkest = Math.max(darkest, darkness(image, x, y));
            }
            verify(darkest > 0.3, "no text shadow: " + darkest);
            for (x = text.x - 30; x < text.x + text.width + 30; x += 3)
                compare(image.pixel(x, text.y + text.height + 20), Qt.rgba(1, 1, 1, 1));
        }

        // Every effect above has its shader from the build: nothing is compiled while the module runs.
        function test_zzNoShaderCompilerLoaded() {
            createTemporaryObject(shadowedBox, root);
            createTemporaryObject(maskedPicture, root);
            createTemporaryObject(gradientBox, root);
            createTemporaryObject(shadowedText, root);
            grab();
            verify(!moduleControl.libraryLoaded("libQt6ShaderTools"));
            verify(!moduleControl.libraryLoaded("qtgraphicaleffects"));
        }

        // The glyphs' extent on screen, as the box of their blue pixels.
        function glyphBox(text) {
            var image = grab();
            var box = {
                "left": 1e9,
                "right": -1,
                "top": 1e9,
                "bottom": -1
            };
            for (var y = text.y - 10; y < text.y + text.height + 10; ++y) {
                for (var x = text.x - 10; x < text.x + text.width + 10; ++x) {
                    var pixel = image.pixel(x, y);
                    if (pixel.b > 0.8 && pixel.r < 0.3) {
                        box.left = Math.min(box.left, x);
                        box.right = Math.max(box.right, x);
                        box.top = Math.min(box.top, y);
                        box.bottom = Math.max(box.bottom, y);
                    }
                }
            }
            return box;
        }

        // The shadow leaves the text where it is and as large as it is.
        function test_textShadowKeepsTheTextsSize() {
            var plain = glyphBox(createTemporaryObject(blueText, root, {
                        "hideDropShadow": true
                    }));
            var shadowed = glyphBox(createTemporaryObject(blueText, root, {
                        "hideDropShadow": false,
                        "x": 100,
                        "y": 200
                    }));
            verify(plain.right > plain.left + 100, "the text was not drawn");
            // Within the anti-aliased edge pixels, which the shadow under them darkens.
            fuzzyCompare(shadowed.left, plain.left, 2);
            fuzzyCompare(shadowed.right, plain.right, 2);
            fuzzyCompare(shadowed.bottom - shadowed.top, plain.bottom - plain.top, 2);
        }
    }
}
