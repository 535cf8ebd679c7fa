#include "features/assessments/provider/assessments_providers.h"

namespace plyx::assessments {

QCoro::Task<QList<AssessmentCategory>> loadAssessments(state::Ref ref) {
    const QString userId = ref.watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
    const std::shared_ptr<AssessmentsRepository> repository = ref.read(assessmentsRepositoryProvider);
    co_return co_await repository->getAssessmentCategories(userId);
}

AssessmentsCounter countAssessments(const state::AsyncValue<QList<AssessmentCategory>>& list) {
    if (list.isLoading() || list.hasError() || !list.hasValue())
        return {};
    AssessmentsCounter counter;
    for (const AssessmentCategory& section : *list.value()) {
        for (const AssessmentInfo& row : section.items) {
            ++counter.total;
            if (row.completed)
                ++counter.completed;
        }
    }
    return counter;
}

QCoro::Task<api::Assessment> loadAssessment(state::Ref ref, qint64 id) {
    const std::shared_ptr<AssessmentsRepository> repository = ref.read(assessmentsRepositoryProvider);
    co_return co_await repository->getAssessment(id);
}

} // namespace plyx::assessments
