pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The completion dialog of a series: the series' name in upper case above "Complete", its thumbnail in the
// card with the success badge, and "See All Assessments", which asks its page to close the dialog and
// itself (`seeAllAssessments`).
AssessmentCompleteLayout {
    id: root

    required property string seriesName
    required property string seriesThumbnail

    signal seeAllAssessments

    objectName: "assessmentSeriesCompleteDialog"
    label: root.seriesName.toUpperCase()

    card: CachedImage {
        objectName: "seriesThumbnail"
        // Asked for at 55 x 55; the card lays it out over its whole face.
        implicitWidth: 55
        implicitHeight: 55
        anchors.fill: parent
        imageUrl: root.seriesThumbnail
    }

    buttons: [
        TextButton {
            objectName: "seeAllAssessmentsButton"
            text: "See All Assessments"
            onClicked: root.seeAllAssessments()
        }
    ]
}
