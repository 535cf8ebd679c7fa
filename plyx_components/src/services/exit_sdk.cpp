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
    // The host may tear the module down as soon as it has the counters, or when it is asked to close: from
    // the counters on, only what is held here is used, and the container only while it lives.
    const std::shared_ptr<state::ContainerLife> life = container.life();
    channel::HostPlatform* platform = nullptr;
    try {
        platform = container.read(hostPlatformProvider);
    } catch (const std::exception& e) {
        qCWarning(lcComponents) << "the module cannot ask the host to close it:" << e.what();
    }
    try {
        const QString counters = container.read(usageDataManagerProvider).toJson();
        // The call reaches the host's handler before this returns: the counters come before the request to
        // close.
        container.read(invokeMethodChannelProvider)->sendData(counters);
    } catch (const std::exception& e) {
        qCWarning(lcComponents) << "the usage counters could not be sent:" << e.what();
    }
    if (!platform || !life->container)
        return true; // the host has already let the module go
    try {
        platform->closeModuleScreen();
    } catch (const std::exception& e) {
        qCWarning(lcComponents) << "the host did not close the module:" << e.what();
    }
    return true;
}

} // namespace plyx
