#pragma once

// The view models of the prescription player, its audio settings dialog and its next-prescription preview.

#include "features/exercise_playback/exercise_playback.h"
#include "features/prescription/provider/adjacent_prescription_provider.h"
#include "features/prescription/provider/prescription_audio_settings_provider.h"
#include "features/workout/presentation/player/audio_switches_model.h"
#include "services/video_controller.h"
#include "utils/qml_id.h"

#include <models/prescribed_exercise.h>
#include <view_model.h>

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace plyx::prescription {

// One prescribed exercise by id (its decimal text): `PrescriptionPageModel { exerciseId: "101" }`, loading,
// error, then `exercise`. A key that is not an id is an error.
class PrescriptionPageModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString exerciseId READ exerciseId WRITE setExerciseId NOTIFY exerciseIdChanged)
    Q_PROPERTY(plyx::api::PrescribedExercise exercise READ exercise NOTIFY exerciseChanged)
public:
    using ViewModel::ViewModel;

    [[nodiscard]] QString exerciseId() const { return idKeyText(m_exerciseId); }
    void setExerciseId(const QString& id) {
        setKey(m_exerciseId, idKeyFromQml(id, "exerciseId"), &PrescriptionPageModel::exerciseIdChanged);
    }
    [[nodiscard]] api::PrescribedExercise exercise() const { return m_exercise; }

signals:
    void exerciseIdChanged();
    void exerciseChanged();

protected:
    void attached() override;

private:
    std::optional<qint64> m_exerciseId;
    api::PrescribedExercise m_exercise;
};

// The player of one exercise. Made once its video file has been looked up (`videoFile` is the cached file,
// or empty to play the address); it owns the video controller, the count-down and the audio player, starts
// them together once the video has initialised, and releases them when it goes.
//
// `index` is the exercise's place in the prescriptions list, or null (undefined) when it has none.
class PrescriptionPlayerModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(plyx::api::PrescribedExercise exercise READ exercise WRITE setExercise NOTIFY exerciseChanged)
    Q_PROPERTY(QString videoFile READ videoFile WRITE setVideoFile NOTIFY videoFileChanged)
    Q_PROPERTY(QVariant index READ index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(plyx::VideoController* videoController READ videoController NOTIFY playbackChanged)
    Q_PROPERTY(int seconds READ seconds NOTIFY secondsChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)
    // The previous exercise of the list, as {index, exerciseId (its text)}, or an empty map when there is
    // none.
    Q_PROPERTY(QVariant previous READ previous NOTIFY previousChanged)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY previousChanged)
    // The labels of the exercise's instructions, in order.
    Q_PROPERTY(QStringList cueLabels READ cueLabels NOTIFY exerciseChanged)
public:
    using ViewModel::ViewModel;
    ~PrescriptionPlayerModel() override;

    [[nodiscard]] api::PrescribedExercise exercise() const { return m_exercise; }
    void setExercise(const api::PrescribedExercise& exercise);
    [[nodiscard]] QString videoFile() const { return m_videoFile; }
    void setVideoFile(const QString& file);
    [[nodiscard]] QVariant index() const { return m_index ? QVariant(*m_index) : QVariant(); }
    void setIndex(const QVariant& index);

    [[nodiscard]] VideoController* videoController() const { return m_video.get(); }
    [[nodiscard]] int seconds() const;
    [[nodiscard]] bool running() const { return m_playback && m_playback->isRunning(); }
    [[nodiscard]] bool started() const { return m_playback && m_playback->isStarted(); }
    [[nodiscard]] QVariant previous() const;
    [[nodiscard]] bool hasPrevious() const { return m_previous.present(); }
    [[nodiscard]] QStringList cueLabels() const;

    // Runs the count-down, the video and the audio on; with `rebuildPlaylist` the opening clips are laid
    // out again from the current switches first.
    Q_INVOKABLE void play(bool rebuildPlaylist = false);
    Q_INVOKABLE void pause();
    Q_INVOKABLE void playPause();
    Q_INVOKABLE void restart();
    // Runs or stops the count-down alone (the info button).
    Q_INVOKABLE void toggleTimer();
    // The page is leaving: everything stops and a late end does nothing.
    Q_INVOKABLE void halt();
    // The next exercise of the list, read now, as {index, exerciseId (its text), exercise}; empty when there
    // is none.
    Q_INVOKABLE QVariant next();

signals:
    void exerciseChanged();
    void videoFileChanged();
    void indexChanged();
    void playbackChanged();
    void secondsChanged();
    void runningChanged();
    void startedChanged();
    void previousChanged();
    // The count-down reached 0.
    void ended();

protected:
    void attached() override;

private:
    void make();
    void releaseAll();
    QCoro::Task<> startOnceInitialised(std::shared_ptr<VideoController> video);
    [[nodiscard]] PrescriptionKey key() const { return {m_exercise.id, m_index}; }

    api::PrescribedExercise m_exercise;
    QString m_videoFile;
    std::optional<int> m_index;
    std::shared_ptr<VideoController> m_video;
    std::unique_ptr<ExercisePlayback> m_playback;
    AdjacentPrescription m_previous;
    bool m_halted = false;
};

// The prescription player's audio switches for its settings dialog.
class PrescriptionAudioSettingsModel : public plyx::workout::AudioSwitchesModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit PrescriptionAudioSettingsModel(QObject* parent = nullptr)
        : AudioSwitchesModel(prescriptionAudioSettingsControllerProvider, parent) {}
};

} // namespace plyx::prescription
