#include "features/assessment_series/presentation/assessment_series_view_model.h"

#include <stdexcept>

namespace plyx::assessments {

void AssessmentSeriesViewModel::attached() {
    m_state = {};
    emit seriesChanged();
    watchValue(assessmentSeriesProvider(m_seriesId),
               [this](const AssessmentSeriesState& next) { apply(next); });
}

void AssessmentSeriesViewModel::apply(const AssessmentSeriesState& next) {
    const bool succeeded =
        next.status == FormSubmissionStatus::success && m_state.status != FormSubmissionStatus::success;
    m_state = next;
    emit seriesChanged();
    if (succeeded)
        emit submissionSucceeded();
}

AssessmentSeries& AssessmentSeriesViewModel::notifier() {
    if (!container())
        throw std::logic_error("the view model is not attached");
    return container()->read(assessmentSeriesProvider(m_seriesId).notifier());
}

void AssessmentSeriesViewModel::addAnswer(const QVariant& value) {
    safely("addAnswer", [&] {
        if (value.typeId() == QMetaType::QString)
            notifier().addAnswer(value.toString());
        else
            notifier().addAnswer(std::nullopt);
    });
}

void AssessmentSeriesViewModel::setNextAssessment() {
    safely("setNextAssessment", [this] { notifier().setNextAssessment(); });
}

void AssessmentSeriesViewModel::setPreviousAssessment() {
    safely("setPreviousAssessment", [this] { notifier().setPreviousAssessment(); });
}

void AssessmentSeriesViewModel::submitAnswers() {
    safely("submitAnswers", [this] { notifier().submitAnswers(); });
}

} // namespace plyx::assessments
