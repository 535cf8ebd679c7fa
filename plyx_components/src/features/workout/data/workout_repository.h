#pragma once

#include "features/workout/domain/i_workout_repository.h"

#include <plyx/state/state.h>

#include <memory>

namespace plyx::workout {

// The workout operations over the second client. It keeps nothing between calls; each call reads
// dioProvider afresh, so it always uses the module keys of the moment it starts. A call that has started
// needs nothing of the repository, which may be released while requests run.
class WorkoutRepository : public IWorkoutRepository {
public:
    explicit WorkoutRepository(state::Ref ref)
        : m_ref(std::move(ref)) {}

    [[nodiscard]] QCoro::Task<QList<Equipment>> fetchEquipment() override;
    [[nodiscard]] QCoro::Task<TemplateAttributes> fetchTemplateAttributes() override;
    [[nodiscard]] QCoro::Task<Workout> getWorkoutFromAttributes(WorkoutAttributes attributes) override;
    [[nodiscard]] QCoro::Task<Workout> getWorkout(QString userId, qint64 templateId) override;
    [[nodiscard]] QCoro::Task<QList<WorkoutTemplate>>
    getPregeneratedWorkouts(QString userId, std::optional<QString> tags = std::nullopt) override;

private:
    state::Ref m_ref;
};

// Kept for as long as the module runs; watches nothing.
inline const state::Provider<std::shared_ptr<IWorkoutRepository>> workoutRepositoryProvider(
    [](state::Ref& ref) -> std::shared_ptr<IWorkoutRepository> {
        return std::make_shared<WorkoutRepository>(ref);
    },
    "workoutRepositoryProvider");

} // namespace plyx::workout
