import QtQuick
import QtTest
import Plyx.Components

// Icons are drawn in one colour, or in their own colours when untinted.
Item {
    id: root
    width: 200
    height: 200

    Rectangle {
        anchors.fill: parent
        color: "#FFFFFF"
    }

    Component {
        id: iconComponent
        SvgIcon {
            x: 20
            y: 20
            width: 120
            height: 120
            asset: "assets/empty_video.svg"
            color: "#FF0000"
        }
    }

    TestCase {
        name: "SvgIcon"
        when: windowShown

        function test_colours_data() {
            return [{
                    "tag": "tinted",
                    "tinted": true
                }, {
                    "tag": "untinted",
                    "tinted": false
                }];
        }

        // Tinted, every painted pixel is the tint; untinted, the asset's own greys show and no tint does.
        function test_colours(data) {
            var icon = createTemporaryObject(iconComponent, root, {
                    "tinted": data.tinted
                });
            waitForRendering(root);
            var image = grabImage(root);
            var red = 0;
            var grey = 0;
            for (var y = icon.y; y < icon.y + icon.height; y += 2) {
                for (var x = icon.x; x < icon.x + icon.width; x += 2) {
                    var pixel = image.pixel(x, y);
                    if (pixel.r > 0.9 && pixel.g < 0.1 && pixel.b < 0.1)
                        ++red;
                    else if (Math.abs(pixel.r - pixel.g) < 0.02 && Math.abs(pixel.g - pixel.b) < 0.02 && pixel.r < 0.95)
                        ++grey;
                }
            }
            verify(red + grey > 100, "the icon was not drawn");
            compare(red > 0, data.tinted, red + " pixels in the tint");
            compare(grey > 100, !data.tinted, grey + " pixels in the asset's own greys");
        }
    }
}
