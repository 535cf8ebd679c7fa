/*
 * Finds the prescribed exercise after or before a given index in the flattened prescriptions list,
 * wrapping from the last back to the first only when moving forward. The follow functions look
 * only at a list holder that already exists and watch it, so they run again when it changes. They
 * flatten its segments and pass the list and the key's index to the plain next and previous
 * functions. A missing, loading or failed list gives an empty result.
 */
#include "features/prescription/provider/adjacent_prescription_provider.h"

#include "features/prescriptions/provider/prescriptions_providers.h"

namespace plyx::prescription {

namespace {

// An index outside the list gives an empty pair; the 64-bit parameter lets callers pass the index
// plus or minus one without narrowing first.
AdjacentPrescription at(const QList<api::PrescribedExercise>& list, qint64 index) {
    if (index < 0 || index >= list.size())
        return {};
    return {static_cast<int>(index), list.at(index)};
}

// The flattened list while the list holder has data to give; none otherwise.
std::optional<QList<api::PrescribedExercise>> followList(state::Ref& ref) {
    // Checked first so that this lookup never brings the list holder into being.
    if (!ref.container().exists(prescriptions::prescriptionsProvider))
        return std::nullopt;
    const auto list = ref.watch(prescriptions::prescriptionsProvider);
    if (list.isLoading() || list.hasError() || !list.hasValue())
        return std::nullopt;
    return flattenPrescriptions(*list.value());
}

} // namespace

QList<api::PrescribedExercise> flattenPrescriptions(const QList<api::BodySegmentExercise>& segments) {
    QList<api::PrescribedExercise> list;
    for (const api::BodySegmentExercise& segment : segments)
        list.append(segment.prescribedExercises);
    return list;
}

AdjacentPrescription nextPrescription(const QList<api::PrescribedExercise>& list, std::optional<int> index) {
    if (!index || *index < 0 || *index >= list.size())
        return {};
    // Example: with three exercises, index 2 gives index 0 and index 0 gives index 1.
    if (*index == list.size() - 1)
        return at(list, 0);
    return at(list, qint64(*index) + 1);
}

AdjacentPrescription previousPrescription(const QList<api::PrescribedExercise>& list,
                                          std::optional<int> index) {
    // Index 0 has no previous exercise, since unlike next this does not wrap.
    if (!index || *index <= 0 || *index >= list.size())
        return {};
    return at(list, qint64(*index) - 1);
}

AdjacentPrescription followNextPrescription(state::Ref& ref, const PrescriptionKey& key) {
    const auto list = followList(ref);
    return list ? nextPrescription(*list, key.index) : AdjacentPrescription{};
}

AdjacentPrescription followPreviousPrescription(state::Ref& ref, const PrescriptionKey& key) {
    const auto list = followList(ref);
    return list ? previousPrescription(*list, key.index) : AdjacentPrescription{};
}

} // namespace plyx::prescription
