#pragma once

#include "plyx/audio/audio_player.h"
#include "plyx/audio/player_backend.h"

#include <plyx/state/state.h>

#include <functional>
#include <memory>

namespace plyx::audio {

// Makes the single-clip player under each playlist player.
using BackendFactory = std::function<std::unique_ptr<PlayerBackend>()>;

// The audio backend of the module's players: QMediaPlayer. Tests put a factory of fakes in its place, to see
// what was played and to end clips by hand.
inline const state::Provider<BackendFactory> audioBackendProvider(
    [](state::Ref&) -> BackendFactory { return [] { return makeMediaPlayerBackend(); }; },
    "audioBackendProvider");

// A playlist player on the container's audio backend.
[[nodiscard]] std::unique_ptr<AudioPlayer> makeAudioPlayer(state::ProviderContainer& container,
                                                           QObject* parent = nullptr);

} // namespace plyx::audio
