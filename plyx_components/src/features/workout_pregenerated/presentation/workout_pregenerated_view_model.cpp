#include "features/workout_pregenerated/presentation/workout_pregenerated_view_model.h"

#include "persistence/selected_workout_id_provider.h"
#include "utils/qml_id.h"

namespace plyx::workout {

WorkoutPregeneratedViewModel::WorkoutPregeneratedViewModel(QObject* parent)
    : ViewModel(parent) {}

void WorkoutPregeneratedViewModel::attached() {
    watchAsync(workoutPregeneratedControllerProvider, [this](const WorkoutPregeneratedState& state) {
        m_lines.setState(state);
        assign(m_state, state, &WorkoutPregeneratedViewModel::stateChanged);
    });
}

QString WorkoutPregeneratedViewModel::layout() const {
    switch (layoutOf(m_state)) {
    case PregeneratedLayout::empty:
        return QStringLiteral("empty");
    case PregeneratedLayout::grid:
        return QStringLiteral("grid");
    case PregeneratedLayout::recommendedAndCategories:
        return QStringLiteral("recommended");
    }
    return QStringLiteral("empty");
}

void WorkoutPregeneratedViewModel::selectWorkout(const QString& workoutId) {
    safely("selecting a pre-generated workout", [&] {
        const std::optional<qint64> id = idKeyFromQml(workoutId, "workoutId");
        if (container() && id)
            container()->read(selectedWorkoutIdProvider.notifier()).set(*id);
    });
}

} // namespace plyx::workout
