#pragma once

#include "features/workout/domain/audio_settings.h"

#include <plyx/state/state.h>

namespace plyx::workout {

// A player's three audio switches, all on at first. The holder watches nothing, so a new configuration from
// the host keeps them, and it is never released, so a choice made in one session holds in the next. Each
// player has a holder of its own: the workout player this one, the prescription player
// prescriptionAudioSettingsControllerProvider.
class AudioSettingsController : public state::Notifier<AudioSettings> {
public:
    // Each inverts its one switch.
    void setAudioName();
    void setTimingCues();
    void setFormTips();

protected:
    AudioSettings build(state::Ref& ref) override;
};

// Made on first use and kept until the module ends.
inline const state::NotifierProvider<AudioSettingsController>
    audioSettingsControllerProvider("audioSettingsControllerProvider");

} // namespace plyx::workout
