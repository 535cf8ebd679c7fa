#pragma once

#include "plyx/timer/clock.h"
#include "plyx/timer/count_down_timer.h"
#include "plyx/timer/delay.h"

#include <plyx/state/state.h>

#include <memory>

namespace plyx::timer {

// The clock every count-down of the module runs on. Tests put a ManualClock in its place and move the time
// by hand.
inline const state::Provider<std::shared_ptr<Clock>> clockProvider([](state::Ref&) { return systemClock(); },
                                                                   "clockProvider");

// Where the module's fixed waits come from (the loading page's two seconds, for one). Kept apart from the
// count-down clock, so a test can end a wait without moving a count-down, and the other way round.
inline const state::Provider<std::shared_ptr<Delay>>
    delayProvider([](state::Ref&) { return clockDelay(systemClock()); }, "delayProvider");

// A count-down stop-watch on the container's clock.
[[nodiscard]] std::unique_ptr<CountDownTimer> makeCountDownTimer(state::ProviderContainer& container,
                                                                 qint64 presetMs, QObject* parent = nullptr);

} // namespace plyx::timer
