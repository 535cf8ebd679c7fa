// The workout player's audio switches: their start, their setters, their life, and their independence from
// the prescription player's switches.

#include "features/prescription/provider/prescription_audio_settings_provider.h"
#include "features/workout/provider/audio_settings_controller.h"
#include "persistence/module_keys_manager.h"

#include <plyx/testing/event_loop.h>

#include <gtest/gtest.h>

namespace plyx::workout {
namespace {

using prescription::prescriptionAudioSettingsControllerProvider;

TEST(WorkoutAudioSettings, StartAllOnAndEachSetterInvertsOnlyItsSwitch) {
    state::ProviderContainer container;
    EXPECT_EQ(container.read(audioSettingsControllerProvider), AudioSettings(true, true, true));

    auto& controller = container.read(audioSettingsControllerProvider.notifier());
    controller.setAudioName();
    EXPECT_EQ(container.read(audioSettingsControllerProvider), AudioSettings(false, true, true));
    controller.setTimingCues();
    EXPECT_EQ(container.read(audioSettingsControllerProvider), AudioSettings(false, false, true));
    controller.setFormTips();
    EXPECT_EQ(container.read(audioSettingsControllerProvider), AudioSettings(false, false, false));
    controller.setTimingCues();
    EXPECT_EQ(container.read(audioSettingsControllerProvider), AudioSettings(false, true, false))
        << "twice gives the first value back";
}

// A switch flipped in one player leaves the other player's switches as they were, both ways.
TEST(WorkoutAudioSettings, IndependentOfThePrescriptionPlayer) {
    state::ProviderContainer container;
    container.read(audioSettingsControllerProvider.notifier()).setTimingCues();
    EXPECT_EQ(container.read(prescriptionAudioSettingsControllerProvider), AudioSettings(true, true, true));
    container.read(prescriptionAudioSettingsControllerProvider.notifier()).setFormTips();
    EXPECT_EQ(container.read(audioSettingsControllerProvider), AudioSettings(true, false, true));
    EXPECT_EQ(container.read(prescriptionAudioSettingsControllerProvider), AudioSettings(true, true, false));
}

// The switches outlive the sheet that watched them and a new configuration from the host.
TEST(WorkoutAudioSettings, KeptWithoutWatchersAndThroughANewConfiguration) {
    // Released after the sheet: once it is gone, the sheet's release has been dealt with too.
    const auto sentinel = state::Provider<int>::autoDisposing([](state::Ref&) { return 0; }, "sentinel");
    state::ProviderContainer container;
    {
        const state::Subscription sentinelWatch = container.listen(sentinel, [](int) {});
        const state::Subscription sheet =
            container.listen(audioSettingsControllerProvider, [](const auto&) {});
        container.read(audioSettingsControllerProvider.notifier()).setAudioName();
    }
    ModuleKeysUpdate update;
    update.keys.userId = QStringLiteral("another-user");
    update.keys.apiKey = QStringLiteral("another-key");
    container.read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
    ASSERT_TRUE(plyx::testing::waitUntil([&] { return !container.exists(sentinel); }));
    ASSERT_TRUE(container.exists(audioSettingsControllerProvider));
    EXPECT_EQ(container.read(audioSettingsControllerProvider), AudioSettings(false, true, true));
}

} // namespace
} // namespace plyx::workout
