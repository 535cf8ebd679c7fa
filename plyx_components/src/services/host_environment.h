#pragma once

#include <plyx/channel/host_platform.h>
#include <plyx/channel/method_channel.h>
#include <plyx/state/state.h>

#include <stdexcept>

namespace plyx {

// The module's side of the link to the host, and the host's system calls. The entry point gives both to
// the container by overriding these holders; reading them without that is a programming error.
inline const state::Provider<channel::Endpoint*> hostEndpointProvider(
    [](state::Ref&) -> channel::Endpoint* {
        throw std::logic_error("the host link was not given to the module");
    },
    "hostEndpointProvider");

inline const state::Provider<channel::HostPlatform*> hostPlatformProvider(
    [](state::Ref&) -> channel::HostPlatform* {
        throw std::logic_error("the host platform was not given to the module");
    },
    "hostPlatformProvider");

} // namespace plyx
