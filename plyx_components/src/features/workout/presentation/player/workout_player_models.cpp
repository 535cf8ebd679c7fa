#include "workout_player_models.h"

#include "features/workout/provider/audio_settings_controller.h"
#include "features/workout/provider/workout_session_controller.h"
#include "services/app_lifecycle.h"
#include "services/cached_video_player_service.h"
#include "utils/components_logging.h"
#include "utils/exercise_duration.h"

#include <QPointer>

namespace plyx::workout {

// --- WorkoutSessionModel ------------------------------------------------------------------------------

void WorkoutSessionModel::attached() {
    // Through the controller rather than its value: a workout with nothing to play is an expected state
    // shown as the error view, not a failure to log.
    const auto apply = [this](const WorkoutSessionController& controller) {
        if (!controller.hasSteps()) {
            m_state.reset();
            setAsyncState(false, true);
            emit sessionStateChanged();
            return;
        }
        m_state = controller.state();
        m_serial = controller.serial();
        setAsyncState(false, false);
        emit sessionStateChanged();
    };
    watch(workoutSessionControllerProvider.notifier(), apply);
    apply(read(workoutSessionControllerProvider.notifier()));
}

WorkoutSessionController* WorkoutSessionModel::controller() {
    state::ProviderContainer* c = container();
    if (!c || !c->exists(workoutSessionControllerProvider))
        return nullptr;
    return &c->read(workoutSessionControllerProvider.notifier());
}

bool WorkoutSessionModel::advance(qint64 serial) {
    bool moved = false;
    safely("moving the workout player on", [&] {
        if (WorkoutSessionController* c = controller())
            moved = c->advance(static_cast<quint64>(serial));
    });
    return moved;
}

bool WorkoutSessionModel::back(qint64 serial) {
    bool close = false;
    safely("going back in the workout player", [&] {
        if (WorkoutSessionController* c = controller())
            close = c->back(static_cast<quint64>(serial)) == SessionBack::closePlayer;
    });
    return close;
}

bool WorkoutSessionModel::previous(qint64 serial) {
    bool moved = false;
    safely("going to the previous step", [&] {
        if (WorkoutSessionController* c = controller())
            moved = c->previous(static_cast<quint64>(serial));
    });
    return moved;
}

QString WorkoutSessionModel::kind() const {
    if (!m_state)
        return {};
    switch (m_state->kind()) {
    case WorkoutSessionState::Kind::showPhase:
        return QStringLiteral("showPhase");
    case WorkoutSessionState::Kind::comingUp:
        return QStringLiteral("comingUp");
    case WorkoutSessionState::Kind::showExercise:
        return QStringLiteral("showExercise");
    case WorkoutSessionState::Kind::sessionComplete:
        break;
    }
    return QStringLiteral("sessionComplete");
}

int WorkoutSessionModel::seconds() const {
    if (!m_state)
        return 0;
    if (const auto* s = m_state->asShowPhase())
        return s->seconds;
    if (const auto* s = m_state->asComingUp())
        return s->seconds;
    if (const auto* s = m_state->asSessionComplete())
        return s->seconds;
    return 0;
}

int WorkoutSessionModel::currentBlock() const {
    const auto* s = m_state ? m_state->asShowPhase() : nullptr;
    return s ? s->currentBlock : 0;
}

int WorkoutSessionModel::totalBlocks() const {
    const auto* s = m_state ? m_state->asShowPhase() : nullptr;
    return s ? s->totalBlocks : 0;
}

WorkoutBlock WorkoutSessionModel::block() const {
    const auto* s = m_state ? m_state->asShowPhase() : nullptr;
    return s ? s->block : WorkoutBlock();
}

WorkoutExercise WorkoutSessionModel::workoutExercise() const {
    if (!m_state)
        return {};
    if (const auto* s = m_state->asComingUp())
        return s->workoutExercise;
    if (const auto* s = m_state->asShowExercise())
        return s->workoutExercise;
    return {};
}

Workout WorkoutSessionModel::workout() const {
    if (!m_state)
        return {};
    if (const auto* s = m_state->asComingUp())
        return s->workout;
    if (const auto* s = m_state->asShowExercise())
        return s->workout;
    if (const auto* s = m_state->asSessionComplete())
        return s->workout;
    return {};
}

int WorkoutSessionModel::currentNumberExercise() const {
    if (!m_state)
        return 0;
    if (const auto* s = m_state->asComingUp())
        return s->currentNumberExercise;
    if (const auto* s = m_state->asShowExercise())
        return s->currentNumberExercise;
    return 0;
}

int WorkoutSessionModel::totalExercises() const {
    if (!m_state)
        return 0;
    if (const auto* s = m_state->asComingUp())
        return s->totalExercises;
    if (const auto* s = m_state->asShowExercise())
        return s->totalExercises;
    if (const auto* s = m_state->asSessionComplete())
        return s->totalExercises;
    return 0;
}

int WorkoutSessionModel::movesToGo() const {
    const auto* s = m_state ? m_state->asShowExercise() : nullptr;
    return s ? s->movesToGo : 0;
}

QString WorkoutSessionModel::currentBlocName() const {
    const auto* s = m_state ? m_state->asShowExercise() : nullptr;
    return s ? s->currentBlocName : QString();
}

// --- WorkoutExerciseModel -----------------------------------------------------------------------------

WorkoutExerciseModel::~WorkoutExerciseModel() {
    releaseAll();
}

int WorkoutExerciseModel::seconds() const {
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
    if (m_left)
        m_player->leave();
    watch(appLifecycleProvider, [this](Qt::ApplicationState state) {
        if (isInBackground(state) && m_player)
            m_player->toBackground();
    });
    emit playerChanged();
    emit secondsChanged();
    emit runningChanged();
    startOnceInitialised(m_video);
}

QCoro::Task<> WorkoutExerciseModel::startOnceInitialised(std::shared_ptr<VideoController> video) {
    QPointer<WorkoutExerciseModel> self(this);
    try {
        co_await video->initialize();
    } catch (const std::exception& e) {
        qCDebug(lcComponents) << "the exercise step's video did not initialise:" << e.what();
        co_return;
    }
    if (!self || self->m_video != video || !self->m_player || self->m_left)
        co_return;
    self->m_player->start();
    emit self->startedChanged();
}

void WorkoutExerciseModel::releaseAll() {
    if (m_player) {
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
    m_left = true;
    act("leaving the session", [](ExerciseStepPlayer& p) { p.leave(); });
    if (m_video)
        m_video->pause();
}

// --- WorkoutAudioSettingsModel ------------------------------------------------------------------------

void WorkoutAudioSettingsModel::attached() {
    bind(audioSettingsControllerProvider, m_settings, &WorkoutAudioSettingsModel::settingsChanged);
}

void WorkoutAudioSettingsModel::toggleAudioName() {
    safely("switching the exercise name",
           [&] { read(audioSettingsControllerProvider.notifier()).setAudioName(); });
}

void WorkoutAudioSettingsModel::toggleTimingCues() {
    safely("switching the timing cues",
           [&] { read(audioSettingsControllerProvider.notifier()).setTimingCues(); });
}

void WorkoutAudioSettingsModel::toggleFormTips() {
    safely("switching the form tips",
           [&] { read(audioSettingsControllerProvider.notifier()).setFormTips(); });
}

} // namespace plyx::workout
