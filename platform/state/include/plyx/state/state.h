#pragma once

// The container of observable state holders: declare holders as top-level `...Provider` objects and reach
// them through a ProviderContainer (or a Ref inside another holder's build).
#include "async_value.h"
#include "container.h"
#include "notifiers.h"
#include "providers.h"
