#include "features/assessment_series/provider/assessment_series_provider.h"

#include "features/assessments/provider/assessments_providers.h"
#include "persistence/module_keys_manager.h"
#include "persistence/usage_data_manager.h"
#include "utils/components_logging.h"

namespace plyx::assessments {

namespace {

QString keyOf(const api::Assessment& assessment) {
    return QString::number(assessment.id);
}

// The categories of the list as they stand, without making the list's holder when no screen has it.
QList<AssessmentCategory> currentCategories(state::Ref& ref) {
    if (!ref.container().exists(assessmentsProvider))
        return {};
    const state::AsyncValue<QList<AssessmentCategory>> list = ref.read(assessmentsProvider);
    if (list.hasValue())
        return *list.value();
    if (list.hasError())
        std::rethrow_exception(list.errorPointer());
    return {};
}

} // namespace

AssessmentSeriesState AssessmentSeries::build(state::Ref& ref) {
    // A new user starts the series afresh at its first question: one user's answers are never sent under
    // another's id.
    ref.watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
    ++m_starts;
    for (const AssessmentCategory& category : currentCategories(ref)) {
        for (const AssessmentInfo& row : category.items) {
            if (row.seriesId != m_seriesId)
                continue;
            if (row.assessments.isEmpty())
                throw SeriesNotAvailable("the series has no assessments");
            AssessmentSeriesState initial;
            initial.seriesInfo = row;
            initial.seriesAssessments = row.assessments;
            initial.currentAssessment = row.assessments.first();
            initial.totalQuestions = static_cast<int>(row.assessments.size());
            return initial;
        }
    }
    throw SeriesNotAvailable("the assessments list has no such series");
}

void AssessmentSeries::addAnswer(const std::optional<QString>& value) {
    if (!value)
        return;
    const AssessmentSeriesState& current = state();
    SeriesAnswers answers = current.answers;
    answers.set(keyOf(current.currentAssessment), *value);
    setState(current.copyWith({.answers = answers, .currentAnswerQuestion = *value}));
}

void AssessmentSeries::setNextAssessment() {
    const AssessmentSeriesState& current = state();
    const int n = current.currentNumberQuestion;
    if (n + 1 > current.totalQuestions || n < 0 || n >= current.seriesAssessments.size())
        return;
    const api::Assessment& next = current.seriesAssessments.at(n);
    setState(
        current.copyWith({.currentAnswerQuestion = current.answers.value(keyOf(next)).value_or(QString()),
                          .currentAssessment = next,
                          .currentNumberQuestion = n + 1}));
}

void AssessmentSeries::setPreviousAssessment() {
    const AssessmentSeriesState& current = state();
    const int n = current.currentNumberQuestion;
    if (n - 1 < 1 || n - 2 >= current.seriesAssessments.size())
        return;
    const api::Assessment& previous = current.seriesAssessments.at(n - 2);
    const std::optional<QString> stored = current.answers.value(keyOf(previous));
    SeriesAnswers answers = current.answers;
    if (!current.currentAnswerQuestion.isEmpty())
        answers.remove(keyOf(current.currentAssessment));
    setState(current.copyWith({.answers = answers,
                               .currentAnswerQuestion = stored.value_or(QString()),
                               .currentAssessment = previous,
                               .currentNumberQuestion = n - 1}));
}

QCoro::Task<> AssessmentSeries::submitAnswers() {
    // Taken before the request: after it, this notifier may be gone, or rebuilt for another user, and a
    // configuration message may have come.
    const state::Alive alive = this->alive();
    std::optional<state::Ref> build;
    std::weak_ptr<state::ContainerLife> containerLife;
    std::optional<ConfigurationGeneration> configuration;
    try {
        build.emplace(ref());
        containerLife = ref().container().life();
        if (state().status == FormSubmissionStatus::inProgress)
            co_return;
        configuration.emplace(ref().container());
        setState(state().copyWith({.status = FormSubmissionStatus::inProgress}));
        const QString userId = ref().watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
        const std::shared_ptr<AssessmentsRepository> repository = ref().read(assessmentsRepositoryProvider);
        co_await repository->submitAssessmentValue(userId, state().answers.toValueMap());

        if (!configuration->isCurrent()) {
            // Stored under a configuration that has ended: nothing of the current one hears of it, and a
            // screen still showing the answers offers its button again rather than a completion dialog.
            qCInfo(lcComponents) << "a series submission ended after a new configuration; not counted";
            if (alive && build->mounted())
                setState(state().copyWith({.status = FormSubmissionStatus::initial}));
            co_return;
        }
        if (alive && build->mounted())
            setState(state().copyWith({.status = FormSubmissionStatus::success}));
        // The list and the counters outlive the screen: they hear of the submission even when the screen
        // went while it ran.
        if (const auto life = containerLife.lock(); life && life->container) {
            life->container->invalidate(assessmentsProvider);
            life->container->read(usageDataManagerProvider.notifier()).incrementAssessmentsSubmitted();
        }
    } catch (...) {
        try {
            if (alive && build && build->mounted())
                setState(state().copyWith({.status = FormSubmissionStatus::failure}));
        } catch (...) {
            // The holder is in error: there is no state to mark.
        }
    }
}

} // namespace plyx::assessments
