pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The heading "Recommended for you" over one card per recommended template, in order.
Column {
    id: root

    // workoutTemplate values, in order.
    required property var workouts
    // The number of cards shown.
    readonly property int count: cards.count

    signal workoutSelected(string workoutId)

    Text {
        objectName: "recommendedHeading"
        leftPadding: 16
        bottomPadding: 16
        textFormat: Text.PlainText
        text: "Recommended for you"
        font: Theme.labelMedium.font
        color: Theme.plyxBlack
    }

    Repeater {
        id: cards
        model: root.workouts

        Item {
            id: slot

            required property var modelData
            required property int index

            width: root.width
            height: card.height + 8

            WorkoutRecommendedItem {
                id: card
                objectName: "recommendedItem" + slot.index
                x: 16
                width: slot.width - 32
                workoutTemplate: slot.modelData
                onSelected: root.workoutSelected(card.workoutTemplate.id)
            }
        }
    }
}
