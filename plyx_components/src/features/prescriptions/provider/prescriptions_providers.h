#pragma once

// The holders of the prescriptions list and of one prescribed exercise.

#include "features/prescriptions/data/prescriptions_repository.h"

#include <plyx/state/state.h>

#include <QList>

namespace plyx::prescriptions {

// The body segments with their exercises for the current user. It watches only the user id and reads the
// repository without watching it, so a configuration message that keeps the user sends no request. The
// list page watches it for as long as it is on the stack, also under the player, whose next and previous
// lookups read the same list.
QCoro::Task<QList<api::BodySegmentExercise>> loadPrescriptions(state::Ref ref);

inline const state::FutureProvider<QList<api::BodySegmentExercise>> prescriptionsProvider =
    state::FutureProvider<QList<api::BodySegmentExercise>>::autoDisposing(loadPrescriptions,
                                                                          "prescriptionsProvider");

// One prescribed exercise by id, for the player and the relief flow. A missing exercise or a failed
// request is the holder's error.
QCoro::Task<api::PrescribedExercise> loadPrescribedExercise(state::Ref ref, qint64 id);

inline const state::Family<state::FutureProvider<api::PrescribedExercise>, qint64>
    getPrescribedExerciseProvider = state::family<state::FutureProvider<api::PrescribedExercise>, qint64>(
        [](state::Ref ref, qint64 id) { return loadPrescribedExercise(std::move(ref), id); },
        "getPrescribedExerciseProvider", true);

} // namespace plyx::prescriptions
