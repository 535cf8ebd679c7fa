/*
 * Holds three audio switches, all on at first, and each setter flips one of them.
 */
#include "features/workout/provider/audio_settings_controller.h"

namespace plyx::workout {

AudioSettings AudioSettingsController::build(state::Ref&) {
    return AudioSettings(true, true, true);
}

void AudioSettingsController::setAudioName() {
    // copyWith sets only the named field, so the other two switches keep their values.
    setState(state().copyWith({.audioName = !state().audioName()}));
}

void AudioSettingsController::setTimingCues() {
    setState(state().copyWith({.timingCues = !state().timingCues()}));
}

void AudioSettingsController::setFormTips() {
    setState(state().copyWith({.formTips = !state().formTips()}));
}

} // namespace plyx::workout
