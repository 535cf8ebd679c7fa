/*
 * Free helpers for the exercise screen's label, video size and clips, plus the per-step player
 * that wraps an ExercisePlayback. The player builds the playback with a settings reader that
 * consults the container only while it lives. Each control is forwarded to the playback unless the
 * player has left. The count-down's end, the next control and the previous control all go through
 * move, which checks the left flag and the holder's existence before calling the controller with
 * the state's serial.
 */
#include "exercise_step_player.h"

#include "features/workout/provider/audio_settings_controller.h"
#include "features/workout/provider/workout_session_controller.h"
#include "utils/components_logging.h"

#include <plyx/audio/audio_player.h>

#include <QPointer>

namespace plyx::workout {

QString moveLabel(int movesToGo, int currentNumberExercise, int totalExercises) {
    // movesToGo 0 overrides the counts. With 12 of 12 and 0 to go the label is "Last move"; with 3
    // of 12 and 9 to go it is "Move 3 of 12".
    if (movesToGo == 0)
        return QStringLiteral("Last move");
    return QStringLiteral("Move %1 of %2").arg(currentNumberExercise).arg(totalExercises);
}

int exerciseVideoSide(qreal screenHeight) {
    // There are only two sizes: a 669-high screen gets 200, a 670-high one gets 375.
    return screenHeight < 670 ? 200 : 375;
}

ExerciseClips exerciseStepClips(const ExerciseData& exercise) {
    return {exercise.exerciseAudioNameUrl(), exercise.exerciseAudioCueUrl(),
            audio::assetSource(QStringLiteral(":/plyx_components/assets/audio/audio-half-way.mp3")),
            audio::assetSource(QStringLiteral(":/plyx_components/assets/audio/audio-countdown.mp3"))};
}

ExerciseStepPlayer::ExerciseStepPlayer(state::ProviderContainer& container, const WorkoutExercise& step,
                                       int currentNumberExercise, quint64 serial, QObject* parent)
    : QObject(parent)
    , m_container(container.life())
    , m_currentNumberExercise(currentNumberExercise)
    , m_serial(serial) {
    // The lambda captures the shared life handle, not the container. Reading the switches after
    // the container is gone then falls back to all on instead of touching it.
    auto settings = [life = m_container] {
        if (life->container)
            return life->container->read(audioSettingsControllerProvider);
        return AudioSettings(true, true, true);
    };
    m_playback = std::make_unique<ExercisePlayback>(
        container, step.duration(), exerciseStepClips(step.exerciseData()), std::move(settings),
        ExercisePlaybackOptions{.extraLeadSecond = true, .stopBeforeCue = true});
    // The end of the count-down moves onward exactly as the next control does, through move.
    connect(m_playback.get(), &ExercisePlayback::ended, this, [this] { move(Move::onward); });
}

ExerciseStepPlayer::~ExerciseStepPlayer() {
    m_playback->release();
}

void ExerciseStepPlayer::move(Move move) {
    if (m_left)
        return;
    // Exceptions from the controller are logged and swallowed here, because move runs from the
    // playback's signal and from control handlers.
    try {
        state::ProviderContainer* container = m_container->container;
        // Reading a holder that is gone would make a new player from the start.
        if (!container || !container->exists(workoutSessionControllerProvider))
            return;
        WorkoutSessionController& controller = container->read(workoutSessionControllerProvider.notifier());
        if (move == Move::onward)
            controller.advance(m_serial);
        else
            controller.previous(m_serial);
    } catch (const std::exception& e) {
        qCWarning(lcComponents) << "the workout player did not move on:" << e.what();
    }
}

void ExerciseStepPlayer::start() {
    if (!m_left)
        m_playback->start();
}

void ExerciseStepPlayer::playPause() {
    if (m_left)
        return;
    if (m_playback->isRunning())
        m_playback->pause();
    else
        m_playback->play();
}

void ExerciseStepPlayer::restart() {
    if (!m_left)
        m_playback->restart();
}

void ExerciseStepPlayer::previous() {
    // Step 1 has no earlier step, so a double tap there does nothing.
    if (m_left || m_currentNumberExercise <= 1)
        return;
    // Pausing can emit signals whose handlers may delete this player. The QPointer confirms it
    // still exists before moving.
    QPointer<ExerciseStepPlayer> self(this);
    m_playback->pause();
    if (self)
        move(Move::back);
}

void ExerciseStepPlayer::next() {
    if (m_left)
        return;
    // Pausing at the instant the count-down reaches 0 reports its end, which moves the player on already;
    // the move below then finds it moved and does nothing.
    QPointer<ExerciseStepPlayer> self(this);
    m_playback->pause();
    if (self)
        move(Move::onward);
}

void ExerciseStepPlayer::toggleInfo() {
    if (m_left)
        return;
    m_playback->toggleTimer();
    // This flag also makes openSound and closeSound leave the playback alone while the panel is
    // shown.
    m_showInfo = !m_showInfo;
    emit showInfoChanged();
}

void ExerciseStepPlayer::openSound() {
    if (!m_left && !m_showInfo)
        m_playback->pause();
}

void ExerciseStepPlayer::closeSound() {
    // play(true) differs from plain play: it lays the opening clips out again from switches the
    // dialog may have changed.
    if (!m_left && !m_showInfo)
        m_playback->play(true);
}

void ExerciseStepPlayer::openLeave() {
    if (!m_left)
        m_playback->pause();
}

void ExerciseStepPlayer::stay() {
    if (!m_left)
        m_playback->play();
}

void ExerciseStepPlayer::leave() {
    // The flag is set before halting, so any signal halt emits reaches move, or a later control,
    // after the flag and does nothing.
    m_left = true;
    m_playback->halt();
}

void ExerciseStepPlayer::toBackground() {
    m_playback->stopAudio();
}

} // namespace plyx::workout
