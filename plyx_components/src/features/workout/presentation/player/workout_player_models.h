#pragma once

#include "features/workout/domain/workout.h"

#include "exercise_step_player.h"
#include "services/video_controller.h"

#include <shown_text.h>
#include <view_model.h>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace plyx::workout {

// The exercise screen's content for one step, made afresh for every step the page shows: `workoutExercise`,
// `currentNumberExercise` and `serial` from the step's state, and `videoFile`, the cached file of the step's
// video (empty to play its address). It owns the video controller and the step's player, starts them together
// once the video has initialised (a video that never initialises starts nothing by itself; the play control
// still runs the count-down), stops the clip when the application goes to the background, and releases both
// when it goes.
class WorkoutExerciseModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(plyx::workout::WorkoutExercise workoutExercise READ workoutExercise WRITE setWorkoutExercise
                   NOTIFY keyChanged)
    Q_PROPERTY(
        int currentNumberExercise READ currentNumberExercise WRITE setCurrentNumberExercise NOTIFY keyChanged)
    // A whole number, as QML numbers carry it.
    Q_PROPERTY(double serial READ serial WRITE setSerial NOTIFY keyChanged)
    Q_PROPERTY(QString videoFile READ videoFile WRITE setVideoFile NOTIFY keyChanged)
    Q_PROPERTY(plyx::VideoController* videoController READ videoController NOTIFY playerChanged)
    Q_PROPERTY(int seconds READ seconds NOTIFY secondsChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)
    Q_PROPERTY(bool showInfo READ showInfo NOTIFY showInfoChanged)
    // The labels of the step's instructions, in order.
    Q_PROPERTY(QStringList cueLabels READ cueLabels NOTIFY keyChanged)
public:
    using ViewModel::ViewModel;
    ~WorkoutExerciseModel() override;

    [[nodiscard]] WorkoutExercise workoutExercise() const { return m_step; }
    void setWorkoutExercise(const WorkoutExercise& step) {
        setKey(m_step, step, &WorkoutExerciseModel::keyChanged);
    }
    [[nodiscard]] int currentNumberExercise() const { return m_number; }
    void setCurrentNumberExercise(int number) { setKey(m_number, number, &WorkoutExerciseModel::keyChanged); }
    [[nodiscard]] double serial() const { return static_cast<double>(m_serial); }
    void setSerial(double serial) {
        setKey(m_serial, static_cast<qint64>(serial), &WorkoutExerciseModel::keyChanged);
    }
    [[nodiscard]] QString videoFile() const { return m_videoFile; }
    void setVideoFile(const QString& file) { setKey(m_videoFile, file, &WorkoutExerciseModel::keyChanged); }

    [[nodiscard]] VideoController* videoController() const { return m_video.get(); }
    [[nodiscard]] int seconds() const;
    [[nodiscard]] bool running() const { return m_player && m_player->playback().isRunning(); }
    [[nodiscard]] bool started() const { return m_player && m_player->playback().isStarted(); }
    [[nodiscard]] bool showInfo() const { return m_player && m_player->showInfo(); }
    [[nodiscard]] QStringList cueLabels() const {
        return shownTexts(m_step.exerciseData().getExerciseCues());
    }

    // The step counter ("Last move" on the last step) and the side of the video square for a window
    // `windowHeight` high.
    Q_INVOKABLE QString moveLabel(int movesToGo, int currentNumberExercise, int totalExercises) const;
    Q_INVOKABLE int videoSide(qreal windowHeight) const;

    // The controls and dialogs of the screen, as ExerciseStepPlayer describes them.
    Q_INVOKABLE void playPause();
    Q_INVOKABLE void restart();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    Q_INVOKABLE void toggleInfo();
    Q_INVOKABLE void openSound();
    Q_INVOKABLE void closeSound();
    Q_INVOKABLE void openLeave();
    Q_INVOKABLE void stay();
    // "Leave Anyway", or the page starting to leave: everything stops for good.
    Q_INVOKABLE void leave();

signals:
    void keyChanged();
    void playerChanged();
    void secondsChanged();
    void runningChanged();
    void startedChanged();
    void showInfoChanged();

protected:
    void attached() override;

private:
    void releaseAll();
    template <class F> void act(const char* what, F action);
    QCoro::Task<> startOnceInitialised(std::shared_ptr<VideoController> video);

    WorkoutExercise m_step;
    int m_number = 0;
    qint64 m_serial = 0;
    QString m_videoFile;
    std::shared_ptr<VideoController> m_video;
    std::unique_ptr<ExerciseStepPlayer> m_player;
    bool m_left = false;
};

} // namespace plyx::workout
