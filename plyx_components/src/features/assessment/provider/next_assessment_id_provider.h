#pragma once

// The assessment that follows a finished one in its section of the assessments list.

#include "features/assessments/domain/assessment_info.h"

#include <plyx/state/state.h>

#include <QList>

#include <optional>

namespace plyx::assessment {

// The id of the single assessment right after the first row of `assessmentId` in that row's section; none
// when no row is that assessment, when it is the section's last row, or when the next row is a series.
// Rows are matched by their assessment id alone, so a series whose id equals the assessment's is no match.
[[nodiscard]] std::optional<qint64> nextAssessmentId(const QList<assessments::AssessmentCategory>& categories,
                                                     qint64 assessmentId);

// The next assessment after `assessmentId` while a list page keeps the assessments list: none when no list
// exists at the moment of the build (the list is never made from here; the rule then does not follow
// it), and none while the list loads, loads again or has failed.
[[nodiscard]] std::optional<qint64> followNextAssessment(state::Ref& ref, qint64 assessmentId);

inline const auto nextAssessmentIdProvider = state::family<state::Provider<std::optional<qint64>>, qint64>(
    [](state::Ref& ref, qint64 assessmentId) { return followNextAssessment(ref, assessmentId); },
    "nextAssessmentIdProvider", true);

} // namespace plyx::assessment
