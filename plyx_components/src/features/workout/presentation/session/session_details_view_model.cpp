/*
 * Mirrors the loading holder's workout and the total exercise count into properties for the
 * session overview page. attached subscribes to both holders and reads their current values. show
 * keeps or replaces the workout and rebuilds the line model from it. Each text getter derives its
 * string from the kept workout on demand and is empty while there is none.
 */
#include "features/workout/presentation/session/session_details_view_model.h"

#include "persistence/usage_data_manager.h"
#include "theme/text_helpers.h"
#include "utils/exercise_duration.h"

namespace plyx::workout {

SessionDetailsViewModel::SessionDetailsViewModel(QObject* parent)
    : ViewModel(parent) {}

void SessionDetailsViewModel::attached() {
    watch(quorixSessionLoadingControllerProvider, [this](const auto& value) { show(value); });
    watch(totalWorkoutExercisesCountProvider, [this](int count) { showCount(count); });
    // Reads the current values once, so the page is filled without waiting for a first change.
    show(read(quorixSessionLoadingControllerProvider));
    showCount(read(totalWorkoutExercisesCountProvider));
}

void SessionDetailsViewModel::show(const state::AsyncValue<Workout>& value) {
    // The page never shows the loader or an error of its own: it keeps the last workout it had while the
    // holder loads again or fails, and lets it go only when the holder does (another user), so
    // that it shows only its frame until the new workout comes.
    setAsyncState(false, false);
    // An equal workout returns before the list reset and the signal.
    if (m_workout == value.value())
        return;
    // An error without a value keeps the last workout; any other value replaces it, an empty one
    // included.
    if (!value.hasValue() && value.hasError())
        return;
    m_workout = value.value();
    m_lines.setWorkout(m_workout);
    emit workoutChanged();
}

void SessionDetailsViewModel::showCount(int count) {
    if (count == m_exerciseCount)
        return;
    m_exerciseCount = count;
    emit exerciseCountChanged();
}

QString SessionDetailsViewModel::areaOfBody() const {
    return m_workout
               ? shownText(StringExtension::toTitleCase(m_workout->workoutTemplateBody().workoutAreaOfBody()))
               : QString();
}

QString SessionDetailsViewModel::name() const {
    return m_workout ? shownText(StringExtension::toTitleCase(m_workout->workoutTemplateBody().workoutName()))
                     : QString();
}

QString SessionDetailsViewModel::durationLabel() const {
    return m_workout
               ? QString::number(clampWorkoutMinutes(m_workout->workoutTemplateBody().workoutDuration())) +
                     QStringLiteral(" minutes")
               : QString();
}

QString SessionDetailsViewModel::modality() const {
    return m_workout ? shownText(m_workout->workoutTemplateBody().workoutModality()) : QString();
}

QString SessionDetailsViewModel::equipmentLabel() const {
    return m_workout
               ? addBreakLinesToList(shownTexts(m_workout->workoutTemplateBody().requiredEquipmentLabels()))
               : QString();
}

QString SessionDetailsViewModel::description() const {
    return m_workout ? shownText(m_workout->workoutTemplateBody().workoutDescription()) : QString();
}

QString SessionDetailsViewModel::exerciseCountLabel() const {
    // Example: a count of 12 reads "12 exercises"; while loading, the count is 0 and it reads "0
    // exercises".
    return QString::number(m_exerciseCount) + QStringLiteral(" exercises");
}

bool SessionDetailsViewModel::countStart() {
    bool counted = false;
    safely("counting a workout start", [&] {
        // Without a container or a workout, nothing is counted and false is returned; counted is
        // set only after the increment returns, so a throwing increment also gives false.
        if (!container() || !m_workout)
            return;
        container()->read(usageDataManagerProvider.notifier()).incrementWorkoutsStarted();
        counted = true;
    });
    return counted;
}

} // namespace plyx::workout
