#pragma once

// The answer state of one assessment on its screen: the answers per side collected so far, the answer
// currently chosen, and the one submission that sends them.

#include "utils/form_submission_status.h"

#include <models/assessment.h>
#include <models/assessment_value_map.h>
#include <plyx/state/state.h>

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace plyx::assessment {

struct AssessmentInputState {
    api::Assessment assessment;
    // One entry for an ordinary assessment; for a bilateral one the left side's answer, then the right's.
    QList<QString> answers;
    // The answer chosen on screen for the current side; empty while that side has none.
    QString answer;
    FormSubmissionStatus status = FormSubmissionStatus::initial;

    // The same state with some fields replaced; the assessment never changes.
    [[nodiscard]] AssessmentInputState
    copyWith(std::optional<QList<QString>> answers = std::nullopt,
             std::optional<QString> answer = std::nullopt,
             std::optional<FormSubmissionStatus> status = std::nullopt) const;

    // Whether the current side has an answer: the screen offers its confirm button only then.
    [[nodiscard]] bool isValid() const { return !answer.isEmpty(); }
    // The answers as the value map the screen hands to a confirm hook: the left and right form with two
    // entries, the one answer with one entry, and nothing otherwise.
    [[nodiscard]] api::AssessmentValueMap mapValues() const;

    [[nodiscard]] QString toString() const { return QStringLiteral("AssessmentInputState"); }
    friend bool operator==(const AssessmentInputState&, const AssessmentInputState&) = default;
};

[[nodiscard]] size_t qHash(const AssessmentInputState& state, size_t seed = 0);

// What the screen shows for the side being answered: the confirm caption, the key of the input (a new key
// starts the input afresh) and the side label of the question.
struct AnswerStep {
    QString caption;
    QString inputKey;
    QString sideLabel;
    friend bool operator==(const AnswerStep&, const AnswerStep&) = default;
};
[[nodiscard]] AnswerStep answerStep(const AssessmentInputState& state);

// Depends on the user id from its first build: a new user starts the answers afresh.
class AssessmentInput : public state::Notifier<AssessmentInputState> {
public:
    explicit AssessmentInput(api::Assessment assessment)
        : m_assessment(std::move(assessment)) {}

    [[nodiscard]] const api::Assessment& assessment() const { return m_assessment; }

    // Keeps an answer for the current side; an absent one is ignored.
    void addAnswer(const std::optional<QString>& value);
    // Moves a bilateral assessment from its answered left side to the right side; otherwise submits the
    // answers, starting the submission without waiting for it. Does nothing while a submission runs.
    void confirmAnswer();
    // Posts the values for the current user and moves the status through in progress to success or
    // failure. Does nothing while a submission runs. A success invalidates the assessments list and counts
    // the submission, also when the screen has gone meanwhile (the backend has the answers by then), but
    // not once a new configuration has come: then it touches nothing, and a state still shown goes back to
    // initial.
    QCoro::Task<> submitAnswers(api::AssessmentValueMap values);

protected:
    AssessmentInputState build(state::Ref& ref) override;

private:
    api::Assessment m_assessment;
};

// One answer state per assessment record (equal records share it), disposed with the last screen that
// watches it.
inline const auto assessmentInputProvider =
    state::notifierFamily<AssessmentInput, api::Assessment>("assessmentInputProvider", true);

} // namespace plyx::assessment

template <> struct std::hash<plyx::assessment::AssessmentInputState> {
    std::size_t operator()(const plyx::assessment::AssessmentInputState& value) const noexcept {
        return plyx::assessment::qHash(value, 0);
    }
};
