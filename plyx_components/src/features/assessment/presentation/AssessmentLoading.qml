pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// What the assessment page shows while its assessment loads: the shared loading page without its texts.
LoadingWidget {
    objectName: "assessmentLoading"
    showTexts: false
}
