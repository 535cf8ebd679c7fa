#pragma once

// The first backend client's records as QML sees them, as value types. The client library knows nothing of
// QML; its records are registered from here.

#include <models/assessment.h>
#include <models/assessments_dimensions.h>
#include <models/prescribed_exercise.h>
#include <models/relief_response.h>

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace plyx::api_qml {

struct AssessmentForeign {
    Q_GADGET
    QML_FOREIGN(plyx::api::Assessment)
    QML_VALUE_TYPE(assessment)
};

struct AvailableAssessmentValueForeign {
    Q_GADGET
    QML_FOREIGN(plyx::api::AvailableAssessmentValue)
    QML_VALUE_TYPE(availableAssessmentValue)
};

struct AssessmentSerieForeign {
    Q_GADGET
    QML_FOREIGN(plyx::api::AssessmentSerie)
    QML_VALUE_TYPE(assessmentSerie)
};

// The prescription's instruction line; the workout records have an exerciseCue of their own.
struct PrescriptionCueForeign {
    Q_GADGET
    QML_FOREIGN(plyx::api::ExerciseCue)
    QML_VALUE_TYPE(prescriptionCue)
};

struct PrescribedExerciseForeign {
    Q_GADGET
    QML_FOREIGN(plyx::api::PrescribedExercise)
    QML_VALUE_TYPE(prescribedExercise)
};

struct BodySegmentExerciseForeign {
    Q_GADGET
    QML_FOREIGN(plyx::api::BodySegmentExercise)
    QML_VALUE_TYPE(bodySegmentExercise)
};

struct PageForeign {
    Q_GADGET
    QML_FOREIGN(plyx::api::Page)
    QML_VALUE_TYPE(page)
};

struct ReliefResponseForeign {
    Q_GADGET
    QML_FOREIGN(plyx::api::ReliefResponse)
    QML_VALUE_TYPE(reliefResponse)
};

} // namespace plyx::api_qml
