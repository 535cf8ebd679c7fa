/*
 * Binds the shown switches to the audio settings holder once attached, and turns each toggle into
 * a call on the holder's controller, guarded by safely with a description of the action.
 */
#include "audio_switches_model.h"

namespace plyx::workout {

void AudioSwitchesModel::attached() {
    bind(m_switches, m_settings, &AudioSwitchesModel::settingsChanged);
}

void AudioSwitchesModel::toggleAudioName() {
    safely("switching the exercise name", [&] { read(m_switches.notifier()).setAudioName(); });
}

void AudioSwitchesModel::toggleTimingCues() {
    safely("switching the timing cues", [&] { read(m_switches.notifier()).setTimingCues(); });
}

void AudioSwitchesModel::toggleFormTips() {
    safely("switching the form tips", [&] { read(m_switches.notifier()).setFormTips(); });
}

} // namespace plyx::workout
