#include "services/exit_sdk.h"

#include "persistence/usage_data_manager.h"
#include "services/method_channel_service.h"
#include "utils/components_logging.h"

namespace plyx {

bool exitSDK(state::ProviderContainer& container) {
    const auto left = container.read(moduleLeftProvider);
    if (*left)
        return false;
    *left = true;
    try {
        const QString counters = container.read(usageDataManagerProvider).toJson();
        container.read(invokeMethodChannelProvider)->sendData(counters);
    } catch (const std::exception& e) {
        qCWarning(lcComponents) << "the usage counters could not be sent:" << e.what();
    }
    try {
        container.read(hostPlatformProvider)->closeModuleScreen();
    } catch (const std::exception& e) {
        qCWarning(lcComponents) << "the host did not close the module:" << e.what();
    }
    return true;
}

} // namespace plyx
