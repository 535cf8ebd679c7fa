#pragma once

#include <plyx/state/state.h>

#include <memory>

namespace plyx {

// Whether the user has left the module since the host's last configuration message. A leave happens once:
// a second tap on a close button, or a back gesture while the module closes, does not send the counters
// again. Each configuration message makes the module enterable again (the bridge invalidates this holder).
inline const state::Provider<std::shared_ptr<bool>>
    moduleLeftProvider([](state::Ref&) { return std::make_shared<bool>(false); }, "moduleLeftProvider");

// Leaves the module: hands the usage counters to the host, whose handler has them before anything else
// happens, then asks the host to close the module's screen; it waits for the answer of neither. The host may
// destroy the module inside either request; one that destroys it on the counters is not asked to close.
// Nothing of the module is touched once the host has been called, so the caller must not be inside a QML
// signal handler of the module (the pages leave through ModuleNavigation::exitSDK, which calls this on a
// turn of the event loop of its own). Does nothing when the module has already been left since the last
// configuration message. Returns whether this call left the module.
bool exitSDK(state::ProviderContainer& container);

} // namespace plyx
