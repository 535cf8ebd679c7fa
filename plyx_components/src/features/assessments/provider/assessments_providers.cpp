#include "features/assessments/provider/assessments_providers.h"

namespace plyx::assessments {

// The holders of the backend's data load again for another user or backend; the repository they read is
// always the current configuration's (a configuration message changes the keys in one batch).
QCoro::Task<QList<AssessmentCategory>> loadAssessments(state::Ref ref) {
    const QString userId = watchRequestIdentity(ref).userId;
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
    watchRequestIdentity(ref);
    const std::shared_ptr<AssessmentsRepository> repository = ref.read(assessmentsRepositoryProvider);
    co_return co_await repository->getAssessment(id);
}

} // namespace plyx::assessments
