/*
 * Finds the assessment that comes right after a given one within the same section of the
 * assessments list. The provider family in the header calls followNextAssessment, which reads the
 * list only when it already exists in the container and has settled. It then hands the list's
 * categories to nextAssessmentId, which scans them in order.
 */
#include "features/assessment/provider/next_assessment_id_provider.h"

#include "features/assessments/provider/assessments_providers.h"

namespace plyx::assessment {

std::optional<qint64> nextAssessmentId(const QList<assessments::AssessmentCategory>& categories,
                                       qint64 assessmentId) {
    for (const assessments::AssessmentCategory& category : categories) {
        const QList<assessments::AssessmentInfo>& rows = category.items;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows.at(i).assessmentId != assessmentId)
                continue;
            if (i + 1 >= rows.size())
                return std::nullopt;
            return rows.at(i + 1).assessmentId;
        }
    }
    return std::nullopt;
}

std::optional<qint64> followNextAssessment(state::Ref& ref, qint64 assessmentId) {
    if (!ref.container().exists(assessments::assessmentsProvider))
        return std::nullopt;
    // Watched rather than read, so this value is built again whenever the list changes or reloads.
    const auto list = ref.watch(assessments::assessmentsProvider);
    if (list.isLoading() || list.hasError() || !list.hasValue())
        return std::nullopt;
    return nextAssessmentId(*list.value(), assessmentId);
}

} // namespace plyx::assessment
