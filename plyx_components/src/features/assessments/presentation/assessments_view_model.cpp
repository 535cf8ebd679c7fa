/*
 * Feeds the assessments page. On attachment it follows the counter holder and hands each loaded
 * sections list to the line model. A tap on a row maps the row's indexes back through the model's
 * sections to the page it opens.
 */
#include "features/assessments/presentation/assessments_view_model.h"

#include "persistence/usage_data_manager.h"

#include <models/record_id.h>

namespace plyx::assessments {

AssessmentsViewModel::AssessmentsViewModel(QObject* parent)
    : ViewModel(parent)
    , m_entries(this) {}

void AssessmentsViewModel::attached() {
    watch(assessmentsCounterProvider, [this](const AssessmentsCounter& counter) { setCounter(counter); });
    // Reads the current counter at once, besides following its changes.
    setCounter(read(assessmentsCounterProvider));
    watchAsync(assessmentsProvider,
               [this](const QList<AssessmentCategory>& sections) { m_entries.setSections(sections); });
}

void AssessmentsViewModel::setCounter(const AssessmentsCounter& counter) {
    // An equal counter emits nothing.
    if (counter == m_counter)
        return;
    m_counter = counter;
    emit counterChanged();
}

QVariant AssessmentsViewModel::openRow(int sectionIndex, int rowIndex) {
    QVariantMap route;
    // route is filled only as the last step, so indexes of no row or a missing container answer an
    // empty map and count nothing.
    safely("opening a row", [&] {
        const QList<AssessmentCategory>& sections = m_entries.sections();
        if (sectionIndex < 0 || sectionIndex >= sections.size())
            return;
        const QList<AssessmentInfo>& rows = sections.at(sectionIndex).items;
        if (rowIndex < 0 || rowIndex >= rows.size() || !container())
            return;
        const AssessmentInfo row = rows.at(rowIndex);
        container()->read(usageDataManagerProvider.notifier()).incrementAssessmentsStarted();
        route = routeOf(row);
    });
    return QVariant(route);
}

QVariantMap AssessmentsViewModel::routeOf(const AssessmentInfo& row) {
    // The assessment id is tested first, so a row with both ids opens the assessment page. Id 42
    // gives route "assessment" with assessmentId "42".
    if (row.assessmentId)
        return {{"route", QStringLiteral("assessment")},
                {"parameters", QVariantMap{{"assessmentId", api::idText(*row.assessmentId)}}}};
    if (row.seriesId)
        return {{"route", QStringLiteral("assessment-series")},
                {"parameters", QVariantMap{{"seriesId", api::idText(*row.seriesId)}}}};
    return {};
}

} // namespace plyx::assessments
