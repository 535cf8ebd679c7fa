#include "features/assessment/provider/assessment_input_provider.h"

#include "features/assessments/data/assessments_repository.h"
#include "features/assessments/provider/assessments_providers.h"
#include "persistence/module_keys_manager.h"
#include "persistence/usage_data_manager.h"
#include "utils/components_logging.h"

namespace plyx::assessment {

AssessmentInputState AssessmentInputState::copyWith(std::optional<QList<QString>> nextAnswers,
                                                    std::optional<QString> nextAnswer,
                                                    std::optional<FormSubmissionStatus> nextStatus) const {
    AssessmentInputState next = *this;
    if (nextAnswers)
        next.answers = std::move(*nextAnswers);
    if (nextAnswer)
        next.answer = std::move(*nextAnswer);
    if (nextStatus)
        next.status = *nextStatus;
    return next;
}

api::AssessmentValueMap AssessmentInputState::mapValues() const {
    api::AssessmentValueMap values;
    if (answers.size() == 2)
        values.set(assessment.id, api::BilateralAnswer{answers.at(0), answers.at(1)});
    else if (answers.size() == 1)
        values.set(assessment.id, answers.at(0));
    return values;
}

size_t qHash(const AssessmentInputState& state, size_t seed) {
    return qHashMulti(seed, state.assessment, state.answers, state.answer, static_cast<int>(state.status));
}

AnswerStep answerStep(const AssessmentInputState& state) {
    if (!state.assessment.isBilateral)
        return {QStringLiteral("Confirm"), QStringLiteral("assesment"), QString()};
    if (state.answers.size() == 2)
        return {QStringLiteral("Confirm Values"), QStringLiteral("assesment-right"), QStringLiteral("Right")};
    return {QStringLiteral("Confirm Side"), QStringLiteral("assesment-left"), QStringLiteral("Left")};
}

AssessmentInputState AssessmentInput::build(state::Ref& ref) {
    // A new user starts afresh: one user's answer is never sent under another's id.
    ref.watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
    return AssessmentInputState{m_assessment, {}, {}, FormSubmissionStatus::initial};
}

void AssessmentInput::addAnswer(const std::optional<QString>& value) {
    if (!value)
        return;
    const AssessmentInputState& current = state();
    QList<QString> answers = current.answers;
    if (m_assessment.isBilateral) {
        if (answers.isEmpty())
            answers.append(*value);
        else if (answers.size() <= 2)
            answers[answers.size() - 1] = *value;
        else
            return;
    } else if (answers.isEmpty()) {
        answers.append(*value);
    } else {
        answers[0] = *value;
    }
    setState(current.copyWith(std::move(answers), *value));
}

void AssessmentInput::confirmAnswer() {
    const AssessmentInputState& current = state();
    if (current.status == FormSubmissionStatus::inProgress)
        return;
    if (m_assessment.isBilateral) {
        if (current.answers.size() == 1) {
            setState(current.copyWith(QList<QString>{current.answers.at(0), QString()}, QString()));
        } else if (current.answers.size() == 2) {
            api::AssessmentValueMap values;
            values.set(m_assessment.id, api::BilateralAnswer{current.answers.at(0), current.answers.at(1)});
            submitAnswers(std::move(values));
        }
        return;
    }
    if (current.answers.isEmpty())
        return;
    api::AssessmentValueMap values;
    values.set(m_assessment.id, current.answers.at(0));
    submitAnswers(std::move(values));
}

namespace {

// What a successful submission does beyond this screen's state: the list reloads its completion marks and
// the submission is counted. Reached through a ref kept from before the request, so it works after the
// holder is gone, as long as the container lives.
void recordSubmission(state::Ref& ref) {
    try {
        ref.invalidate(assessments::assessmentsProvider);
        ref.read(usageDataManagerProvider.notifier()).incrementAssessmentsSubmitted();
    } catch (const state::DisposedRefError&) {
        // The module has closed meanwhile: there is no list and no counter left to tell.
    } catch (const std::exception& e) {
        qCWarning(lcComponents) << "the submitted assessment could not be recorded:" << e.what();
    }
}

} // namespace

QCoro::Task<> AssessmentInput::submitAnswers(api::AssessmentValueMap values) {
    if (state().status == FormSubmissionStatus::inProgress)
        co_return;
    setState(state().copyWith(std::nullopt, std::nullopt, FormSubmissionStatus::inProgress));

    // Taken before the request: the screen may go while it runs (its back button stays usable), and with
    // it this notifier; a configuration message may come meanwhile.
    const state::Alive alive = this->alive();
    std::optional<state::Ref> ref;
    std::optional<ConfigurationGeneration> configuration;
    bool succeeded = false;
    try {
        ref.emplace(this->ref());
        configuration.emplace(ref->container());
        const QString userId = ref->watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
        const std::shared_ptr<assessments::AssessmentsRepository> repository =
            ref->read(assessments::assessmentsRepositoryProvider);
        co_await repository->submitAssessmentValue(userId, std::move(values));
        succeeded = true;
    } catch (const std::exception& e) {
        qCDebug(lcComponents) << "the assessment submission failed:" << e.what();
    } catch (...) {
        qCDebug(lcComponents) << "the assessment submission failed";
    }

    // The state is this build's only while it is still the holder's build: a new user id rebuilds it.
    const bool ownState = alive && (!ref || ref->mounted());
    if (succeeded && !configuration->isCurrent()) {
        // Stored under a configuration that has ended: nothing of the current one hears of it, and a
        // screen still showing the answer offers its button again rather than a completion dialog.
        qCInfo(lcComponents) << "an assessment submission ended after a new configuration; not counted";
        if (ownState)
            setState(state().copyWith(std::nullopt, std::nullopt, FormSubmissionStatus::initial));
        co_return;
    }
    if (succeeded) {
        // The list is invalidated before the status turns to success, so the completion dialog that the
        // success opens never sees the list as it was before the submission.
        recordSubmission(*ref);
        if (ownState)
            setState(state().copyWith(std::nullopt, std::nullopt, FormSubmissionStatus::success));
        co_return;
    }
    if (ownState)
        setState(state().copyWith(std::nullopt, std::nullopt, FormSubmissionStatus::failure));
}

} // namespace plyx::assessment
