pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The loaded sessions page: the title over one vertical list that can always be dragged, even when it is
// shorter than the page. Below the title it shows, by `layout`, the empty-state text ("empty"), the grid of
// every template ("grid"), or the recommended cards followed by one sideways row per category
// ("recommended"), which scroll with the page.
StackScaffold {
    id: root

    required property string layout
    // Lists of workoutTemplate values; a category is {name, workoutTemplates}.
    required property var recommendedWorkouts
    required property var categories
    required property var workouts

    signal workoutSelected(string workoutId)

    headerColor: Theme.sessionLight
    backgroundColor: Theme.colorOr(Theme.sessionsBackground, "#FFFFFF")

    Flickable {
        id: scroller
        objectName: "sessionsScroller"
        // Cut off at the top of the body, as a scrolling list is: what scrolls up ends there instead of
        // running over the header.
        clip: true
        anchors.fill: parent
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragAndOvershootBounds
        contentWidth: width
        contentHeight: content.height

        Column {
            id: content
            width: scroller.width

            Item {
                width: content.width
                height: title.height + 40

                ShadowText {
                    id: title
                    objectName: "sessionsTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Your Sessions"
                    font: Theme.headlineLarge.font
                    color: Theme.session
                    shadowOffsetY: 3
                    shadowBlur: 6
                }
            }

            Repeater {
                model: root.layout === "empty" ? 1 : 0
                EmptyWorkouts {
                    objectName: "emptyWorkouts"
                    width: content.width
                }
            }

            Repeater {
                model: root.layout === "grid" ? 1 : 0
                SliverWorkouts {
                    objectName: "sliverWorkouts"
                    width: content.width
                    workouts: root.workouts
                    onWorkoutSelected: workoutId => root.workoutSelected(workoutId)
                }
            }

            Repeater {
                model: root.layout === "recommended" ? 1 : 0
                Column {
                    width: content.width

                    SliverRecommendedWorkouts {
                        objectName: "sliverRecommendedWorkouts"
                        width: parent.width
                        workouts: root.recommendedWorkouts
                        onWorkoutSelected: workoutId => root.workoutSelected(workoutId)
                    }
                    SliverWorkoutCategories {
                        objectName: "sliverWorkoutCategories"
                        width: parent.width
                        categories: root.categories
                        onWorkoutSelected: workoutId => root.workoutSelected(workoutId)
                    }
                }
            }
        }
    }
}
