// The one source of libPlyxModule.so, which is made of the module's static libraries. A linker takes from a
// static library only the objects that something refers to; this file refers to what a host uses and the
// module never calls itself, so that the library has it: the entry point and the desktop host platform. (The
// channel's Messenger and Endpoint are there because the module uses them.)

#include <plyx/channel/desktop_host_platform.h>
#include <plyx/plyx_module.h>

namespace {

[[gnu::used]] plyx::channel::HostPlatform* makeDesktopHostPlatform() {
    return new plyx::channel::DesktopHostPlatform;
}

[[gnu::used]] const auto kStart = &plyx::PlyxModule::start;

} // namespace
