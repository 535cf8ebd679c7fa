/*
 * Builds the pre-generated sessions page's state and picks its layout: sortIntoCategories groups
 * the full template list under the host's categories by shared tag, using
 * elementsAppearInBothList, and layoutOf reads which lists are empty. toString and qHash cover all
 * three lists.
 */
#include "features/workout_pregenerated/domain/workout_pregenerated_state.h"

#include "features/workout/domain/record_text.h"

#include <QHashFunctions>

namespace plyx::workout {

QString WorkoutPregeneratedState::toString() const {
    return text::RecordText("WorkoutPregeneratedState")
        .field("recommendedWorkouts", m_recommendedWorkouts)
        .field("categoriesWithWorkouts", m_categoriesWithWorkouts)
        .field("workouts", m_workouts)
        .done();
}

size_t qHash(const WorkoutPregeneratedState& value, size_t seed) {
    return qHashMulti(seed, value.recommendedWorkouts(), value.categoriesWithWorkouts(), value.workouts());
}

QStringList elementsAppearInBothList(const QStringList& templateTags, const QStringList& categoryTags) {
    QStringList shared;
    for (const QString& tag : templateTags) {
        // A tag repeated in the template is collected once per repeat; sortIntoCategories only
        // tests the result for emptiness.
        if (categoryTags.contains(tag, Qt::CaseSensitive))
            shared.append(tag);
    }
    return shared;
}

WorkoutPregeneratedState sortIntoCategories(QList<WorkoutTemplate> recommended,
                                            const QList<WorkoutCategory>& categories,
                                            QList<WorkoutTemplate> all) {
    if (categories.isEmpty())
        return WorkoutPregeneratedState(std::move(recommended), {}, std::move(all));

    QList<WorkoutCategory> matched;
    for (const WorkoutCategory& category : categories) {
        QList<WorkoutTemplate> templates;
        for (const WorkoutTemplate& each : all) {
            if (!elementsAppearInBothList(each.tags(), category.tags()).isEmpty())
                templates.append(each);
        }
        if (!templates.isEmpty())
            matched.append(category.copyWith({.workoutTemplates = templates}));
    }
    // Example: templates X{a} and Y{b} with categories A{a} and C{z} give A holding only X; C is
    // dropped, and Y, in no category, is left in no list.
    return WorkoutPregeneratedState(std::move(recommended), std::move(matched), {});
}

PregeneratedLayout layoutOf(const WorkoutPregeneratedState& state) {
    if (state.recommendedWorkouts().isEmpty() && state.categoriesWithWorkouts().isEmpty() &&
        state.workouts().isEmpty())
        return PregeneratedLayout::empty;
    // The grid wins over the recommended list whenever the full list has entries.
    if (!state.workouts().isEmpty())
        return PregeneratedLayout::grid;
    return PregeneratedLayout::recommendedAndCategories;
}

} // namespace plyx::workout
