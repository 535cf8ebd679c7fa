#pragma once

#include "features/workout/presentation/session/session_details_lines.h"
#include "features/workout/provider/total_workout_exercises_count_provider.h"

#include <view_model.h>

#include <QQmlEngine>
#include <QString>

#include <optional>

namespace plyx::workout {

// What the session overview shows: the workout the loading holder carries, kept while the holder loads
// again (a new selected id or user) until the next one is there, and the exercise count, which reads 0
// meanwhile. Without any workout yet, `hasWorkout` is false, the texts are empty and the list has no line.
// The blocks with their exercises are the lines of the page's list. Backend texts are cut to the shown
// length.
class SessionDetailsViewModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasWorkout READ hasWorkout NOTIFY workoutChanged)
    Q_PROPERTY(QString areaOfBody READ areaOfBody NOTIFY workoutChanged)
    Q_PROPERTY(QString name READ name NOTIFY workoutChanged)
    Q_PROPERTY(QString durationLabel READ durationLabel NOTIFY workoutChanged)
    Q_PROPERTY(QString modality READ modality NOTIFY workoutChanged)
    Q_PROPERTY(QString equipmentLabel READ equipmentLabel NOTIFY workoutChanged)
    Q_PROPERTY(QString description READ description NOTIFY workoutChanged)
    Q_PROPERTY(plyx::workout::SessionDetailsLines* lines READ lines CONSTANT)
    Q_PROPERTY(int exerciseCount READ exerciseCount NOTIFY exerciseCountChanged)
    Q_PROPERTY(QString exerciseCountLabel READ exerciseCountLabel NOTIFY exerciseCountChanged)
public:
    explicit SessionDetailsViewModel(QObject* parent = nullptr);

    [[nodiscard]] bool hasWorkout() const { return m_workout.has_value(); }
    [[nodiscard]] QString areaOfBody() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString durationLabel() const;
    [[nodiscard]] QString modality() const;
    [[nodiscard]] QString equipmentLabel() const;
    [[nodiscard]] QString description() const;
    [[nodiscard]] SessionDetailsLines* lines() { return &m_lines; }
    [[nodiscard]] int exerciseCount() const { return m_exerciseCount; }
    [[nodiscard]] QString exerciseCountLabel() const;

    // Counts a workout start; false, counting nothing, while there is no workout to start.
    Q_INVOKABLE bool countStart();

signals:
    void workoutChanged();
    void exerciseCountChanged();

protected:
    void attached() override;

private:
    void show(const state::AsyncValue<Workout>& value);
    void showCount(int count);

    std::optional<Workout> m_workout;
    SessionDetailsLines m_lines;
    int m_exerciseCount = 0;
};

} // namespace plyx::workout
