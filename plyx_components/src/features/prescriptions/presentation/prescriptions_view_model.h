#pragma once

#include "features/prescriptions/presentation/prescription_list_models.h"
#include "features/prescriptions/provider/prescriptions_providers.h"

#include <models/record_id.h>
#include <view_model.h>

#include <QQmlEngine>
#include <QVariantMap>

namespace plyx::prescriptions {

// What the prescriptions list shows: the list holder's loading, error and segments, each segment with its
// label (upper case) and its cards. A card's index is its place in the list of all exercises of all
// segments in order (the segment's offset plus the card's place in it), worked out here once per list, so a
// card keeps its index however often its delegate is made.
class PrescriptionsViewModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(plyx::prescriptions::PrescriptionSegments* segments READ segments CONSTANT)
public:
    explicit PrescriptionsViewModel(QObject* parent = nullptr);

    [[nodiscard]] PrescriptionSegments* segments() { return &m_segments; }

    // The page that the card with flattened index `index` opens: {"route": "prescription", "parameters":
    // {index, exerciseId}}, or an empty map for an index of no card.
    Q_INVOKABLE QVariant openCard(int index) const;

protected:
    void attached() override;

private:
    PrescriptionSegments m_segments;
    QList<api::PrescribedExercise> m_flattened;
};

} // namespace plyx::prescriptions
