import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import Plyx.Components

// Page frames, loading, error and placeholder views: their geometry, and a picture of each.
Item {
    id: root
    width: 390
    height: 844

    Component {
        id: scaffoldComponent
        PlyxScaffold {
            anchors.fill: parent
            headerColor: Theme.assessments
            headerHeight: 220
            bodyTopPadding: 72
            header: Row {
                objectName: "headerRow"
                width: parent.width
                height: 35
                CustomBackButton {
                }
            }
            bottomBar: PoweredByBottom {
                objectName: "bar"
                width: parent.width
                backgroundColor: Theme.plyxBeige
            }
            Rectangle {
                objectName: "bodyItem"
                anchors.fill: parent
                color: "#2003A9F4"
            }
        }
    }
    Component {
        id: bareScaffoldComponent
        PlyxScaffold {
            anchors.fill: parent
            headerColor: Theme.prescriptions
            headerHeight: 72
            bodyTopPadding: 48
            Item {
                objectName: "bodyItem"
                anchors.fill: parent
            }
        }
    }
    Component {
        id: stackScaffoldComponent
        StackScaffold {
            anchors.fill: parent
            headerColor: Theme.healthScore
            backgroundColor: Theme.plyxBeige
            Item {
                objectName: "bodyItem"
                anchors.fill: parent
            }
        }
    }
    Component {
        id: errorComponent
        ErrorScreen {
            anchors.fill: parent
        }
    }
    Component {
        id: loadingComponent
        LoadingWidget {
            anchors.fill: parent
        }
    }
    Component {
        id: kitComponent
        ColumnLayout {
            anchors.fill: parent
            spacing: 8
            Shimmer {
                Layout.fillWidth: true
                implicitHeight: 300
                Column {
                    width: parent.width
                    TitlePlaceholder {
                        anchors.horizontalCenter: parent.horizontalCenter
                    }
                    ListTileContentPlaceholder {
                        width: parent.width
                    }
                    GridContentPlaceholder {
                        width: parent.width
                    }
                }
            }
            RowLayout {
                Layout.leftMargin: 16
                spacing: 16
                CachedImage {
                    objectName: "emptyPicture"
                    imageUrl: ""
                    Layout.preferredWidth: 150
                    Layout.preferredHeight: 110
                }
                IconStatus {
                    objectName: "smallBadge"
                    size: 25
                }
                IconStatus {
                    objectName: "bigBadge"
                    size: 35
                }
                LoadingFadingCircle {
                }
            }
            EmptyVideo {
                objectName: "emptyVideo"
            }
        }
    }

    Component {
        id: filledButtonComponent
        FilledButton {
            text: "CONFIRM"
        }
    }
    Component {
        id: outlinedButtonComponent
        OutlinedButton {
            text: "CONFIRM"
        }
    }
    Component {
        id: textButtonComponent
        TextButton {
            text: "CONFIRM"
        }
    }

    TestCase {
        name: "FramesAndViews"
        when: windowShown

        function show(component, file) {
            var item = createTemporaryObject(component, root);
            waitForRendering(root);
            grabImage(root).save(screenshotDir + "/" + file);
            return item;
        }

        function topOf(item) {
            return item.mapToItem(root, 0, 0).y;
        }

        function test_plyxScaffold() {
            var page = show(scaffoldComponent, "plyx_scaffold.png");
            compare(topOf(findChild(page, "sheet")), 220);
            compare(topOf(findChild(page, "bodyItem")), 72);
            var header = findChild(page, "headerRow");
            compare(header.mapToItem(root, 0, 0).x, 24);
            compare(topOf(header), 48);
            var bar = findChild(page, "bar");
            compare(bar.height, 60);
            compare(topOf(bar), root.height - 60);
            // The body ends where the bottom bar begins.
            compare(findChild(page, "bodyItem").height, root.height - 60 - 72);
        }

        // Without a header only the body shows; the body may start inside the header band; the sheet is white.
        function test_bareScaffold() {
            var page = show(bareScaffoldComponent, "plyx_scaffold_bare.png");
            compare(topOf(findChild(page, "bodyItem")), 48);
            compare(topOf(findChild(page, "sheet")), 72);
            compare(findChild(page, "sheet").color, Qt.color("#FFFFFF"));
        }

        function test_stackScaffold() {
            var page = show(stackScaffoldComponent, "stack_scaffold.png");
            compare(topOf(findChild(page, "sheet")), 200);
            compare(topOf(findChild(page, "bodyItem")), 72);
            compare(findChild(page, "sheet").color, Theme.plyxBeige);
        }

        // The card sits below the app-bar space: 72 + 91.
        function test_errorScreen() {
            var page = show(errorComponent, "error_screen.png");
            var button = findChild(page, "goBackButton");
            verify(topOf(button) > 72 + 91);
            verify(topOf(button) + button.height < 72 + 91 + 230);
        }

        function test_loadingWidget_data() {
            return [{
                    "tag": "spinner only",
                    "showTexts": false,
                    "file": "loading_widget.png"
                }, {
                    "tag": "with texts",
                    "showTexts": true,
                    "file": "loading_widget_texts.png"
                }];
        }

        function test_loadingWidget(data) {
            var page = createTemporaryObject(loadingComponent, root, {
                    "showTexts": data.showTexts
                });
            waitForRendering(root);
            grabImage(root).save(screenshotDir + "/" + data.file);
            compare(findChild(page, "loadingTitle").visible, data.showTexts);
        }

        // Each button draws over its whole 300 x 50, none of it left to the style's insets.
        function test_buttonFillsItsSize_data() {
            return [{
                    "tag": "filled",
                    "component": filledButtonComponent
                }, {
                    "tag": "outlined",
                    "component": outlinedButtonComponent
                }, {
                    "tag": "text",
                    "component": textButtonComponent
                }];
        }

        function test_buttonFillsItsSize(data) {
            var button = createTemporaryObject(data.component, root);
            compare(Qt.size(button.width, button.height), Qt.size(300, 50));
            compare(Qt.rect(button.background.x, button.background.y, button.background.width, button.background.height), Qt.rect(0, 0, 300, 50));
        }

        function test_kit() {
            var kit = show(kitComponent, "widget_kit.png");
            compare(findChild(findChild(kit, "smallBadge"), "checkIcon").font.pixelSize, 17);
            compare(findChild(findChild(kit, "bigBadge"), "checkIcon").font.pixelSize, 27);
            verify(findChild(kit, "emptyVideo").height > 100);
        }
    }
}
