import QtQuick
import QtTest
import Plyx.Components

// Backend and host text is shown as it is: markup in it is neither rendered nor fetched.
Item {
    id: root
    width: 600
    height: 600

    Component {
        id: tile
        CircleCheckboxListTile {
            width: 500
        }
    }
    Component {
        id: instructions
        InstructionsList {
            width: 500
        }
    }
    Component {
        id: shadowText
        ShadowText {
        }
    }
    Component {
        id: alert
        AlertDialogView {
            width: 500
        }
    }
    Component {
        id: textButton
        TextButton {
        }
    }
    Component {
        id: outlinedButton
        OutlinedButton {
        }
    }
    // What a label with the default text format does with the same markup: it fetches the picture.
    Component {
        id: defaultLabel
        Text {
        }
    }

    TestCase {
        name: "PlainText"
        when: windowShown

        function markup(name: string): string {
            return "<img src=\"http://127.0.0.1:9/" + name + ".png\">";
        }

        function requested(name: string): bool {
            return requestLog.urls.indexOf("http://127.0.0.1:9/" + name + ".png") >= 0;
        }

        // The label of the widget that shows `text`.
        function labelShowing(item: Item, text: string): Item {
            if (item.text === text)
                return item;
            for (var i = 0; i < item.children.length; ++i) {
                var found = labelShowing(item.children[i], text);
                if (found)
                    return found;
            }
            if (item.contentItem) {
                found = labelShowing(item.contentItem, text);
                if (found)
                    return found;
            }
            return null;
        }

        function test_markupIsShownAsText_data() {
            return [{
                    "tag": "check-box tile title",
                    "component": tile,
                    "property": "title"
                }, {
                    "tag": "check-box tile subtitle",
                    "component": tile,
                    "property": "subtitle"
                }, {
                    "tag": "instruction list",
                    "component": instructions,
                    "property": "instructions",
                    "list": true
                }, {
                    "tag": "shadow text",
                    "component": shadowText,
                    "property": "text"
                }, {
                    "tag": "dialog title",
                    "component": alert,
                    "property": "title"
                }, {
                    "tag": "dialog message",
                    "component": alert,
                    "property": "message"
                }, {
                    "tag": "text button",
                    "component": textButton,
                    "property": "text"
                }, {
                    "tag": "outlined button",
                    "component": outlinedButton,
                    "property": "text"
                }];
        }

        function test_markupIsShownAsText(data) {
            requestLog.reset();
            var name = data.tag.replace(/ /g, "_");
            var text = markup(name);
            var properties = {};
            properties[data.property] = data.list ? [text] : text;
            var item = createTemporaryObject(data.component, root, properties);
            verify(item);
            // The default label's request proves that the widget's label has been laid out and had its chance.
            createTemporaryObject(defaultLabel, root, {
                    "text": markup("control_" + name)
                });
            tryVerify(function () {
                    return requested("control_" + name);
                }, 5000, "the default label did not fetch its picture");
            verify(!requested(name), "the widget fetched a picture from its text");
            var label = labelShowing(item, text);
            verify(label, "no label shows the text");
            waitForRendering(label);
            // Shown literally, the markup is a long line of text; rendered, it would be an empty picture.
            verify(label.implicitWidth > 150, "the markup was not shown as text: " + label.implicitWidth);
        }
    }
}
