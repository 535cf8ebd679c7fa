/*
 * Exits the module once, through a shared "left" flag. It sends the usage counters to the host,
 * then asks the host to close the module's screen. Each step is guarded separately, so a failure
 * only logs a warning.
 */
#include "utils/exit_sdk.h"

#include "persistence/usage_data_manager.h"
#include "services/method_channel_service.h"

#include <QLoggingCategory>

namespace plyx {

namespace {
Q_LOGGING_CATEGORY(lcExit, "plyx.exit")
}

bool exitSDK(state::ProviderContainer& container) {
    const auto left = container.read(moduleLeftProvider);
    // A second call finds the flag already set and returns false, so the counters are not sent
    // again.
    if (*left)
        return false;
    *left = true;
    try {
        const QString counters = container.read(usageDataManagerProvider).toJson();
        container.read(invokeMethodChannelProvider)->sendData(counters);
    } catch (const std::exception& e) {
        qCWarning(lcExit) << "the usage counters could not be sent:" << e.what();
    }
    // This step runs even when sending the counters threw, so the screen is still asked to close.
    try {
        container.read(hostPlatformProvider)->closeModuleScreen();
    } catch (const std::exception& e) {
        qCWarning(lcExit) << "the host did not close the module:" << e.what();
    }
    return true;
}

} // namespace plyx
