/*
 * Presents an assessment's answer values to QML as a list model that groups them `columns` to a
 * row. rowCount rounds the value count up to whole rows, and data finds a row's first value by
 * multiplying the row number by the column count. The single-value roles describe that first
 * value, while ChoicesRole builds one choiceMap entry for each value the row holds. Both setters
 * skip equal input and otherwise reset the whole model. setColumns keeps the column count at 1 or
 * more, so rowCount never divides by zero.
 */
#include "answer_choices.h"

#include <models/record_id.h>
#include <shown_text.h>

#include <algorithm>

namespace plyx::assessment_inputs {

QVariantMap choiceMap(const QList<api::AvailableAssessmentValue>& values, qsizetype index) {
    const api::AvailableAssessmentValue& value = values.at(index);
    return {{QStringLiteral("index"), static_cast<int>(index)},
            {QStringLiteral("id"), api::idText(value.id)},
            {QStringLiteral("description"), shownText(value.description)},
            {QStringLiteral("value"), value.value},
            {QStringLiteral("image"), value.assessmentValueImage}};
}

int AnswerChoices::valueCount() const {
    return static_cast<int>(m_assessment.availableAssessmentValues.size());
}

int AnswerChoices::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    // Ceiling division: 5 values in 2 columns give (5 + 2 - 1) / 2 = 3 rows, the last holding one
    // value, and no values give 0 rows.
    return (valueCount() + m_columns - 1) / m_columns;
}

QVariant AnswerChoices::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const QList<api::AvailableAssessmentValue>& values = m_assessment.availableAssessmentValues;
    // Row 2 with 3 columns starts at value 6; because rows are counted by rounding up, the row
    // check above keeps this first value inside the list.
    const qsizetype first = static_cast<qsizetype>(index.row()) * m_columns;
    const api::AvailableAssessmentValue& value = values.at(first);
    switch (role) {
    case ChoiceIndexRole:
        return static_cast<int>(first);
    case ChoiceIdRole:
        return api::idText(value.id);
    case DescriptionRole:
        return shownText(value.description);
    case ValueRole:
        return value.value;
    case ImageRole:
        return value.assessmentValueImage;
    case ChoicesRole: {
        QVariantList row;
        // Clamped to the list's end so the shorter last row stops early: with 5 values and 2
        // columns, row 2 runs from 4 to min(5, 6) = 5, giving one choice.
        const qsizetype end = std::min(values.size(), first + m_columns);
        for (qsizetype i = first; i < end; ++i)
            row.append(choiceMap(values, i));
        return row;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> AnswerChoices::roleNames() const {
    return {{ChoiceIndexRole, "choiceIndex"},
            {ChoiceIdRole, "choiceId"},
            {DescriptionRole, "description"},
            {ValueRole, "value"},
            {ImageRole, "image"},
            {ChoicesRole, "choices"}};
}

void AnswerChoices::setAssessment(const api::Assessment& assessment) {
    // An equal assessment keeps the rows, so views are not reset needlessly.
    if (assessment == m_assessment)
        return;
    beginResetModel();
    m_assessment = assessment;
    endResetModel();
    emit assessmentChanged();
}

void AnswerChoices::setColumns(int columns) {
    // Zero or negative counts become 1, so rowCount and data always step by at least one value.
    columns = std::max(1, columns);
    if (columns == m_columns)
        return;
    beginResetModel();
    m_columns = columns;
    endResetModel();
    emit columnsChanged();
}

} // namespace plyx::assessment_inputs
