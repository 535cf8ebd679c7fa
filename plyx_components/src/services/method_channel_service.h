#pragma once

#include "services/host_environment.h"

#include <plyx/channel/method_channel.h>
#include <plyx/state/state.h>

#include <QCoroTask>

#include <memory>

namespace plyx {

inline constexpr auto kHostChannelName = "com.plyx.test_plyx_module/result";

// The bridge to the host: takes the configuration ("getResult") and hands the usage counters back
// ("receiveResult").
class MethodChannelService : public std::enable_shared_from_this<MethodChannelService> {
public:
    MethodChannelService(state::ProviderContainer& container, channel::Endpoint& endpoint);

    // Installs this bridge as the channel's handler, replacing any earlier one. The handler keeps the
    // bridge alive for as long as it stays installed.
    void initChannel();

    // Calls "receiveResult" with `text`: the call reaches the host's handler before this returns (the channel
    // hands a call to the host at once); the host's answer is not waited for, and every failure is ignored.
    void sendData(const QString& text);

    // The channel handler.
    QCoro::Task<QVariant> receiveFromHost(channel::MethodCall call);

private:
    QCoro::Task<> applyConfiguration(channel::MethodCall call);
    [[nodiscard]] state::ProviderContainer* container() const;

    std::shared_ptr<state::ContainerLife> m_container;
    channel::MethodChannel m_channel;
};

// A new bridge on every read; reading it installs the bridge's handler.
inline const auto invokeMethodChannelProvider =
    state::Provider<std::shared_ptr<MethodChannelService>>::autoDisposing(
        [](state::Ref& ref) {
            auto service =
                std::make_shared<MethodChannelService>(ref.container(), *ref.read(hostEndpointProvider));
            service->initChannel();
            return service;
        },
        "invokeMethodChannelProvider");

} // namespace plyx
