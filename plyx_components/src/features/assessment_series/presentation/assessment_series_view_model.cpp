/*
 * Bridges one series notifier to QML. attached subscribes to the notifier for seriesId, and follow
 * copies each new state into m_state through apply, which raises the change signals. The invokable
 * actions reach the notifier only through notifier(), so they do nothing before attachment,
 * without an id, or once released. After release, attached keeps the state already shown and only
 * repeats its loading and error flags.
 */
#include "features/assessment_series/presentation/assessment_series_view_model.h"

#include "utils/components_logging.h"

namespace plyx::assessments {

void AssessmentSeriesViewModel::attached() {
    // Drops any earlier subscription first, so a changed seriesId never leaves the old series
    // followed.
    m_subscription.close();
    if (m_released) {
        setAsyncState(loading(), error());
        return;
    }
    // Cleared before following, so apply compares the first state against an empty one: m_starts 0
    // against the build's 1 marks a new question.
    m_state = {};
    m_starts = 0;
    emit seriesChanged();
    emit currentAssessmentKeyChanged();
    if (!m_seriesId) {
        setAsyncState(false, true);
        return;
    }
    const state::NotifierProvider<AssessmentSeries> provider = assessmentSeriesProvider(*m_seriesId);
    // The subscription only reports later changes; the direct follow shows the state as it stands
    // now.
    m_subscription = provider.subscribeIn(*container(), [this, provider] { follow(provider); });
    follow(provider);
}

void AssessmentSeriesViewModel::follow(const state::NotifierProvider<AssessmentSeries>& provider) {
    try {
        const AssessmentSeriesState next = container()->read(provider);
        apply(next, container()->read(provider.notifier()).starts());
        setAsyncState(false, false);
    } catch (const std::exception& e) {
        qCInfo(lcComponents) << "series" << seriesId() << "has no state:" << e.what();
        setAsyncState(false, true);
    } catch (...) {
        qCInfo(lcComponents) << "series" << seriesId() << "has no state";
        setAsyncState(false, true);
    }
}

void AssessmentSeriesViewModel::apply(const AssessmentSeriesState& next, int starts) {
    // Compared with the previous status, so the signal fires once on entering success, not on each
    // later change while status stays success.
    const bool succeeded =
        next.status == FormSubmissionStatus::success && m_state.status != FormSubmissionStatus::success;
    // A new user rebuilds the series at the same first question, so only starts moving from 1 to 2
    // marks the input to be reset.
    const bool newQuestion = next.currentAssessment.id != m_state.currentAssessment.id || starts != m_starts;
    m_state = next;
    m_starts = starts;
    emit seriesChanged();
    if (newQuestion)
        emit currentAssessmentKeyChanged();
    if (succeeded)
        emit submissionSucceeded();
}

void AssessmentSeriesViewModel::release() {
    if (m_released)
        return;
    m_released = true;
    restart();
}

AssessmentSeries* AssessmentSeriesViewModel::notifier() {
    if (!container() || m_released || !m_seriesId)
        return nullptr;
    return &container()->read(assessmentSeriesProvider(*m_seriesId).notifier());
}

// A call before the view model is attached, or after its page has let the series go, does nothing.
void AssessmentSeriesViewModel::addAnswer(const QVariant& value) {
    safely("addAnswer", [&] {
        if (AssessmentSeries* series = notifier())
            series->addAnswer(value.typeId() == QMetaType::QString ? std::optional(value.toString())
                                                                   : std::nullopt);
    });
}

void AssessmentSeriesViewModel::setNextAssessment() {
    safely("setNextAssessment", [this] {
        if (AssessmentSeries* series = notifier())
            series->setNextAssessment();
    });
}

void AssessmentSeriesViewModel::setPreviousAssessment() {
    safely("setPreviousAssessment", [this] {
        if (AssessmentSeries* series = notifier())
            series->setPreviousAssessment();
    });
}

void AssessmentSeriesViewModel::submitAnswers() {
    safely("submitAnswers", [this] {
        if (AssessmentSeries* series = notifier())
            series->submitAnswers();
    });
}

} // namespace plyx::assessments
