/*
 * Fetches assessments, their categories and single assessments through the API client and posts
 * answers. Client errors are turned into the repository's own failure types. Each public method
 * passes the repository's client to a free coroutine. markCompleted flags the assessments the user
 * has values for, and buildCategories shapes them into sections of single rows and series rows.
 */
#include "features/assessments/data/assessments_repository.h"

#include <QSet>

namespace plyx::assessments {

namespace {

using api::ApiClientError;

// Each coroutine below works on its own share of the client, never on the repository: the repository may
// be replaced by a configuration message while a request runs.
QCoro::Task<QList<api::Assessment>> fetchAssessments(std::shared_ptr<api::PlyxApi> client, QString userId) {
    try {
        // The two requests run one after the other; only a client error becomes
        // GetAssessmentsFailure, and other exceptions pass through.
        const QList<api::Assessment> assessments = co_await client->assessmentsResource().getAssessments();
        const QList<api::UserAssessmentValue> values =
            co_await client->assessmentsResource().getUserAssessmentsValues(userId);
        co_return AssessmentsRepository::markCompleted(assessments, values);
    } catch (const ApiClientError&) {
        throw GetAssessmentsFailure();
    }
}

QCoro::Task<QList<AssessmentCategory>> fetchCategories(std::shared_ptr<api::PlyxApi> client, QString userId) {
    // A failure of the nested call is already the assessments' own failure and passes through.
    const QList<api::Assessment> firstPass = co_await fetchAssessments(client, userId);
    try {
        // After the dimensions, the user's values are fetched again and the completed flags are
        // set afresh over the first pass.
        const api::AssessmentsDimensions dimensions =
            co_await client->assessmentsResource().getAssessmenstDimensions();
        const QList<api::UserAssessmentValue> values =
            co_await client->assessmentsResource().getUserAssessmentsValues(userId);
        co_return AssessmentsRepository::buildCategories(
            AssessmentsRepository::markCompleted(firstPass, values), dimensions.assessmentCategories);
    } catch (const ApiClientError&) {
        throw GetAssessmentCategoriesFailure();
    }
}

QCoro::Task<api::Assessment> fetchAssessment(std::shared_ptr<api::PlyxApi> client, qint64 id) {
    // Held as optional, so an empty result and a failed call both end as GetAssessmentFailure.
    std::optional<api::Assessment> assessment;
    try {
        assessment = co_await client->assessmentsResource().getAssessment(id);
    } catch (const ApiClientError&) {
        throw GetAssessmentFailure();
    }
    if (!assessment)
        throw GetAssessmentFailure();
    co_return *assessment;
}

QCoro::Task<void> postValues(std::shared_ptr<api::PlyxApi> client, QString userId,
                             api::AssessmentValueMap values) {
    try {
        co_await client->assessmentsResource().submitAssessmentValue(std::move(values), userId);
    } catch (const ApiClientError&) {
        throw SubmitAssessmentValue();
    }
}

AssessmentInfo singleRow(const api::Assessment& assessment) {
    AssessmentInfo row;
    row.id = assessment.id;
    row.name = assessment.label;
    // Single rows carry order 0, no series id, and their own id as both id and assessmentId.
    row.order = 0;
    row.description = assessment.description;
    row.thumbnail = assessment.assessmentThumbnail;
    row.completed = assessment.completed;
    row.assessmentId = assessment.id;
    return row;
}

AssessmentInfo seriesRow(const api::AssessmentSerie& series, const QList<api::Assessment>& all) {
    AssessmentInfo row;
    row.id = series.id;
    row.name = series.name;
    row.order = series.order;
    row.description = series.description;
    row.thumbnail = series.thumbnailUrl;
    // A series row has the series id as id and seriesId, and leaves assessmentId at its default.
    row.seriesId = series.id;
    for (const api::Assessment& assessment : all) {
        // Assessments are gathered in the order of all; the row is completed when any one of them
        // is, so one done out of three marks the series completed.
        if (assessment.assessmentSeriesId == series.id) {
            row.assessments.append(assessment);
            row.completed = row.completed || assessment.completed;
        }
    }
    return row;
}

} // namespace

QCoro::Task<QList<api::Assessment>> AssessmentsRepository::getAssessments(QString userId) const {
    // The coroutine gets its own share of m_client, keeping the client alive even if the
    // repository is replaced mid-request.
    return fetchAssessments(m_client, std::move(userId));
}

QCoro::Task<QList<AssessmentCategory>> AssessmentsRepository::getAssessmentCategories(QString userId) const {
    return fetchCategories(m_client, std::move(userId));
}

QCoro::Task<api::Assessment> AssessmentsRepository::getAssessment(qint64 id) const {
    return fetchAssessment(m_client, id);
}

QCoro::Task<void> AssessmentsRepository::submitAssessmentValue(QString userId,
                                                               api::AssessmentValueMap values) const {
    return postValues(m_client, std::move(userId), std::move(values));
}

QList<api::Assessment> AssessmentsRepository::markCompleted(const QList<api::Assessment>& assessments,
                                                            const QList<api::UserAssessmentValue>& values) {
    QSet<qint64> answered;
    // A set, so several values for one assessment count once.
    for (const api::UserAssessmentValue& value : values)
        answered.insert(value.assessmentId);
    QList<api::Assessment> marked;
    marked.reserve(assessments.size());
    for (const api::Assessment& assessment : assessments)
        marked.append(assessment.copyWith(answered.contains(assessment.id)));
    return marked;
}

QList<AssessmentCategory>
AssessmentsRepository::buildCategories(const QList<api::Assessment>& all,
                                       const QList<api::AssessmentCategory>& categories) {
    QList<AssessmentCategory> sections;
    // With no categories, one unnamed section lists every assessment as a single row, thumbnail or
    // not.
    if (categories.isEmpty()) {
        AssessmentCategory only;
        for (const api::Assessment& assessment : all)
            only.items.append(singleRow(assessment));
        sections.append(only);
        return sections;
    }
    for (const api::AssessmentCategory& category : categories) {
        AssessmentCategory section;
        section.id = category.id;
        section.name = category.name;
        section.order = category.order;
        // A category with series lists only series rows, in the category's series order, and these
        // may have no assessments at all.
        if (!category.assessmentSeries.isEmpty()) {
            for (const api::AssessmentSerie& series : category.assessmentSeries)
                section.items.append(seriesRow(series, all));
        } else {
            // A category without series lists every assessment that has a thumbnail, whatever its own
            // category or series.
            for (const api::Assessment& assessment : all) {
                if (!assessment.assessmentThumbnail.isEmpty())
                    section.items.append(singleRow(assessment));
            }
        }
        // Sections follow the order of the categories as received; their order field is copied but
        // not sorted on.
        sections.append(section);
    }
    return sections;
}

} // namespace plyx::assessments
