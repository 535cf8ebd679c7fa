/*
 * Turns the pre-generated workout controller's state into values QML can read: a layout name, the
 * recommended and full template lists, and categories as name and template maps. attached binds
 * the controller asynchronously into m_state and emits stateChanged on each update, so every
 * getter reads the state last delivered. selectWorkout hands a parsed id to the selected workout
 * holder of the view model's container.
 */
#include "features/workout_pregenerated/presentation/workout_pregenerated_view_model.h"

#include "persistence/selected_workout_id_provider.h"
#include "utils/qml_id.h"

#include <QVariantMap>

namespace plyx::workout {

namespace {

// Wraps each template in a QVariant, keeping the order of the given list. An empty list gives an
// empty QVariantList.
QVariantList templateValues(const QList<WorkoutTemplate>& templates) {
    QVariantList values;
    values.reserve(templates.size());
    for (const WorkoutTemplate& each : templates)
        values.append(QVariant::fromValue(each));
    return values;
}

} // namespace

WorkoutPregeneratedViewModel::WorkoutPregeneratedViewModel(QObject* parent)
    : ViewModel(parent) {}

void WorkoutPregeneratedViewModel::attached() {
    bindAsync(workoutPregeneratedControllerProvider, m_state, &WorkoutPregeneratedViewModel::stateChanged);
}

QString WorkoutPregeneratedViewModel::layout() const {
    // Every enumerator returns inside the switch. The final return covers only a value outside the
    // enum, and it falls back to the empty layout.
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

QVariantList WorkoutPregeneratedViewModel::recommendedWorkouts() const {
    return templateValues(m_state.recommendedWorkouts());
}

QVariantList WorkoutPregeneratedViewModel::categories() const {
    QVariantList rows;
    // Each row is a map with the keys name and workoutTemplates, whose templates are already
    // converted, so a category's templates reach QML as a nested list.
    for (const WorkoutCategory& category : m_state.categoriesWithWorkouts()) {
        rows.append(
            QVariantMap{{QStringLiteral("name"), category.name()},
                        {QStringLiteral("workoutTemplates"), templateValues(category.workoutTemplates())}});
    }
    return rows;
}

QVariantList WorkoutPregeneratedViewModel::workouts() const {
    return templateValues(m_state.workouts());
}

void WorkoutPregeneratedViewModel::selectWorkout(const QString& workoutId) {
    // The body runs under safely with this description, rather than letting a failure pass
    // straight back to the QML caller.
    safely("selecting a pre-generated workout", [&] {
        const std::optional<qint64> id = idKeyFromQml(workoutId, "workoutId");
        // Nothing is written when the view model has no container or when idKeyFromQml gives no id
        // for the text.
        if (container() && id)
            container()->read(selectedWorkoutIdProvider.notifier()).set(*id);
    });
}

} // namespace plyx::workout
