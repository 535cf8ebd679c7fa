/*
 * Implements the prescription page model and the prescription player model. When attached, the
 * player model builds a video controller and an ExercisePlayback in make() and forwards the
 * playback's signals as its own. It starts the playback only once the video has initialised.
 * releaseAll() tears both down before each rebuild and on destruction. QML calls reach the
 * playback only once it exists, and most of them only once it has started. m_halted outlives
 * rebuilds, so a player halted before or during a rebuild stays halted.
 */
#include "prescription_models.h"

#include "features/prescription/provider/prescription_audio_settings_provider.h"
#include "features/prescriptions/provider/prescriptions_providers.h"
#include "services/app_lifecycle.h"
#include "services/cached_video_player_service.h"
#include "utils/components_logging.h"
#include "utils/exercise_duration.h"

#include <plyx/audio/audio_player.h>
#include <shown_text.h>

#include <QPointer>

namespace plyx::prescription {

namespace {

// An absent neighbour gives an empty map; the index and the exercise are dereferenced only after
// present() holds.
QVariantMap describe(const AdjacentPrescription& adjacent) {
    if (!adjacent.present())
        return {};
    return {{QStringLiteral("index"), *adjacent.index},
            {QStringLiteral("exerciseId"), api::idText(adjacent.exercise->id)},
            {QStringLiteral("exercise"), QVariant::fromValue(*adjacent.exercise)}};
}

} // namespace

// --- PrescriptionPageModel ----------------------------------------------------------------------------

void PrescriptionPageModel::attached() {
    // With no usable id nothing is bound, and the async state is set directly instead.
    if (!m_exerciseId) {
        setAsyncState(false, true);
        return;
    }
    bindAsync(prescriptions::getPrescribedExerciseProvider(*m_exerciseId), m_exercise,
              &PrescriptionPageModel::exerciseChanged);
}

// --- PrescriptionPlayerModel --------------------------------------------------------------------------

PrescriptionPlayerModel::~PrescriptionPlayerModel() {
    // Runs before the members are destroyed, so the playback is disconnected and released, and the
    // video released, before their pointers drop them.
    releaseAll();
}

void PrescriptionPlayerModel::setExercise(const api::PrescribedExercise& exercise) {
    setKey(m_exercise, exercise, &PrescriptionPlayerModel::exerciseChanged);
}

void PrescriptionPlayerModel::setVideoFile(const QString& file) {
    setKey(m_videoFile, file, &PrescriptionPlayerModel::videoFileChanged);
}

// Null, undefined or a value that does not convert to an int all give no index; both 2 and "2"
// give 2, while "abc" gives none.
void PrescriptionPlayerModel::setIndex(const QVariant& index) {
    std::optional<int> next;
    if (index.isValid() && !index.isNull()) {
        bool ok = false;
        const int value = index.toInt(&ok);
        if (ok)
            next = value;
    }
    setKey(m_index, next, &PrescriptionPlayerModel::indexChanged);
}

// Before the playback exists this reports the clamped recommended duration, so the page shows the
// full time from the start.
int PrescriptionPlayerModel::seconds() const {
    return m_playback ? m_playback->seconds()
                      : static_cast<int>(clampExerciseSeconds(m_exercise.recommendedDuration));
}

QVariant PrescriptionPlayerModel::previous() const {
    return describe(m_previous);
}

QStringList PrescriptionPlayerModel::cueLabels() const {
    QStringList labels;
    for (const api::ExerciseCue& cue : m_exercise.exerciseCues)
        labels << shownText(cue.label);
    return labels;
}

void PrescriptionPlayerModel::attached() {
    // Attaching again drops the old playback and video first, so one model never runs two of each.
    releaseAll();
    make();
    // Going to the background stops only the audio; coming back does not play it again, and
    // nothing happens while no playback exists.
    watch(appLifecycleProvider, [this](Qt::ApplicationState state) {
        if (isInBackground(state) && m_playback)
            m_playback->stopAudio();
    });
    // The previous exercise is both watched and read now, so `previous` is right at once and also
    // follows later changes.
    const auto previousHolder = previousPrescriptionProvider(key());
    watch(previousHolder, [this](const AdjacentPrescription& p) {
        assign(m_previous, p, &PrescriptionPlayerModel::previousChanged);
    });
    assign(m_previous, read(previousHolder), &PrescriptionPlayerModel::previousChanged);
    setAsyncState(false, false);
}

void PrescriptionPlayerModel::make() {
    // An empty videoFile means there is no cached file, so the exercise's video address is played
    // instead.
    const VideoPlayerOptions options{.mixWithOthers = true, .allowBackgroundPlayback = false};
    m_video = m_videoFile.isEmpty()
                  ? VideoController::network(parseMediaAddress(m_exercise.exerciseVideo), options)
                  : VideoController::file(m_videoFile, options);
    m_video->setLooping(true);

    const ExerciseClips clips{
        m_exercise.exerciseAudioName, m_exercise.exerciseAudioCue,
        audio::assetSource(QStringLiteral(":/plyx_components/assets/audio/audio-half-way.mp3")),
        audio::assetSource(QStringLiteral(":/plyx_components/assets/audio/audio-countdown.mp3"))};
    // The switches are read at every call; without a container all three are true.
    auto settings = [this] {
        if (auto* c = container())
            return c->read(prescriptionAudioSettingsControllerProvider);
        return workout::AudioSettings(true, true, true);
    };
    // container() is dereferenced unchecked here, so make() depends on being called while
    // attached.
    m_playback = std::make_unique<ExercisePlayback>(*container(), m_exercise.recommendedDuration, clips,
                                                    std::move(settings));
    m_playback->setVideo(m_video.get());
    connect(m_playback.get(), &ExercisePlayback::secondsChanged, this,
            &PrescriptionPlayerModel::secondsChanged);
    connect(m_playback.get(), &ExercisePlayback::runningChanged, this,
            &PrescriptionPlayerModel::runningChanged);
    connect(m_playback.get(), &ExercisePlayback::ended, this, &PrescriptionPlayerModel::ended);
    // A halt that came before this rebuild is applied to the new playback at once, so its end is
    // never reported.
    if (m_halted)
        m_playback->halt();
    // Announces the new controller and the new playback's seconds and running state, since the old
    // playback's signals were disconnected.
    emit playbackChanged();
    emit secondsChanged();
    emit runningChanged();
    // This call is not awaited: the coroutine goes on alone and starts the playback later.
    startOnceInitialised(m_video);
}

QCoro::Task<> PrescriptionPlayerModel::startOnceInitialised(std::shared_ptr<VideoController> video) {
    // The model can be destroyed during the await; the QPointer becomes null when it is.
    QPointer<PrescriptionPlayerModel> self(this);
    try {
        co_await video->initialize();
    } catch (const std::exception& e) {
        // A video that never initialises leaves the playback unstarted, so play() and restart()
        // stay ignored, while playPause can still run the count-down.
        qCDebug(lcComponents) << "the prescription's video did not initialise:" << e.what();
        co_return;
    }
    // Starts nothing if, in the meantime, the model went, a rebuild replaced the video, the
    // playback was released or the page halted.
    if (!self || self->m_video != video || !self->m_playback || self->m_halted)
        co_return;
    self->m_playback->start();
    emit self->startedChanged();
}

void PrescriptionPlayerModel::releaseAll() {
    if (m_playback) {
        // Disconnected before release, so nothing the playback emits while releasing reaches this
        // model.
        m_playback->disconnect(this);
        m_playback->release();
        m_playback.reset();
    }
    if (m_video) {
        m_video->release();
        m_video.reset();
    }
}

void PrescriptionPlayerModel::play(bool rebuildPlaylist) {
    // Ignored until the playback has started, unlike playPause, which plays as soon as a playback
    // exists.
    if (m_playback && m_playback->isStarted())
        m_playback->play(rebuildPlaylist);
}

void PrescriptionPlayerModel::pause() {
    if (m_playback)
        m_playback->pause();
}

// Play works before the video has initialised: the count-down starts, so an exercise whose video never loads
// can still be played; the video joins once it is ready.
void PrescriptionPlayerModel::playPause() {
    if (!m_playback)
        return;
    // Pauses through pause(), which also pauses the video and stops the audio.
    if (running())
        pause();
    else
        m_playback->play();
}

void PrescriptionPlayerModel::restart() {
    if (m_playback && m_playback->isStarted())
        m_playback->restart();
}

void PrescriptionPlayerModel::toggleTimer() {
    if (m_playback && m_playback->isStarted())
        m_playback->toggleTimer();
}

void PrescriptionPlayerModel::halt() {
    // Set first, so a video still initialising and any later make() both see it and never start
    // playback.
    m_halted = true;
    if (m_playback)
        m_playback->halt();
    if (m_video)
        m_video->pause();
}

QVariant PrescriptionPlayerModel::next() {
    QVariantMap found;
    // Read once per call rather than watched, so it reflects the list at the moment QML asks.
    safely("reading the next prescription", [&] { found = describe(read(nextPrescriptionProvider(key()))); });
    return found;
}

// --- PrescriptionAudioSettingsModel -------------------------------------------------------------------

} // namespace plyx::prescription
