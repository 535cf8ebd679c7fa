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
        assign(m_segments, segmentsOf(segments), &PrescriptionsViewModel::segmentsChanged);
    });
}

QVariantList PrescriptionsViewModel::segmentsOf(const QList<api::BodySegmentExercise>& segments) {
    QVariantList out;
    qsizetype offset = 0;
    for (const api::BodySegmentExercise& segment : segments) {
        QVariantList cards;
        for (qsizetype position = 0; position < segment.prescribedExercises.size(); ++position) {
            const api::PrescribedExercise& exercise = segment.prescribedExercises.at(position);
            cards.append(QVariantMap{{"index", static_cast<int>(offset + position)},
                                     {"exerciseId", api::idText(exercise.id)},
                                     {"name", exercise.name},
                                     {"image", exercise.exerciseImage}});
        }
        offset += segment.prescribedExercises.size();
        out.append(QVariantMap{{"label", segment.label.toUpper()}, {"cards", cards}});
    }
    return out;
}

QVariant PrescriptionsViewModel::openCard(int index) const {
    if (index < 0 || index >= m_flattened.size())
        return QVariantMap{};
    return QVariantMap{
        {"route", QStringLiteral("prescription")},
        {"parameters", QVariantMap{{"index", index}, {"exerciseId", api::idText(m_flattened.at(index).id)}}}};
}

} // namespace plyx::prescriptions
