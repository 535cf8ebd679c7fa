#pragma once

// The holders of the assessments list and of one assessment.

#include "features/assessments/data/assessments_repository.h"

#include <plyx/state/state.h>

#include <QList>

namespace plyx::assessments {

// The sections of the assessments list for the current user. It watches only the user id and reads the
// repository without watching it, so a configuration message that keeps the user sends no request.
QCoro::Task<QList<AssessmentCategory>> loadAssessments(state::Ref ref);

inline const state::FutureProvider<QList<AssessmentCategory>> assessmentsProvider =
    state::FutureProvider<QList<AssessmentCategory>>::autoDisposing(loadAssessments, "assessmentsProvider");

// The completed rows and all rows of the list; 0 and 0 while the list loads (also again) or has failed.
struct AssessmentsCounter {
    int completed = 0;
    int total = 0;
    friend bool operator==(const AssessmentsCounter&, const AssessmentsCounter&) = default;
};

[[nodiscard]] AssessmentsCounter countAssessments(const state::AsyncValue<QList<AssessmentCategory>>& list);

inline const state::Provider<AssessmentsCounter> assessmentsCounterProvider =
    state::Provider<AssessmentsCounter>::autoDisposing(
        [](state::Ref& ref) { return countAssessments(ref.watch(assessmentsProvider)); },
        "assessmentsCounterProvider");

// One assessment by id, for the assessment screen and the relief flow. A missing assessment or a failed
// request is the holder's error.
QCoro::Task<api::Assessment> loadAssessment(state::Ref ref, qint64 id);

inline const state::Family<state::FutureProvider<api::Assessment>, qint64> getAssessmentProvider =
    state::family<state::FutureProvider<api::Assessment>, qint64>(
        [](state::Ref ref, qint64 id) { return loadAssessment(std::move(ref), id); }, "getAssessmentProvider",
        true);

} // namespace plyx::assessments
