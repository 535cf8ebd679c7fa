/*
 * Starts the prescription player's audio switches with all three on, and flips each switch by
 * setting a copy of the state in which only that one value is inverted.
 */
#include "features/prescription/provider/prescription_audio_settings_provider.h"

namespace plyx::prescription {

workout::AudioSettings PrescriptionAudioSettingsController::build(state::Ref&) {
    return workout::AudioSettings(true, true, true);
}

void PrescriptionAudioSettingsController::setAudioName() {
    setState(state().copyWith({.audioName = !state().audioName()}));
}

void PrescriptionAudioSettingsController::setTimingCues() {
    setState(state().copyWith({.timingCues = !state().timingCues()}));
}

void PrescriptionAudioSettingsController::setFormTips() {
    setState(state().copyWith({.formTips = !state().formTips()}));
}

} // namespace plyx::prescription
