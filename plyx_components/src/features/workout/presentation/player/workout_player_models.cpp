/*
 * The exercise screen's view model: QML sets the step, its number, serial and cached file, and
 * each attach rebuilds the video controller and the step player from them. Playback signals are
 * relayed as the model's own. The video start is awaited in a coroutine that checks the model is
 * still alive and current. Every control goes through act, which does nothing while no player
 * exists. releaseAll undoes an attach and runs on reattach and on destruction.
 */
#include "workout_player_models.h"

#include "services/app_lifecycle.h"
#include "services/cached_video_player_service.h"
#include "utils/components_logging.h"
#include "utils/exercise_duration.h"

#include <QPointer>

namespace plyx::workout {

// --- WorkoutExerciseModel -----------------------------------------------------------------------------

WorkoutExerciseModel::~WorkoutExerciseModel() {
    releaseAll();
}

int WorkoutExerciseModel::seconds() const {
    // Before a player exists, this shows the count-down's starting value, which is the clamped
    // duration plus one. A 30-second step shows 31 unless clamping changes it.
    return m_player ? m_player->playback().seconds()
                    : static_cast<int>(clampExerciseSeconds(m_step.duration()) + 1);
}

QString WorkoutExerciseModel::moveLabel(int movesToGo, int currentNumberExercise, int totalExercises) const {
    return workout::moveLabel(movesToGo, currentNumberExercise, totalExercises);
}

int WorkoutExerciseModel::videoSide(qreal windowHeight) const {
    return exerciseVideoSide(windowHeight);
}

void WorkoutExerciseModel::attached() {
    // Attach can run more than once. Releasing first drops the old player's connections, so its
    // signals no longer reach this model.
    releaseAll();
    const VideoPlayerOptions options{.mixWithOthers = true, .allowBackgroundPlayback = false};
    m_video =
        m_videoFile.isEmpty()
            ? VideoController::network(parseMediaAddress(m_step.exerciseData().exerciseVideoUrl()), options)
            : VideoController::file(m_videoFile, options);
    m_video->setLooping(true);
    m_player =
        std::make_unique<ExerciseStepPlayer>(*container(), m_step, m_number, static_cast<quint64>(m_serial));
    m_player->playback().setVideo(m_video.get());
    ExercisePlayback* playback = &m_player->playback();
    connect(playback, &ExercisePlayback::secondsChanged, this, &WorkoutExerciseModel::secondsChanged);
    connect(playback, &ExercisePlayback::runningChanged, this, &WorkoutExerciseModel::runningChanged);
    connect(m_player.get(), &ExerciseStepPlayer::showInfoChanged, this,
            &WorkoutExerciseModel::showInfoChanged);
    // leave may have come before this attach. The new player is then left at once, so it never
    // starts.
    if (m_left)
        m_player->leave();
    watch(appLifecycleProvider, [this](Qt::ApplicationState state) {
        if (isInBackground(state) && m_player)
            m_player->toBackground();
    });
    // These are announced after the player is built, so QML reads the new controller and the new
    // player's seconds and running state.
    emit playerChanged();
    emit secondsChanged();
    emit runningChanged();
    // Called without awaiting. The coroutine carries on after attached returns, once the video
    // finishes initialising.
    startOnceInitialised(m_video);
}

QCoro::Task<> WorkoutExerciseModel::startOnceInitialised(std::shared_ptr<VideoController> video) {
    QPointer<WorkoutExerciseModel> self(this);
    try {
        co_await video->initialize();
    } catch (const std::exception& e) {
        // A failed initialisation only logs, at debug level. The play control can still run the
        // count-down.
        qCDebug(lcComponents) << "the exercise step's video did not initialise:" << e.what();
        co_return;
    }
    // After the await, the model may be gone, reattached with another video, released or left. Any
    // of these makes this start stale, so nothing starts.
    if (!self || self->m_video != video || !self->m_player || self->m_left)
        co_return;
    self->m_player->start();
    emit self->startedChanged();
}

void WorkoutExerciseModel::releaseAll() {
    if (m_player) {
        // Disconnecting before the reset keeps the player's teardown from emitting into this
        // model.
        m_player->disconnect(this);
        m_player->playback().disconnect(this);
        m_player.reset();
    }
    if (m_video) {
        m_video->release();
        m_video.reset();
    }
}

template <class F> void WorkoutExerciseModel::act(const char* what, F action) {
    // safely receives the description for reporting. With no player, before attach or after
    // release, the control is ignored.
    safely(what, [&] {
        if (m_player)
            action(*m_player);
    });
}

void WorkoutExerciseModel::playPause() {
    act("playing or pausing the exercise", [](ExerciseStepPlayer& p) { p.playPause(); });
}

void WorkoutExerciseModel::restart() {
    act("restarting the exercise", [](ExerciseStepPlayer& p) { p.restart(); });
}

void WorkoutExerciseModel::previous() {
    act("going to the previous step", [](ExerciseStepPlayer& p) { p.previous(); });
}

void WorkoutExerciseModel::next() {
    act("going to the next step", [](ExerciseStepPlayer& p) { p.next(); });
}

void WorkoutExerciseModel::toggleInfo() {
    act("switching the instructions", [](ExerciseStepPlayer& p) { p.toggleInfo(); });
}

void WorkoutExerciseModel::openSound() {
    act("opening the audio settings", [](ExerciseStepPlayer& p) { p.openSound(); });
}

void WorkoutExerciseModel::closeSound() {
    act("closing the audio settings", [](ExerciseStepPlayer& p) { p.closeSound(); });
}

void WorkoutExerciseModel::openLeave() {
    act("opening the leave dialog", [](ExerciseStepPlayer& p) { p.openLeave(); });
}

void WorkoutExerciseModel::stay() {
    act("staying in the session", [](ExerciseStepPlayer& p) { p.stay(); });
}

void WorkoutExerciseModel::leave() {
    // The flag is set first, so a later attach also leaves its new player, and a pending start
    // sees it and skips starting.
    m_left = true;
    act("leaving the session", [](ExerciseStepPlayer& p) { p.leave(); });
    // The model's own video is paused as well, even when no player exists yet.
    if (m_video)
        m_video->pause();
}

} // namespace plyx::workout
