#pragma once

// The answer values of an assessment as a list model, for the input kinds that list them.

#include <models/assessment.h>

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QQmlEngine>
#include <QVariant>

namespace plyx::assessment_inputs {

// The answer values of `assessment` in their order, `columns` to a row (the last row may hold fewer): one row
// per drop-down panel (one column) or per row of the multiple-choice grid. A row gives its first value's
// place
// ("choiceIndex"), id as decimal text ("choiceId"), description as shown ("description"), answer ("value")
// and picture address ("image"), and all of its values as a list of {index, id, description, value, image}
// ("choices"). A row's texts are made when a view asks for them, so thousands of values cost only the rows
// in view. A new assessment or column count replaces every row.
//   AnswerChoices { assessment: root.assessment; columns: 2 }
class AnswerChoices : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(plyx::api::Assessment assessment READ assessment WRITE setAssessment NOTIFY assessmentChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)
    // The number of answer values (not of rows).
    Q_PROPERTY(int valueCount READ valueCount NOTIFY assessmentChanged)
public:
    enum Role {
        ChoiceIndexRole = Qt::UserRole + 1,
        ChoiceIdRole,
        DescriptionRole,
        ValueRole,
        ImageRole,
        ChoicesRole
    };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] api::Assessment assessment() const { return m_assessment; }
    void setAssessment(const api::Assessment& assessment);
    [[nodiscard]] int columns() const { return m_columns; }
    // At least 1.
    void setColumns(int columns);
    [[nodiscard]] int valueCount() const;

signals:
    void assessmentChanged();
    void columnsChanged();

private:
    api::Assessment m_assessment;
    int m_columns = 1;
};

// Answer value `index` of `values` as QML reads it: {index, id, description, value, image}; the description
// cut to what a page lays out. The caller keeps `index` inside the values.
[[nodiscard]] QVariantMap choiceMap(const QList<api::AvailableAssessmentValue>& values, qsizetype index);

} // namespace plyx::assessment_inputs
