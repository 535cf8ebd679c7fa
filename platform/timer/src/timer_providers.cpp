/*
 * Builds count-downs on whatever clock the container's clockProvider yields, so overriding that
 * provider reaches every timer made here.
 */
#include "plyx/timer/timer_providers.h"

namespace plyx::timer {

std::unique_ptr<CountDownTimer> makeCountDownTimer(state::ProviderContainer& container, qint64 presetMs,
                                                   QObject* parent) {
    return std::make_unique<CountDownTimer>(presetMs, container.read(clockProvider), parent);
}

} // namespace plyx::timer
