/*
 * Builds an AudioPlayer on a backend made by the container's audioBackendProvider factory. It
 * falls back to the QMediaPlayer backend when no factory is set or the factory returns null.
 */
#include "plyx/audio/audio_providers.h"

namespace plyx::audio {

std::unique_ptr<AudioPlayer> makeAudioPlayer(state::ProviderContainer& container, QObject* parent) {
    std::unique_ptr<PlayerBackend> backend;
    if (const BackendFactory factory = container.read(audioBackendProvider))
        backend = factory();
    if (!backend)
        backend = makeMediaPlayerBackend();
    return std::make_unique<AudioPlayer>(std::move(backend), parent);
}

} // namespace plyx::audio
