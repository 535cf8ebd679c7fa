/*
 * Turns the sections into one flat list of lines and keeps a Qt list model in step with it.
 * setSections rebuilds the lines with entriesOf. It then uses sameLine to find how far the old and
 * new lines agree from the start and from the end, updates those lines in place and replaces only
 * the run between them. data and roleNames serve the current lines to QML by role.
 */
#include "features/assessments/presentation/assessment_list_entries.h"

#include <shown_text.h>

namespace plyx::assessments {

// Section ids, not section indexes, tell sections apart. A title, heading or end entry matches any
// entry of its kind in the same section; a row also needs the same id and series flag.
bool AssessmentListEntries::Entry::sameLine(const Entry& other) const {
    if (kind != other.kind || sectionId != other.sectionId)
        return false;
    if (kind != Kind::row)
        return true;
    return row.id == other.row.id && row.isSeries() == other.row.isSeries();
}

QList<AssessmentListEntries::Entry>
AssessmentListEntries::entriesOf(const QList<AssessmentCategory>& sections) {
    // Example: sections Mobility (two rows) and an unnamed one (one row) give title, heading, row
    // 0, row 1, end, row 0, end, which is seven entries. The title has section and row index -1.
    QList<Entry> entries{Entry{Kind::title, -1, -1, 0, {}, {}}};
    for (qsizetype s = 0; s < sections.size(); ++s) {
        const AssessmentCategory& section = sections.at(s);
        const int sectionIndex = static_cast<int>(s);
        if (!section.name.isEmpty())
            entries.append(Entry{Kind::heading, sectionIndex, -1, section.id, section.name, {}});
        for (qsizetype r = 0; r < section.items.size(); ++r)
            entries.append(
                Entry{Kind::row, sectionIndex, static_cast<int>(r), section.id, {}, section.items.at(r)});
        entries.append(Entry{Kind::end, sectionIndex, -1, section.id, {}, {}});
    }
    return entries;
}

void AssessmentListEntries::setSections(const QList<AssessmentCategory>& sections) {
    // An equal list returns before any signal or rebuild.
    if (sections == m_sections)
        return;
    m_sections = sections;
    QList<Entry> next = entriesOf(sections);

    const qsizetype oldCount = m_entries.size();
    const qsizetype newCount = next.size();
    // The unchanged start and end: the same lines, perhaps with other texts or marks.
    qsizetype head = 0;
    while (head < oldCount && head < newCount && m_entries.at(head).sameLine(next.at(head)))
        ++head;
    qsizetype tail = 0;
    // The tail stops at what the head left on either side, so no entry counts twice. Example: the
    // seven entries above, then a third Mobility row is added. The head is 4 and the tail 3, so
    // nothing is removed and one entry is inserted at 4.
    while (tail < oldCount - head && tail < newCount - head &&
           m_entries.at(oldCount - 1 - tail).sameLine(next.at(newCount - 1 - tail)))
        ++tail;

    // Lines that stay take their new texts and marks first, at their old places.
    auto update = [this](qsizetype at, const Entry& entry) {
        // An unchanged entry emits nothing. A changed one, such as a new completed mark or a
        // shifted row index, emits dataChanged for its own line only.
        if (m_entries.at(at) == entry)
            return;
        m_entries[at] = entry;
        const QModelIndex changed = index(static_cast<int>(at));
        emit dataChanged(changed, changed);
    };
    // Updates go first, while the indexes still point at the old places; after the removal the
    // tail entries would have moved.
    for (qsizetype i = 0; i < head; ++i)
        update(i, next.at(i));
    for (qsizetype i = 0; i < tail; ++i)
        update(oldCount - 1 - i, next.at(newCount - 1 - i));

    // Then the run between them goes and the new run comes.
    const qsizetype removed = oldCount - head - tail;
    if (removed > 0) {
        beginRemoveRows({}, static_cast<int>(head), static_cast<int>(head + removed - 1));
        m_entries.remove(head, removed);
        endRemoveRows();
    }
    const qsizetype inserted = newCount - head - tail;
    if (inserted > 0) {
        // The new run goes in at the same start where the old run left, so head and tail keep
        // their places.
        beginInsertRows({}, static_cast<int>(head), static_cast<int>(head + inserted - 1));
        for (qsizetype i = 0; i < inserted; ++i)
            m_entries.insert(head + i, next.at(head + i));
        endInsertRows();
    }
}

int AssessmentListEntries::rowCount(const QModelIndex& parent) const {
    // The model is flat: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant AssessmentListEntries::data(const QModelIndex& index, int role) const {
    // Indexes outside the lines answer an empty value.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_entries.size())
        return {};
    const Entry& entry = m_entries.at(index.row());
    switch (role) {
    case KindRole:
        switch (entry.kind) {
        case Kind::title:
            return QStringLiteral("title");
        case Kind::heading:
            return QStringLiteral("heading");
        case Kind::row:
            return QStringLiteral("row");
        case Kind::end:
            return QStringLiteral("end");
        }
        return {};
    case SectionIndexRole:
        return entry.sectionIndex;
    case RowIndexRole:
        return entry.rowIndex;
    case HeadingRole:
        // Text roles go through shownText, as the gadget properties do. Entries that are not rows
        // carry a default row, so their row roles read its defaults.
        return shownText(entry.heading);
    case NameRole:
        return shownText(entry.row.name);
    case DescriptionRole:
        return shownText(entry.row.description);
    case ThumbnailRole:
        return entry.row.thumbnail;
    case CompletedRole:
        return entry.row.completed;
    default:
        return {};
    }
}

QHash<int, QByteArray> AssessmentListEntries::roleNames() const {
    return {
        {KindRole, "kind"},           {SectionIndexRole, "sectionIndex"},
        {RowIndexRole, "rowIndex"},   {HeadingRole, "heading"},
        {NameRole, "name"},           {DescriptionRole, "description"},
        {ThumbnailRole, "thumbnail"}, {CompletedRole, "completed"},
    };
}

} // namespace plyx::assessments
