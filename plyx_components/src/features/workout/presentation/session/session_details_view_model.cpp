#include "features/workout/presentation/session/session_details_view_model.h"

#include "persistence/usage_data_manager.h"
#include "theme/text_helpers.h"

#include <QVariantMap>

namespace plyx::workout {

SessionDetailsViewModel::SessionDetailsViewModel(QObject* parent)
    : ViewModel(parent) {}

void SessionDetailsViewModel::attached() {
    watch(quorixSessionLoadingControllerProvider, [this](const auto& value) { show(value); });
    watch(totalWorkoutExercisesCountProvider, [this](int count) { showCount(count); });
    show(read(quorixSessionLoadingControllerProvider));
    showCount(read(totalWorkoutExercisesCountProvider));
}

void SessionDetailsViewModel::show(const state::AsyncValue<Workout>& value) {
    // The page never shows the loader or an error of its own: it keeps the last workout it had.
    setAsyncState(false, false);
    if (!value.hasValue() || m_workout == value.value())
        return;
    m_workout = value.value();
    m_blocks = blocksOf(*m_workout);
    emit workoutChanged();
}

void SessionDetailsViewModel::showCount(int count) {
    if (count == m_exerciseCount)
        return;
    m_exerciseCount = count;
    emit exerciseCountChanged();
}

QString SessionDetailsViewModel::areaOfBody() const {
    return m_workout ? StringExtension::toTitleCase(m_workout->workoutTemplateBody().workoutAreaOfBody())
                     : QString();
}

QString SessionDetailsViewModel::name() const {
    return m_workout ? StringExtension::toTitleCase(m_workout->workoutTemplateBody().workoutName())
                     : QString();
}

QString SessionDetailsViewModel::durationLabel() const {
    return m_workout ? QString::number(m_workout->workoutTemplateBody().workoutDuration()) +
                           QStringLiteral(" minutes")
                     : QString();
}

QString SessionDetailsViewModel::modality() const {
    return m_workout ? m_workout->workoutTemplateBody().workoutModality() : QString();
}

QString SessionDetailsViewModel::equipmentLabel() const {
    return m_workout ? addBreakLinesToList(m_workout->workoutTemplateBody().requiredEquipmentLabels())
                     : QString();
}

QString SessionDetailsViewModel::description() const {
    return m_workout ? m_workout->workoutTemplateBody().workoutDescription() : QString();
}

QString SessionDetailsViewModel::exerciseCountLabel() const {
    return QString::number(m_exerciseCount) + QStringLiteral(" exercises");
}

bool SessionDetailsViewModel::countStart() {
    bool counted = false;
    safely("counting a workout start", [&] {
        if (!container() || !m_workout)
            return;
        container()->read(usageDataManagerProvider.notifier()).incrementWorkoutsStarted();
        counted = true;
    });
    return counted;
}

QVariantList SessionDetailsViewModel::blocksOf(const Workout& workout) {
    QVariantList blocks;
    for (const WorkoutBlock& block : workout.workoutTemplateBody().workoutBlocks()) {
        QVariantList exercises;
        for (const WorkoutExercise& exercise : block.workoutExercises()) {
            const ExerciseData& data = exercise.exerciseData();
            exercises.append(QVariantMap{{QStringLiteral("name"), data.name()},
                                         {QStringLiteral("imageUrl"), data.exerciseImageUrl()},
                                         {QStringLiteral("videoUrl"), data.exerciseVideoUrl()}});
        }
        blocks.append(QVariantMap{{QStringLiteral("name"), block.blockName()},
                                  {QStringLiteral("exercises"), exercises}});
    }
    return blocks;
}

} // namespace plyx::workout
