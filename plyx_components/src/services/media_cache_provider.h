#pragma once

#include <plyx/media_cache/media_cache.h>
#include <plyx/state/state.h>

namespace plyx {

// The shared file cache for remote media that the module uses. Lives as long as the module; tests give the
// container a cache of their own in a directory of their own.
inline const state::Provider<media_cache::MediaCache*>
    mediaCacheProvider([](state::Ref&) { return &media_cache::MediaCache::shared(); }, "mediaCacheProvider");

} // namespace plyx
