#pragma once

#include "features/workout/domain/workout_catalogue.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace plyx::workout {

// What the pre-generated sessions page shows: the recommended templates, the host's categories that
// matched at least one template (each holding its matches), and the full list, which is only kept when
// the host configured no categories.
class WorkoutPregeneratedState {
public:
    WorkoutPregeneratedState() = default;
    WorkoutPregeneratedState(QList<WorkoutTemplate> recommendedWorkouts,
                             QList<WorkoutCategory> categoriesWithWorkouts, QList<WorkoutTemplate> workouts)
        : m_recommendedWorkouts(std::move(recommendedWorkouts))
        , m_categoriesWithWorkouts(std::move(categoriesWithWorkouts))
        , m_workouts(std::move(workouts)) {}

    [[nodiscard]] const QList<WorkoutTemplate>& recommendedWorkouts() const { return m_recommendedWorkouts; }
    [[nodiscard]] const QList<WorkoutCategory>& categoriesWithWorkouts() const {
        return m_categoriesWithWorkouts;
    }
    [[nodiscard]] const QList<WorkoutTemplate>& workouts() const { return m_workouts; }

    [[nodiscard]] QString toString() const;

    friend bool operator==(const WorkoutPregeneratedState&, const WorkoutPregeneratedState&) = default;

private:
    QList<WorkoutTemplate> m_recommendedWorkouts;
    QList<WorkoutCategory> m_categoriesWithWorkouts;
    QList<WorkoutTemplate> m_workouts;
};

size_t qHash(const WorkoutPregeneratedState& value, size_t seed = 0);

// The tags of a template that a category also carries, in the template's order. Texts match only when
// they are equal, case included.
[[nodiscard]] QStringList elementsAppearInBothList(const QStringList& templateTags,
                                                   const QStringList& categoryTags);

// The page's state from the two lists. Without host categories the full list is kept as it is. With them,
// each category, in the host's order, gets the templates of the full list that share a tag with it, in
// the full list's order (a template may land in several); a category that matched nothing is left out,
// the templates the host listed in a category are dropped, and the full list is emptied.
[[nodiscard]] WorkoutPregeneratedState sortIntoCategories(QList<WorkoutTemplate> recommended,
                                                          const QList<WorkoutCategory>& categories,
                                                          QList<WorkoutTemplate> all);

// How the page lays a state out.
enum class PregeneratedLayout {
    // Nothing at all to show: the empty-state text.
    empty,
    // The full list as a grid (no recommended list then).
    grid,
    // The recommended cards followed by one row per category.
    recommendedAndCategories,
};

[[nodiscard]] PregeneratedLayout layoutOf(const WorkoutPregeneratedState& state);

} // namespace plyx::workout
