#pragma once

#include "features/prescriptions/provider/prescriptions_providers.h"

#include <models/record_id.h>
#include <view_model.h>

#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

namespace plyx::prescriptions {

// What the prescriptions list shows: the list holder's loading, error and segments. Each segment is a map
// {label (upper case), cards}, each card a map {index, exerciseId (its text), name, image}. A card's index is
// its place in the list of all exercises of all segments in order (the segment's offset plus the card's place
// in it), worked out here once per list, so a card keeps its index however often its delegate is made.
class PrescriptionsViewModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList segments READ segments NOTIFY segmentsChanged)
public:
    explicit PrescriptionsViewModel(QObject* parent = nullptr);

    [[nodiscard]] QVariantList segments() const { return m_segments; }

    // The page that the card with flattened index `index` opens: {"route": "prescription", "parameters":
    // {index, exerciseId}}, or an empty map for an index of no card.
    Q_INVOKABLE QVariant openCard(int index) const;

    [[nodiscard]] static QVariantList segmentsOf(const QList<api::BodySegmentExercise>& segments);

signals:
    void segmentsChanged();

protected:
    void attached() override;

private:
    QVariantList m_segments;
    QList<api::PrescribedExercise> m_flattened;
};

} // namespace plyx::prescriptions
