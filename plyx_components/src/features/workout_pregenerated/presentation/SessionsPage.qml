pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The page "minis": the user's short pre-made sessions. It shows the shimmering placeholder while the
// lists load (again after a change of user or categories), the shared error page when loading failed, and
// the lists otherwise. A tap on a session selects its template and then opens the session loading page over
// this one, which fetches that template's workout; going back returns here with the same lists.
// Only the view shown exists; each is made by a repeater of this file, so that it may use the view model.
PlyxPage {
    id: page
    routeName: "minis"

    readonly property string shown: viewModel.error ? "error" : viewModel.loading ? "loading" : "content"

    // Selects the template first, so the loading page finds it selected when it starts. A page that is
    // covered or leaving opens nothing: a second tap during the push does not push again.
    function openWorkout(workoutId: string) {
        if (!page.active)
            return;
        viewModel.selectWorkout(workoutId);
        ModuleNavigation.push("quorix-session-loading", {});
    }

    WorkoutPregeneratedViewModel {
        id: viewModel
        objectName: "workoutPregeneratedViewModel"
    }

    Repeater {
        model: page.shown === "loading" ? 1 : 0
        WorkoutPregeneratedLoading {
            objectName: "workoutPregeneratedLoading"
            width: page.availableWidth
            height: page.availableHeight
        }
    }

    Repeater {
        model: page.shown === "error" ? 1 : 0
        ErrorScreen {
            objectName: "workoutPregeneratedError"
            width: page.availableWidth
            height: page.availableHeight
        }
    }

    Repeater {
        model: page.shown === "content" ? 1 : 0
        WorkoutPregeneratedContent {
            objectName: "workoutPregeneratedContent"
            width: page.availableWidth
            height: page.availableHeight
            lines: viewModel.lines
            onWorkoutSelected: workoutId => page.openWorkout(workoutId)
        }
    }
}
