pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The exercise step of the workout player, from the fields of its state: looks the step's video up in the
// file cache (a white page meanwhile, the shared error view when the lookup fails), then shows the step's
// content playing it from the cached file, or from its address when there is none.
// The content is made afresh for every step, keyed by the state's serial number, so going back to an earlier
// step gets its own video, count-down and clips.
// The page binds `leaving` as it starts to leave, or calls `release()` when it lets this screen go; either
// stops the video, the count-down and the clips for good. `goBack()` does what the back button does.
Item {
    id: root

    // The serial number of the player's state this screen shows.
    required property real serial
    required property workoutExercise workoutExercise
    required property workout workout
    required property int movesToGo
    required property int currentNumberExercise
    required property int totalExercises
    required property string currentBlocName
    property bool leaving: false

    property bool released: false
    readonly property bool stopped: root.leaving || root.released
    readonly property string shown: file.error ? "error" : file.loading ? "loading" : "content"
    // The content shown now, or null.
    readonly property Item content: contentSlot.count > 0 ? contentSlot.itemAt(0) : null

    objectName: "workoutExerciseScreen"

    function release(): void {
        root.released = true;
    }

    function goBack(): void {
        const shownContent = root.content as WorkoutSessionShowExerciseScreenContent;
        if (shownContent)
            shownContent.goBack();
        else if (!root.stopped)
            ModuleNavigation.popOrLeave();
    }

    CachedFileModel {
        id: file
        address: root.workoutExercise.exerciseData.exerciseVideoUrl
    }

    Rectangle {
        objectName: "exerciseVideoLookup"
        anchors.fill: parent
        visible: root.shown === "loading"
        color: "#FFFFFF"
    }

    Repeater {
        model: root.shown === "error" ? 1 : 0

        ErrorScreen {
            objectName: "exerciseVideoError"
            anchors.fill: parent
        }
    }

    Repeater {
        id: contentSlot

        model: root.shown === "content" ? [root.serial] : []

        WorkoutSessionShowExerciseScreenContent {
            anchors.fill: parent
            serial: root.serial
            workoutExercise: root.workoutExercise
            workout: root.workout
            movesToGo: root.movesToGo
            currentNumberExercise: root.currentNumberExercise
            totalExercises: root.totalExercises
            currentBlocName: root.currentBlocName
            videoFile: file.localFile
            stopped: root.stopped
        }
    }
}
