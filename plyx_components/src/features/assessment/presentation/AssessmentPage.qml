pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The page of one assessment, by id (its decimal text): the loading page while the assessment loads, the shared error page
// when it cannot be loaded, and then the assessment screen, which submits the answers itself. Only the view
// shown exists.
PlyxPage {
    id: page

    required property string assessmentId
    readonly property string shown: model.error ? "error" : model.loading ? "loading" : "content"

    routeName: "assessment"

    AssessmentPageModel {
        id: model
        assessmentId: page.assessmentId
    }

    Repeater {
        model: page.shown === "loading" ? 1 : 0

        AssessmentLoading {
            anchors.fill: parent
        }
    }

    Repeater {
        model: page.shown === "error" ? 1 : 0

        ErrorScreen {
            objectName: "assessmentError"
            anchors.fill: parent
        }
    }

    Repeater {
        model: page.shown === "content" ? 1 : 0

        AssessmentContent {
            anchors.fill: parent
            assessment: model.assessment
        }
    }
}
