pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The loaded assessments list: the title with the counter, then each section (its heading when it has a name,
// then its rows). The list view builds only the lines in view, and a new list that is equal to the shown one
// leaves every line and the scroll position as they are.
PlyxScaffold {
    id: root

    required property AssessmentListEntries entries
    property int completed
    property int total

    signal rowTapped(int sectionIndex, int rowIndex)

    headerColor: Theme.assessmentsLight
    backgroundColor: Theme.colorOr(Theme.assessmentsBackground, "#FFFFFF")
    headerHeight: 220
    bodyTopPadding: 72
    header: Item {
        width: parent.width
        height: back.y + back.height
        CustomBackButton {
            id: back
            y: 8
        }
    }

    ListView {
        id: list
        objectName: "assessmentsList"
        // Cut off at the top of the body, as a scrolling list is: what scrolls up ends there instead of
        // running over the header.
        clip: true
        anchors.fill: parent
        model: root.entries
        // Draggable also when the list is shorter than the page.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragAndOvershootBounds

        delegate: Item {
            id: line

            required property int index
            required property string kind
            required property int sectionIndex
            required property int rowIndex
            required property string heading
            required property string name
            required property string description
            required property string thumbnail
            required property bool completed

            objectName: "assessmentsLine" + index
            width: ListView.view.width
            // The title has 36 below it, headings and rows 12, and the end of a section is the section's 36
            // below. A line keeps its kind for as long as it lives, so only a row line makes a row.
            height: {
                switch (kind) {
                case "title":
                    return (titles.count > 0 ? titles.itemAt(0).height : 0) + 36;
                case "heading":
                    return headingText.height + 12;
                case "row":
                    return rowHeight + 12;
                default:
                    return 36;
                }
            }
            readonly property real rowHeight: rows.count > 0 ? rows.itemAt(0).height : 0

            Repeater {
                id: titles
                model: line.kind === "title" ? 1 : 0

                Column {
                    x: 56
                    width: line.width - 112

                    ShadowText {
                        objectName: "assessmentsTitle"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "Assessments"
                        font: Theme.headlineLarge.font
                        color: Theme.assessments
                    }
                    Item {
                        width: 1
                        height: 8
                    }
                    AssessmentCounter {
                        objectName: "assessmentCounter"
                        width: parent.width
                        completed: root.completed
                        total: root.total
                    }
                }
            }

            Text {
                id: headingText
                objectName: "assessmentsHeading"
                visible: line.kind === "heading"
                width: parent.width
                leftPadding: 24
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                text: line.heading
                font: Theme.labelMedium.font
                color: Theme.plyxBlack
            }

            Repeater {
                id: rows
                model: line.kind === "row" ? 1 : 0

                AssessmentListItemInfo {
                    objectName: "assessmentRow"
                    x: 16
                    width: line.width - 32
                    name: line.name
                    description: line.description
                    thumbnail: line.thumbnail
                    completed: line.completed
                    onTapped: root.rowTapped(line.sectionIndex, line.rowIndex)
                }
            }
        }
    }
}
