/*
 * Connects the assessment view models to their providers when each model is attached. The page and
 * next-assessment models bind the provider for their id into a field; without an id they bind
 * nothing. AssessmentInputModel watches the input provider keyed by its assessment, mirrors each
 * state with the answer step derived from it, and forwards answers and confirmations to that
 * provider's notifier.
 */
#include "features/assessment/presentation/assessment_models.h"

#include "features/assessment/provider/next_assessment_id_provider.h"
#include "features/assessments/provider/assessments_providers.h"
#include "persistence/module_keys_manager.h"

#include <variant>

namespace plyx::assessment {

void AssessmentPageModel::attached() {
    if (!m_assessmentId) {
        // An id that did not parse binds no provider; the model's async state is set directly.
        setAsyncState(false, true);
        return;
    }
    bindAsync(assessments::getAssessmentProvider(*m_assessmentId), m_assessment,
              &AssessmentPageModel::assessmentChanged);
}

void AssessmentInputModel::attached() {
    // Reset on each attach, so the first state seen afterwards counts as the starting state and
    // not as a change.
    m_following = false;
    watchValue(assessmentInputProvider(m_assessment),
               [this](const AssessmentInputState& next) { apply(next); });
}

// Example: a status that is already success when first seen emits no succeeded; a status that goes
// from another value to success afterwards emits it once.
void AssessmentInputModel::apply(const AssessmentInputState& next) {
    // Only a change seen while following counts: a state that is already a success when the screen starts
    // following it opens nothing.
    const bool succeededNow = m_following && next.status == FormSubmissionStatus::success &&
                              m_state.status != FormSubmissionStatus::success;
    m_following = true;
    // An equal state emits nothing, so stateChanged fires only on a real change.
    if (next == m_state)
        return;
    m_state = next;
    // The step is recomputed from each new state, so caption, inputKey and sideLabel follow the
    // answers.
    m_step = answerStep(m_state);
    emit stateChanged();
    if (succeededNow)
        emit succeeded();
}

QVariantMap AssessmentInputModel::mapValues() const {
    QVariantMap map;
    const api::AssessmentValueMap values = m_state.mapValues();
    for (const auto& [key, answer] : values.entries()) {
        // A text answer stays a string; the other kind is bilateral and becomes a map of its two
        // sides.
        if (const auto* text = std::get_if<QString>(&answer)) {
            map.insert(key, *text);
        } else {
            const auto& sides = std::get<api::BilateralAnswer>(answer);
            map.insert(key, QVariantMap{{QStringLiteral("left_value"), sides.leftValue},
                                        {QStringLiteral("right_value"), sides.rightValue}});
        }
    }
    return map;
}

void AssessmentInputModel::addAnswer(const QVariant& value) {
    safely("addAnswer", [&] {
        // Without a container there is no provider to read, so the answer is dropped.
        if (!container())
            return;
        std::optional<QString> answer;
        // Null and undefined become no answer; anything else is passed on as text.
        if (value.isValid() && !value.isNull())
            answer = value.toString();
        read(assessmentInputProvider(m_assessment).notifier()).addAnswer(answer);
    });
}

void AssessmentInputModel::confirmAnswer() {
    safely("confirmAnswer", [&] {
        if (container())
            read(assessmentInputProvider(m_assessment).notifier()).confirmAnswer();
    });
}

void NextAssessmentModel::attached() {
    // Without an id the next id is cleared, so nextId reads undefined.
    if (m_assessmentId)
        bind(nextAssessmentIdProvider(*m_assessmentId), m_nextId, &NextAssessmentModel::nextIdChanged);
    else
        assign(m_nextId, std::optional<qint64>(), &NextAssessmentModel::nextIdChanged);
}

void StartingPageModel::attached() {
    // Only the startingPage field of the module keys is bound, so the model updates when that
    // field changes.
    bind(moduleKeysManagerProvider.select(&ModuleKeys::startingPage), m_startingPage,
         &StartingPageModel::startingPageChanged);
}

} // namespace plyx::assessment
