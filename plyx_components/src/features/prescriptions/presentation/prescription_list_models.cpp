/*
 * Builds the list models behind the prescriptions page. The outer model's rows are a title, then
 * one row per body segment, or a single empty row when there are no segments. The outer model owns
 * one cards model per segment and hands it out through a role. setSegments rebuilds those cards
 * models whenever the list changes, and segmentsOf turns backend segments into shown segments with
 * flattened indices. The tallest name of each segment is computed on first request and dropped
 * whenever the name font or width changes.
 */
#include "features/prescriptions/presentation/prescription_list_models.h"

#include "theme/text_helpers.h"

#include <models/record_id.h>

#include <algorithm>

namespace plyx::prescriptions {

PrescriptionCards::PrescriptionCards(QList<PrescriptionCard> cards, QObject* parent)
    : SidewaysRowModel(parent)
    , m_cards(std::move(cards)) {
    // CppOwnership keeps the QML engine from deleting a cards model it receives through the cards
    // role; the parent segments model owns it.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

int PrescriptionCards::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_cards.size());
}

QVariant PrescriptionCards::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= m_cards.size())
        return {};
    const PrescriptionCard& card = m_cards.at(index.row());
    switch (role) {
    case FlatIndexRole:
        return card.index;
    case NameRole:
        return card.name;
    case ImageRole:
        return card.image;
    default:
        return {};
    }
}

QHash<int, QByteArray> PrescriptionCards::roleNames() const {
    return {{FlatIndexRole, "flatIndex"}, {NameRole, "cardName"}, {ImageRole, "image"}};
}

// Example: with no segments this gives 2 (title and empty line); with three segments it gives 4.
int PrescriptionSegments::rowCount(const QModelIndex& parent) const {
    // The title, then the segments or the empty view.
    return parent.isValid() ? 0 : 1 + static_cast<int>(std::max<qsizetype>(1, m_segments.size()));
}

QVariant PrescriptionSegments::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    // Row 0 is the title, so row r shows segment r - 1; the size checks make the lone empty line
    // (segment 0 of none) fall outside.
    const qsizetype segment = index.row() - 1;
    const bool isSegment = segment >= 0 && segment < m_segments.size() &&
                           static_cast<size_t>(segment) < m_cards.size() &&
                           static_cast<size_t>(segment) < m_tallestNames.size();
    switch (role) {
    case KindRole:
        return index.row() == 0 ? QStringLiteral("title")
               : isSegment      ? QStringLiteral("segment")
                                : QStringLiteral("empty");
    case SegmentIndexRole:
        return isSegment ? static_cast<int>(segment) : -1;
    case LabelRole:
        return isSegment ? m_segments.at(segment).label : QString();
    case CardsRole:
        return isSegment
                   ? QVariant::fromValue(static_cast<QObject*>(m_cards.at(static_cast<size_t>(segment))))
                   : QVariant::fromValue(static_cast<QObject*>(nullptr));
    case TallestNameRole: {
        if (!isSegment)
            return QString();
        // Held by reference into the mutable vector, so the first result is stored for later calls
        // of this const method.
        std::optional<QString>& tallest = m_tallestNames.at(static_cast<size_t>(segment));
        if (!tallest) {
            QStringList names;
            for (const PrescriptionCard& card : m_segments.at(segment).cards)
                names.append(card.name);
            tallest = mostWrappedText(names, m_nameFont, m_nameWidth);
        }
        return *tallest;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> PrescriptionSegments::roleNames() const {
    return {{KindRole, "kind"},
            {SegmentIndexRole, "segmentIndex"},
            {LabelRole, "label"},
            {CardsRole, "cards"},
            {TallestNameRole, "tallestName"}};
}

void PrescriptionSegments::setNameFont(const QFont& font) {
    if (font == m_nameFont)
        return;
    m_nameFont = font;
    nameLayoutChange();
}

void PrescriptionSegments::setNameWidth(qreal width) {
    if (qFuzzyCompare(width, m_nameWidth))
        return;
    m_nameWidth = width;
    nameLayoutChange();
}

void PrescriptionSegments::nameLayoutChange() {
    // Every cached name is cleared, so the next data call recomputes it with the new font or
    // width; dataChanged then tells views to ask again.
    m_tallestNames.assign(m_tallestNames.size(), std::nullopt);
    emit nameLayoutChanged();
    emit dataChanged(index(0), index(rowCount() - 1), {TallestNameRole});
}

void PrescriptionSegments::setSegments(QList<Segment> segments) {
    if (segments == m_segments)
        return;
    beginResetModel();
    // The old cards models are moved out and deleted only after the reset, so views still holding
    // them are not left with dangling pointers.
    const std::vector<PrescriptionCards*> old = std::move(m_cards);
    m_cards.clear();
    m_segments = std::move(segments);
    for (const Segment& segment : m_segments)
        m_cards.push_back(new PrescriptionCards(segment.cards, this));
    // One empty cache slot per new segment, matching m_cards, since data checks both sizes.
    m_tallestNames.assign(m_cards.size(), std::nullopt);
    endResetModel();
    // The views let go of the old lines during the reset; their sideways lists may still hold the old cards
    // until the event loop turns.
    for (PrescriptionCards* cards : old)
        cards->deleteLater();
}

QList<PrescriptionSegments::Segment>
PrescriptionSegments::segmentsOf(const QList<api::BodySegmentExercise>& segments) {
    QList<Segment> out;
    out.reserve(segments.size());
    // Example: segments of 2 and 3 exercises give cards 0, 1, then 2, 3, 4, the same order as
    // flattenPrescriptions.
    int offset = 0;
    for (const api::BodySegmentExercise& segment : segments) {
        Segment shown{shownText(segment.label.toUpper()), {}};
        shown.cards.reserve(segment.prescribedExercises.size());
        for (const api::PrescribedExercise& exercise : segment.prescribedExercises)
            shown.cards.append(PrescriptionCard{offset++, api::idText(exercise.id), shownText(exercise.name),
                                                exercise.exerciseImage});
        out.append(std::move(shown));
    }
    return out;
}

} // namespace plyx::prescriptions
