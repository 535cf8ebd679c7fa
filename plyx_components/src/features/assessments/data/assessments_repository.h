#pragma once

#include "features/assessments/domain/assessment_info.h"

#include "persistence/api_client_provider.h"

#include <plyx/state/state.h>
#include <plyx_api.h>

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <stdexcept>

namespace plyx::assessments {

// What the assessments repository raises in place of the backend client's ApiClientError. The failures
// carry no message: screens only show that loading or submitting failed.
class AssessmentsException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GetAssessmentCategoriesFailure : public AssessmentsException {
public:
    GetAssessmentCategoriesFailure()
        : AssessmentsException("GetAssessmentCategoriesFailure") {}
};

class GetAssessmentsFailure : public AssessmentsException {
public:
    GetAssessmentsFailure()
        : AssessmentsException("GetAssessmentsFailure") {}
};

class GetAssessmentFailure : public AssessmentsException {
public:
    GetAssessmentFailure()
        : AssessmentsException("GetAssessmentFailure") {}
};

class SubmitAssessmentValue : public AssessmentsException {
public:
    SubmitAssessmentValue()
        : AssessmentsException("SubmitAssessmentValue") {}
};

// Reads assessments and the user's stored values, groups them into the sections of the assessments list,
// reads one assessment and submits answers. It keeps nothing between calls, and each call keeps its own
// share of the client, so a configuration message that replaces the client does not cut a call short.
// The requests of one call go one after the other.
class AssessmentsRepository {
public:
    explicit AssessmentsRepository(std::shared_ptr<api::PlyxApi> client)
        : m_client(std::move(client)) {}

    // The assessments in backend order, each marked completed when the user has a stored value for it.
    // Two requests: assessments, then stored values.
    [[nodiscard]] QCoro::Task<QList<api::Assessment>> getAssessments(QString userId) const;
    // The sections of the list. Four requests: assessments, stored values, dimensions, stored values; the
    // second stored values decide the completion marks.
    [[nodiscard]] QCoro::Task<QList<AssessmentCategory>> getAssessmentCategories(QString userId) const;
    // One assessment, not marked; GetAssessmentFailure when the backend has none.
    [[nodiscard]] QCoro::Task<api::Assessment> getAssessment(qint64 id) const;
    // Posts the answers for the user.
    [[nodiscard]] QCoro::Task<void> submitAssessmentValue(QString userId,
                                                          api::AssessmentValueMap values) const;

    // The sections for the given assessments (already marked) and the backend's categories. Nothing is
    // sorted.
    [[nodiscard]] static QList<AssessmentCategory>
    buildCategories(const QList<api::Assessment>& all, const QList<api::AssessmentCategory>& categories);
    // Marks every assessment completed exactly when a stored value names it.
    [[nodiscard]] static QList<api::Assessment> markCompleted(const QList<api::Assessment>& assessments,
                                                              const QList<api::UserAssessmentValue>& values);

private:
    std::shared_ptr<api::PlyxApi> m_client;
};

// The repository over the current backend client: every configuration message gives a new one.
inline const state::Provider<std::shared_ptr<AssessmentsRepository>> assessmentsRepositoryProvider(
    [](state::Ref& ref) { return std::make_shared<AssessmentsRepository>(ref.watch(apiClientProvider)); },
    "assessmentsRepositoryProvider");

} // namespace plyx::assessments
