#pragma once

// The prescribed exercises after and before the one being played, in the order of the prescriptions list.

#include <models/prescribed_exercise.h>
#include <plyx/state/state.h>

#include <QHashFunctions>
#include <QList>

#include <functional>
#include <optional>

namespace plyx::prescription {

// Which player asks: the exercise id only tells holders apart; the rules use the index alone. No index is
// not index 0.
struct PrescriptionKey {
    qint64 exerciseId = 0;
    std::optional<int> index;
    friend bool operator==(const PrescriptionKey&, const PrescriptionKey&) = default;
};

// An index in the flattened list with its exercise; both present or both none.
struct AdjacentPrescription {
    std::optional<int> index;
    std::optional<api::PrescribedExercise> exercise;
    [[nodiscard]] bool present() const { return index.has_value() && exercise.has_value(); }
    friend bool operator==(const AdjacentPrescription&, const AdjacentPrescription&) = default;
};

// Every prescribed exercise of the segments, segments in order, each segment's exercises in order.
[[nodiscard]] QList<api::PrescribedExercise>
flattenPrescriptions(const QList<api::BodySegmentExercise>& segments);

// After the last exercise comes the first again; an index outside the list has none.
[[nodiscard]] AdjacentPrescription nextPrescription(const QList<api::PrescribedExercise>& list,
                                                    std::optional<int> index);
// Before the first exercise there is none.
[[nodiscard]] AdjacentPrescription previousPrescription(const QList<api::PrescribedExercise>& list,
                                                        std::optional<int> index);

// The same, following the prescriptions list while a list page keeps it: none when no list exists (it is
// never made from here), and none while it loads, loads again or has failed.
[[nodiscard]] AdjacentPrescription followNextPrescription(state::Ref& ref, const PrescriptionKey& key);
[[nodiscard]] AdjacentPrescription followPreviousPrescription(state::Ref& ref, const PrescriptionKey& key);

} // namespace plyx::prescription

template <> struct std::hash<plyx::prescription::PrescriptionKey> {
    size_t operator()(const plyx::prescription::PrescriptionKey& key) const noexcept {
        return qHashMulti(0, key.exerciseId, key.index.has_value(), key.index.value_or(0));
    }
};

namespace plyx::prescription {

inline const auto nextPrescriptionProvider =
    state::family<state::Provider<AdjacentPrescription>, PrescriptionKey>(
        [](state::Ref& ref, const PrescriptionKey& key) { return followNextPrescription(ref, key); },
        "nextPrescriptionProvider", true);

inline const auto previousPrescriptionProvider =
    state::family<state::Provider<AdjacentPrescription>, PrescriptionKey>(
        [](state::Ref& ref, const PrescriptionKey& key) { return followPreviousPrescription(ref, key); },
        "previousPrescriptionProvider", true);

} // namespace plyx::prescription
