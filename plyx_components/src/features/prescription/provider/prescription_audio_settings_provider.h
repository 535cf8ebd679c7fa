#pragma once

#include "features/workout/domain/audio_settings.h"

#include <plyx/state/state.h>

namespace plyx::prescription {

// The prescription player's three audio switches, all on at first. The holder watches nothing, so a new
// configuration from the host keeps them; the workout player keeps its own switches apart.
class PrescriptionAudioSettingsController : public state::Notifier<workout::AudioSettings> {
public:
    // Each inverts its one switch.
    void setAudioName();
    void setTimingCues();
    void setFormTips();

protected:
    workout::AudioSettings build(state::Ref& ref) override;
};

// Made on first use and kept until the module ends.
inline const state::NotifierProvider<PrescriptionAudioSettingsController>
    prescriptionAudioSettingsControllerProvider("prescriptionAudioSettingsControllerProvider");

} // namespace plyx::prescription
