#pragma once

#include "common_widgets/lists/sideways_row_model.h"

#include <models/prescribed_exercise.h>

#include <QAbstractListModel>
#include <QFont>
#include <QList>
#include <QQmlEngine>
#include <QString>

#include <optional>
#include <vector>

namespace plyx::prescriptions {

// One exercise card of the prescriptions list: its place in the list of all exercises of all segments in
// order, its exercise id as text, and its name and picture address as shown.
struct PrescriptionCard {
    int index = 0;
    QString exerciseId;
    QString name;
    QString image;
    friend bool operator==(const PrescriptionCard&, const PrescriptionCard&) = default;
};

// The cards of one body segment, as the segment's sideways row draws them, and how far the row is scrolled.
// (The base is named in full, so that the QML tooling finds it.)
class PrescriptionCards : public plyx::SidewaysRowModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The prescriptions list makes the cards of each segment.")
public:
    enum Role { FlatIndexRole = Qt::UserRole + 1, NameRole, ImageRole };

    PrescriptionCards(QList<PrescriptionCard> cards, QObject* parent);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<PrescriptionCard>& cards() const { return m_cards; }

private:
    QList<PrescriptionCard> m_cards;
};

// The prescriptions list as its list view draws it, one line for the title with the introduction, then one
// line per body segment (its label in upper case and its cards), or one line for the empty view when there is
// no segment. Only the lines in view, and only the cards in view of each segment, are built; a segment's
// cards keep how far its row is scrolled while its line is out of view. A new list equal to the shown one
// changes nothing, so the view keeps its lines and its scroll positions; any other list replaces every line,
// and its rows start at their first cards.
class PrescriptionSegments : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The prescriptions view model makes the segments of its list.")
    Q_PROPERTY(QFont nameFont READ nameFont WRITE setNameFont NOTIFY nameLayoutChanged)
    Q_PROPERTY(qreal nameWidth READ nameWidth WRITE setNameWidth NOTIFY nameLayoutChanged)
public:
    // What a line is; QML reads it as the text "title", "empty" or "segment".
    enum Role { KindRole = Qt::UserRole + 1, SegmentIndexRole, LabelRole, CardsRole, TallestNameRole };

    struct Segment {
        QString label;
        QList<PrescriptionCard> cards;
        friend bool operator==(const Segment&, const Segment&) = default;
    };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setSegments(QList<Segment> segments);
    [[nodiscard]] const QList<Segment>& segments() const { return m_segments; }

    [[nodiscard]] QFont nameFont() const { return m_nameFont; }
    void setNameFont(const QFont& font);
    [[nodiscard]] qreal nameWidth() const { return m_nameWidth; }
    void setNameWidth(qreal width);

    // The segments as the page shows them: labels in upper case, names cut to the shown length, and each card
    // with its flattened index (the segment's offset plus the card's place in it).
    [[nodiscard]] static QList<Segment> segmentsOf(const QList<api::BodySegmentExercise>& segments);

signals:
    void nameLayoutChanged();

private:
    void nameLayoutChange();

    QList<Segment> m_segments;
    QFont m_nameFont;
    qreal m_nameWidth = 0;
    // The tallest name of each segment, worked out when a view first asks for it.
    mutable std::vector<std::optional<QString>> m_tallestNames;
    // One cards model per segment, in order; replaced with the segments.
    std::vector<PrescriptionCards*> m_cards;
};

} // namespace plyx::prescriptions
