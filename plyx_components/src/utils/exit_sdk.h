#pragma once

#include <plyx/state/state.h>

namespace plyx {

// Leaves the module: hands the usage counters to the host and asks the host to close the module's
// screen, waiting for neither.
void exitSDK(state::ProviderContainer& container);

} // namespace plyx
