#pragma once

#include "features/workout/provider/audio_settings_controller.h"

#include <plyx/state/state.h>

namespace plyx::prescription {

// The prescription player's three audio switches, all on at first: the same switches as the workout
// player's, in a holder of their own, so that each player keeps its choices apart. The holder watches
// nothing, so a new configuration from the host keeps them. Made on first use and kept until the module ends.
inline const state::NotifierProvider<workout::AudioSettingsController>
    prescriptionAudioSettingsControllerProvider("prescriptionAudioSettingsControllerProvider");

} // namespace plyx::prescription
