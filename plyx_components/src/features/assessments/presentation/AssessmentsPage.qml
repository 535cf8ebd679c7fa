pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The page "assessments": the user's assessments in sections with the counter of completed rows. It shows the
// loading view while the list loads (also for another user), the shared error page when loading failed, and
// the list otherwise; while the list loads again after a submission the earlier rows stay.
// A tap on a row counts an assessment start and opens the assessment or the series on top of the list.
// Only the view shown exists; each is made by a repeater of this file, so that it may use the view model.
PlyxPage {
    id: page
    routeName: "assessments"

    readonly property string shown: viewModel.error ? "error" : viewModel.loading ? "loading" : "content"

    function openRow(sectionIndex: int, rowIndex: int) {
        const next = viewModel.openRow(sectionIndex, rowIndex);
        if (next.route !== undefined)
            ModuleNavigation.push(next.route, next.parameters);
    }

    AssessmentsViewModel {
        id: viewModel
        objectName: "assessmentsViewModel"
    }

    Repeater {
        model: page.shown === "loading" ? 1 : 0
        AssessmentsLoadingList {
            objectName: "assessmentsLoadingList"
            width: page.availableWidth
            height: page.availableHeight
        }
    }

    Repeater {
        model: page.shown === "error" ? 1 : 0
        ErrorScreen {
            objectName: "assessmentsError"
            width: page.availableWidth
            height: page.availableHeight
        }
    }

    Repeater {
        model: page.shown === "content" ? 1 : 0
        AssessmentsContentList {
            objectName: "assessmentsContentList"
            width: page.availableWidth
            height: page.availableHeight
            entries: viewModel.entries
            completed: viewModel.completed
            total: viewModel.total
            onRowTapped: (sectionIndex, rowIndex) => page.openRow(sectionIndex, rowIndex)
        }
    }
}
