// The host's configuration message and the backend's configuration answer, read and then merged into the
// module keys of a fresh state container.
//
// Input: one selector byte (even: a "getResult" message text; odd: a configuration answer body), then the
// text.

#include "fuzz_support.h"

#include "persistence/module_keys_manager.h"
#include "persistence/selected_workout_id_provider.h"
#include "services/configuration_intake.h"

#include <plyx/state/state.h>

#include <stdexcept>
#include <variant>

using namespace plyx;
using fuzz::finding;
using fuzz::succeedsOrThrows;

namespace {

// Merges the keys; the only refusal allowed is a dashboard item that is not a text, and a refused update
// changes nothing.
void apply(const ModuleKeysUpdate& update) {
    state::ProviderContainer container;
    auto&& manager = container.read(moduleKeysManagerProvider.notifier());
    const ModuleKeys before = container.read(moduleKeysManagerProvider);
    const bool merged = succeedsOrThrows<std::invalid_argument>("updateModuleKeys",
                                                                [&] { manager.updateModuleKeys(update); });
    const ModuleKeys after = container.read(moduleKeysManagerProvider);
    if (!merged) {
        if (!(after == before)) {
            finding("a refused update changed the module keys");
        }
        return;
    }
    if (after.apiKey != update.keys.apiKey || after.userId != update.keys.userId || !after.dashboardItems) {
        finding("the merged keys do not hold the message's identity and dashboard items");
    }
    if (update.workoutId && container.read(selectedWorkoutIdProvider) != update.workoutId) {
        finding("the workout id did not reach the selected workout");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ensureApplication();
    fuzz::Input input(data, size);
    const bool answerPath = (input.byte() & 1) != 0;
    const QByteArray text = input.rest();

    if (!answerPath) {
        ConfigurationMessage message;
        if (!succeedsOrThrows<json::JsonError>("readConfigurationMessage", [&] {
                message = readConfigurationMessage(QString::fromUtf8(text));
            })) {
            return 0;
        }
        if (const auto* update = std::get_if<ModuleKeysUpdate>(&message)) {
            apply(*update);
        }
        return 0;
    }

    const EndpointRequest request{QStringLiteral("http://127.0.0.1:1/base"), QStringLiteral("key"),
                                  QStringLiteral("user")};
    json::Json answer;
    ModuleKeysUpdate update;
    if (!succeedsOrThrows<json::JsonError>("readEndpointConfiguration", [&] {
            answer = json::parse(text);
            update = readEndpointConfiguration(answer, request);
        })) {
        return 0;
    }
    if (update.keys.apiKey != request.apiKey || update.keys.apiBaseUrl != request.apiBaseUrl ||
        update.keys.isAppBarTransparent) {
        finding("the configuration answer overrode the identity or the app-bar flag");
    }
    apply(update);
    return 0;
}
