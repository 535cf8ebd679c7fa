#include "workout_player_models.h"

#include "features/workout/provider/audio_settings_controller.h"

namespace plyx::workout {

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
