pragma ComponentBehavior: Bound
import QtQuick
import Plyx.Components

// The answer body of the assessment page and the series page: a list that always scrolls, holding the
// question, the directions and the input kind of the assessment's type, with the confirm button (or a spinner
// while the caller submits) floating at the bottom centre. The input kind is the scroller (see InputScroller
// and SliderScroller), so the kinds that list answers build only the answers in view.
//   AssessmentInputContent {
//       anchors.fill: parent
//       inputKey: "assesment-left"            // a new key makes the input kind afresh, with nothing chosen
//       assessment: model.assessment           // the `assessment` record
//       title: Component { Text { ... } }      // the question, built by the caller
//       directions: Component { Text { ... } } // optional: null (the default) leaves the directions out
//       initialValue: ""                       // answer shown as chosen; only the multiple-choice kind uses it
//       buttonText: "Confirm"
//       confirmEnabled: model.isValid          // false: no button at all, not a disabled one
//       status: model.status                   // a FormSubmissionStatus value
//       onAnswered: value => model.addAnswer(value)
//       onPressed: model.confirmAnswer()
//   }
// `answered(value)` forwards every answer the input kind emits, unchanged: the chosen value's "value" text, or
// the whole seconds of the video slider in decimal. Nothing is emitted before the user chooses or moves.
// While `status` is FormSubmissionStatus.InProgress a 50 x 50 spinner stands in place of the button, also
// when `confirmEnabled` is true. A window less than 670 high is a small screen: smaller gaps above the
// title (8, else 32) and above the input (24, else 36), and a smaller discrete-slider picture.
// `title` and `directions` are made with their own context, so they may be components of a file with bound
// component behaviour; they take the content's width less 24 on each side, and are made anew with the input
// kind. The content paints the assessments background (the page background when the theme sets none) over
// all of its area.
Item {
    id: root

    property string inputKey
    property assessment assessment
    property Component title: null
    property Component directions: null
    property string initialValue
    property string buttonText
    property bool confirmEnabled: false
    property int status: FormSubmissionStatus.Initial

    signal answered(string value)
    signal pressed

    // The input kind shown now (DropDownValues, VideoSliderValues, MultipleChoiceValues or
    // DiscreteSliderValues), made afresh for every key.
    readonly property Item input: inputSlot.item
    readonly property int inputKind: AssessmentInputRules.inputKind(assessment)
    readonly property var layout: AssessmentInputRules.layout(Window.height)

    // Makes the input kind again from nothing, so no choice and no video carries over to the next side or
    // question.
    onInputKeyChanged: inputSlot.rebuild()

    implicitWidth: 375
    implicitHeight: 667

    Rectangle {
        anchors.fill: parent
        color: Theme.colorOr(Theme.assessmentsBackground, Theme.pageBackground)
    }

    // The input kind, which is also the scroller of the content (see InputScroller and SliderScroller): above
    // its own part it makes `leadingPart`, below it leaves room for the last content to scroll clear of the
    // button.
    ComponentSlot {
        id: inputSlot
        objectName: "inputSlot"
        anchors.fill: parent
        fill: true
        sourceComponent: [dropDown, videoSlider, multipleChoice, discreteSlider][root.inputKind]
    }

    ComponentSlot {
        objectName: "confirmSlot"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        sourceComponent: root.status === FormSubmissionStatus.InProgress ? spinner : root.confirmEnabled ? button : null
    }

    Component {
        id: spinner

        Item {
            objectName: "submitSpinner"
            implicitWidth: 50
            implicitHeight: 50

            LoadingFadingCircle {
                anchors.centerIn: parent
                size: 50
            }
        }
    }

    Component {
        id: button

        Item {
            objectName: "confirmBox"
            implicitWidth: confirm.implicitWidth
            implicitHeight: confirm.implicitHeight + 8

            FilledButton {
                id: confirm
                objectName: "confirmButton"
                text: root.buttonText
                onClicked: root.pressed()
            }
        }
    }

    // What every input kind shows above its own part: the gap, the question, the directions when given, and
    // the gap above the input.
    Component {
        id: leadingPart

        Column {
            Item {
                objectName: "topGap"
                width: 1
                height: root.layout.topGap
            }
            ComponentSlot {
                objectName: "titleSlot"
                width: parent.width
                sourceComponent: root.title
            }
            Item {
                width: 1
                height: 8
            }
            ComponentSlot {
                objectName: "directionsSlot"
                width: parent.width
                active: root.directions !== null
                visible: active
                sourceComponent: root.directions
            }
            Item {
                objectName: "inputGap"
                width: 1
                height: root.layout.inputGap
            }
        }
    }

    Component {
        id: dropDown

        DropDownValues {
            inputKey: root.inputKey
            leading: leadingPart
            assessment: root.assessment
            onAnswered: value => root.answered(value)
        }
    }

    Component {
        id: videoSlider

        VideoSliderValues {
            inputKey: root.inputKey
            leading: leadingPart
            videoUrl: root.assessment.assessmentVideo
            onAnswered: value => root.answered(value)
        }
    }

    Component {
        id: multipleChoice

        MultipleChoiceValues {
            inputKey: root.inputKey
            leading: leadingPart
            assessment: root.assessment
            videoUrl: root.assessment.assessmentVideo
            initialValue: root.initialValue
            onAnswered: value => root.answered(value)
        }
    }

    Component {
        id: discreteSlider

        DiscreteSliderValues {
            inputKey: root.inputKey
            leading: leadingPart
            assessment: root.assessment
            onAnswered: value => root.answered(value)
        }
    }
}
