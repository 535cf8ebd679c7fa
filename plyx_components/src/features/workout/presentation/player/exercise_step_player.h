#pragma once

// What the exercise screen of the workout player does around its count-down, its spoken clips and its video:
// the controls, the information panel, the sound and leave dialogs, the background, and moving the player on
// once per step.

#include "features/exercise_playback/exercise_playback.h"
#include "features/workout/domain/workout.h"

#include <plyx/state/state.h>

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace plyx::workout {

// The exercise screen's step counter: "Last move" on the last step, otherwise "Move 3 of 12".
[[nodiscard]] QString moveLabel(int movesToGo, int currentNumberExercise, int totalExercises);

// The side of the exercise screen's video square for a screen `screenHeight` high: 200 below 670, 375 from
// there on.
[[nodiscard]] int exerciseVideoSide(qreal screenHeight);

// The step's clips: its spoken name and form tips, and the shared half-way and count-down clips.
[[nodiscard]] ExerciseClips exerciseStepClips(const ExerciseData& exercise);

// The player of one exercise step, made afresh for every step the page shows. It counts down the step's
// duration plus one second (the duration clamped, so the preset cannot overflow) and speaks the clips the
// workout audio switches allow, read at the moment each clip is considered.
//
// It moves the player on through the controller, read from its holder at the moment of each move (and only
// while that holder exists), with the serial number of the state it was made for: the end of its count-down,
// the next control and the previous control each move the player at most once between them, however they
// meet (stopping the count-down at the instant it reaches 0 reports the end there and then).
//
// Once left (`leave`) or released nothing it does moves the player or makes a sound any more.
class ExerciseStepPlayer : public QObject {
    Q_OBJECT
public:
    // `currentNumberExercise` as the step's state gives it; `serial` is that state's. Whether the step is the
    // last is the controller's to know at the moment of the move.
    ExerciseStepPlayer(state::ProviderContainer& container, const WorkoutExercise& step,
                       int currentNumberExercise, quint64 serial, QObject* parent = nullptr);
    ~ExerciseStepPlayer() override;

    [[nodiscard]] ExercisePlayback& playback() { return *m_playback; }
    [[nodiscard]] const ExercisePlayback& playback() const { return *m_playback; }
    [[nodiscard]] bool showInfo() const { return m_showInfo; }
    [[nodiscard]] bool hasLeft() const { return m_left; }

    // The video has initialised: the count-down, the video and the opening clips start together.
    void start();
    // The middle control: pauses everything while the count-down runs, otherwise plays on.
    void playPause();
    // A tap on the previous control: the full count-down again, the video and the clips from their start.
    void restart();
    // A double tap on the previous control: pauses, then the previous step. Nothing on the first step.
    void previous();
    // The next control: pauses, then the next step, or the end on the last step.
    void next();
    // The information button: runs or stops the count-down alone and swaps the panel.
    void toggleInfo();
    // The sound dialog opens: everything pauses unless the information panel is shown.
    void openSound();
    // The sound dialog closes (its confirm or its close button): unless the information panel is shown,
    // everything plays on with the opening clips laid out again from the switches.
    void closeSound();
    // The leave dialog opens: everything pauses.
    void openLeave();
    // "Stay and Finish": everything plays on where it was.
    void stay();
    // "Leave Anyway", or the page leaving for any reason: everything stops for good.
    void leave();
    // The application went to the background: the clip stops, the count-down runs on.
    void toBackground();

signals:
    void showInfoChanged();

private:
    enum class Move { onward, back };
    void move(Move move);

    std::shared_ptr<state::ContainerLife> m_container;
    std::unique_ptr<ExercisePlayback> m_playback;
    int m_currentNumberExercise;
    quint64 m_serial;
    bool m_showInfo = false;
    bool m_left = false;
};

} // namespace plyx::workout
