pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The page "prescriptions": the exercises prescribed to the user, grouped by body segment. It shows the
// loading view while the list loads (also for another user), the shared error page when loading failed, and
// the list otherwise. A card opens the player on top of the list; the page stays on the stack under it and
// keeps the list holder loaded, so the player's next and previous follow this list.
// Only the view shown exists; each is made by a repeater of this file, so that it may use the view model.
PlyxPage {
    id: page
    routeName: "prescriptions"

    readonly property string shown: viewModel.error ? "error" : viewModel.loading ? "loading" : "content"

    function openCard(index: int) {
        const next = viewModel.openCard(index);
        if (next.route !== undefined)
            ModuleNavigation.push(next.route, next.parameters);
    }

    PrescriptionsViewModel {
        id: viewModel
        objectName: "prescriptionsViewModel"
    }

    Repeater {
        model: page.shown === "loading" ? 1 : 0
        PrescriptionsLoadingList {
            objectName: "prescriptionsLoadingList"
            width: page.availableWidth
            height: page.availableHeight
        }
    }

    Repeater {
        model: page.shown === "error" ? 1 : 0
        ErrorScreen {
            objectName: "prescriptionsError"
            width: page.availableWidth
            height: page.availableHeight
        }
    }

    Repeater {
        model: page.shown === "content" ? 1 : 0
        PrescriptionsContentList {
            objectName: "prescriptionsContentList"
            width: page.availableWidth
            height: page.availableHeight
            segments: viewModel.segments
            onCardTapped: index => page.openCard(index)
        }
    }
}
