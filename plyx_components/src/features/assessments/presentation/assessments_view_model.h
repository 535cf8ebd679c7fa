#pragma once

#include "features/assessments/presentation/assessment_list_entries.h"
#include "features/assessments/provider/assessments_providers.h"

#include <view_model.h>

#include <QQmlEngine>
#include <QVariantMap>

namespace plyx::assessments {

// What the assessments list shows: the list holder's loading, error and sections (as the lines of the list),
// and the counter of completed rows. While the list loads again after an invalidation the earlier sections
// stay shown; when it loads again for another user the page shows its loading view.
class AssessmentsViewModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(plyx::assessments::AssessmentListEntries* entries READ entries CONSTANT)
    Q_PROPERTY(int completed READ completed NOTIFY counterChanged)
    Q_PROPERTY(int total READ total NOTIFY counterChanged)
public:
    explicit AssessmentsViewModel(QObject* parent = nullptr);

    [[nodiscard]] AssessmentListEntries* entries() { return &m_entries; }
    [[nodiscard]] int completed() const { return m_counter.completed; }
    [[nodiscard]] int total() const { return m_counter.total; }

    // A tap on a row: counts an assessment start and answers the page to open, {"route", "parameters"}:
    // the assessment page for a row with an assessment id, else the series page for one with a series id (the
    // id as its decimal text).
    // A row with neither is counted and answers an empty map; so do indexes of no row (nothing counted).
    Q_INVOKABLE QVariant openRow(int sectionIndex, int rowIndex);

    // The page that a row opens, or an empty map.
    [[nodiscard]] static QVariantMap routeOf(const AssessmentInfo& row);

signals:
    void counterChanged();

protected:
    void attached() override;

private:
    void setCounter(const AssessmentsCounter& counter);

    AssessmentListEntries m_entries;
    AssessmentsCounter m_counter;
};

} // namespace plyx::assessments
