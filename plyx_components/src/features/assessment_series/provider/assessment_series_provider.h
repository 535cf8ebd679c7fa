#pragma once

// The state behind the series screen: one holder per series id, alive while the screen watches it.

#include "features/assessment_series/provider/assessment_series_state.h"

#include <plyx/state/state.h>

#include <QCoroTask>

#include <optional>
#include <stdexcept>

namespace plyx::assessments {

// Raised by the build when the loaded list has no row for the series, or the series has no assessments.
class SeriesNotAvailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Moves through the questions of one series and submits all its answers at once.
class AssessmentSeries : public state::Notifier<AssessmentSeriesState> {
public:
    explicit AssessmentSeries(qint64 seriesId)
        : m_seriesId(seriesId) {}

    // Stores the answer of the question on screen; an absent value changes nothing.
    void addAnswer(const std::optional<QString>& value);
    // The next question, with its stored answer; nothing happens on the last question.
    void setNextAssessment();
    // The previous question, with its stored answer. The answer of the question being left is dropped
    // when it has one; nothing happens on the first question.
    void setPreviousAssessment();
    // Posts every answer for the current user and moves `status` along. Does nothing while a submission
    // runs. A success reloads the assessments list and counts one submission for the whole series, also
    // when the holder was disposed while the request ran (then no state is touched), but not once a new
    // configuration has come: then it touches nothing, and a state still shown goes back to initial.
    QCoro::Task<> submitAnswers();

    [[nodiscard]] qint64 seriesId() const { return m_seriesId; }
    // How often the series has started from its first question with no answers: once at first, and again
    // for every new user.
    [[nodiscard]] int starts() const { return m_starts; }

protected:
    // The series row of the assessments list as it is now (the previous list while it reloads), read
    // without watching it. A failed list without an earlier one raises its error; a list that is not there
    // or still loading counts as empty, so the series is not found. Watches the user id: a new user starts
    // the series afresh.
    AssessmentSeriesState build(state::Ref& ref) override;

private:
    qint64 m_seriesId;
    int m_starts = 0;
};

// One series state per series id, disposed when no screen watches it.
inline const state::Family<state::NotifierProvider<AssessmentSeries>, qint64> assessmentSeriesProvider =
    state::notifierFamily<AssessmentSeries, qint64>("assessmentSeriesProvider", true);

} // namespace plyx::assessments
