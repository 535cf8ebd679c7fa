#include "features/assessments/provider/assessments_providers.h"

namespace plyx::assessments {

// The holders of the backend's data load again for another user, and only then; the repository they read is
// always the current configuration's (a configuration message changes the keys in one batch), and a client
// kept from before a new key or address sends with the keys in force.
QCoro::Task<QList<AssessmentCategory>> loadAssessments(state::Ref ref) {
    const QString userId = watchUserId(ref);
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

// Read once for its user: a new key or address leaves the assessment, and the answer chosen on it, as they
// are.
QCoro::Task<api::Assessment> loadAssessment(state::Ref ref, qint64 id) {
    watchUserId(ref);
    const std::shared_ptr<AssessmentsRepository> repository = ref.read(assessmentsRepositoryProvider);
    co_return co_await repository->getAssessment(id);
}

} // namespace plyx::assessments
