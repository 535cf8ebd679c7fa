#pragma once

// The enumerations that screens compare with, readable in QML by name: FormSubmissionStatus.Success,
// AssessmentType.VideoSlider, PageType.Infographic. QML reads only enumeration values that start with a
// capital letter, so each is a mirror of the C++ enumeration with its values capitalised; the numbers are
// the C++ ones, which are the values' fixed order.

#include "utils/form_submission_status.h"

#include <models/assessment.h>
#include <models/relief_response.h>

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace plyx::qml_enums {

namespace form_submission_status {
Q_NAMESPACE
QML_NAMED_ELEMENT(FormSubmissionStatus)
enum Value {
    Initial = static_cast<int>(FormSubmissionStatus::initial),
    InProgress = static_cast<int>(FormSubmissionStatus::inProgress),
    Success = static_cast<int>(FormSubmissionStatus::success),
    Failure = static_cast<int>(FormSubmissionStatus::failure),
};
Q_ENUM_NS(Value)
} // namespace form_submission_status

namespace assessment_type {
Q_NAMESPACE
QML_NAMED_ELEMENT(AssessmentType)
enum Value {
    Dropdown = static_cast<int>(api::AssessmentType::dropdown),
    VideoSlider = static_cast<int>(api::AssessmentType::videoSlider),
    MultipleChoice = static_cast<int>(api::AssessmentType::multipleChoice),
    DiscreteSlider = static_cast<int>(api::AssessmentType::discreteSlider),
};
Q_ENUM_NS(Value)
} // namespace assessment_type

namespace page_type {
Q_NAMESPACE
QML_NAMED_ELEMENT(PageType)
enum Value {
    Assessment = static_cast<int>(api::PageType::assessment),
    Prescription = static_cast<int>(api::PageType::prescription),
    Infographic = static_cast<int>(api::PageType::infographic),
};
Q_ENUM_NS(Value)
} // namespace page_type

} // namespace plyx::qml_enums
