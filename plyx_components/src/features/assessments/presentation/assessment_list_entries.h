#pragma once

#include "features/assessments/domain/assessment_info.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>

namespace plyx::assessments {

// The assessments list as the list view draws it: one entry per line of the list, so that only the lines on
// screen are built. The first line is the title with the counter; then each section gives a heading (only
// when its name is not empty), one entry per row and an end entry (the space below the section).
//
// A new list changes only what differs: entries that stay are updated in place, and only the run of entries
// between the unchanged start and the unchanged end is removed and inserted. An equal list changes nothing,
// so the view keeps its delegates and its scroll position.
class AssessmentListEntries : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The assessments view model makes the lines of its list.")
public:
    // What a line is; QML reads it as the text "title", "heading", "row" or "end".
    enum class Kind { title, heading, row, end };

    enum Role {
        KindRole = Qt::UserRole + 1,
        SectionIndexRole,
        RowIndexRole,
        HeadingRole,
        NameRole,
        DescriptionRole,
        ThumbnailRole,
        CompletedRole,
    };

    struct Entry {
        Kind kind = Kind::end;
        int sectionIndex = 0;
        int rowIndex = -1; // rows only
        qint64 sectionId = 0;
        QString heading; // headings only
        AssessmentInfo row;

        // Whether `other` stands for the same line of the list (same kind, section and row), whatever its
        // place, texts and marks.
        [[nodiscard]] bool sameLine(const Entry& other) const;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setSections(const QList<AssessmentCategory>& sections);
    [[nodiscard]] const QList<AssessmentCategory>& sections() const { return m_sections; }
    [[nodiscard]] const QList<Entry>& entries() const { return m_entries; }

    [[nodiscard]] static QList<Entry> entriesOf(const QList<AssessmentCategory>& sections);

private:
    QList<AssessmentCategory> m_sections;
    QList<Entry> m_entries;
};

} // namespace plyx::assessments
