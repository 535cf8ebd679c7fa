#pragma once

#include <QString>

namespace plyx::channel {

// The host's own system calls that the module asks for. Each request is fire-and-forget from the module's
// point of view; an implementation may throw, and the module ignores such failures.
class HostPlatform {
public:
    virtual ~HostPlatform() = default;
    // Allow only the portrait-up orientation.
    virtual void setPortraitOnly() = 0;
    // Make the status bar fully transparent (colour as 0xAARRGGBB).
    virtual void setStatusBarColor(unsigned int argb) = 0;
    // Close the screen that hosts the module.
    virtual void closeModuleScreen() = 0;
};

} // namespace plyx::channel
