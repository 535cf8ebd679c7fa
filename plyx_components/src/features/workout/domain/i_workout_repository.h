#pragma once

#include "exercise_data.h"
#include "workout.h"
#include "workout_catalogue.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace plyx::workout {

// Names and values sent as query parameters, in this order.
using WorkoutAttributes = std::vector<std::pair<QString, QString>>;

// The workout operations of the second client. Each sends one GET request; every failure ends as a
// plyx::GeneralError.
class IWorkoutRepository {
public:
    virtual ~IWorkoutRepository() = default;

    // /api/v1/exercises/equipment
    [[nodiscard]] virtual QCoro::Task<QList<Equipment>> fetchEquipment() = 0;
    // /api/v1/workout_templates/attributes
    [[nodiscard]] virtual QCoro::Task<TemplateAttributes> fetchTemplateAttributes() = 0;
    // /api/v1/workout_templates/generate_workout_from_attributes?<attributes in their order>
    [[nodiscard]] virtual QCoro::Task<Workout> getWorkoutFromAttributes(WorkoutAttributes attributes) = 0;
    // /api/v1/workout_templates/<templateId>/generate_workout?user_id=...
    [[nodiscard]] virtual QCoro::Task<Workout> getWorkout(QString userId, qint64 templateId) = 0;
    // /api/v1/workout_templates/list?user_id=...[&tags=...]
    [[nodiscard]] virtual QCoro::Task<QList<WorkoutTemplate>>
    getPregeneratedWorkouts(QString userId, std::optional<QString> tags = std::nullopt) = 0;
};

} // namespace plyx::workout
