/*
 * Feeds the prescriptions page. Once attached, it watches the list holder and, on each new value,
 * keeps the flattened exercises and hands the shown segments to the segments model. openCard maps
 * a flattened index back to the route and parameters of the player page.
 */
#include "features/prescriptions/presentation/prescriptions_view_model.h"

namespace plyx::prescriptions {

PrescriptionsViewModel::PrescriptionsViewModel(QObject* parent)
    : ViewModel(parent) {}

void PrescriptionsViewModel::attached() {
    watchAsync(prescriptionsProvider, [this](const QList<api::BodySegmentExercise>& segments) {
        QList<api::PrescribedExercise> flattened;
        for (const api::BodySegmentExercise& segment : segments)
            flattened.append(segment.prescribedExercises);
        m_flattened = flattened;
        m_segments.setSegments(PrescriptionSegments::segmentsOf(segments));
    });
}

QVariant PrescriptionsViewModel::openCard(int index) const {
    if (index < 0 || index >= m_flattened.size())
        return QVariantMap{};
    return QVariantMap{
        {"route", QStringLiteral("prescription")},
        {"parameters", QVariantMap{{"index", index}, {"exerciseId", api::idText(m_flattened.at(index).id)}}}};
}

} // namespace plyx::prescriptions
