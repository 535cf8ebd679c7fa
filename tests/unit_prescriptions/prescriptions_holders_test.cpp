// The prescriptions holders against the fixture backend on 127.0.0.1: a configuration message replaces the
// repository but sends no request unless the user changes, and the exercise family does not follow the user.

#include "features/prescriptions/provider/prescriptions_providers.h"
#include "persistence/module_keys_manager.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace plyx::prescriptions {
namespace {

using testing::waitUntil;

// A message that keeps the user (another colour, another key, another address) replaces the client but sends
// nothing again; another user loads the list and the open exercise again, from the new configuration's
// client.
TEST(PrescriptionsHolders, OnlyANewUserSendsTheRequestsAgain) {
    testing::FixtureBackend backend;
    ASSERT_TRUE(backend.start(QStringLiteral("holders-key")));
    state::ProviderContainer container;
    auto configure = [&](const QString& userId, std::optional<QString> primaryColor,
                         const QString& apiKey = QStringLiteral("holders-key"),
                         const QString& addressEnd = {}) {
        ModuleKeysUpdate update;
        update.keys.apiKey = apiKey;
        update.keys.userId = userId;
        update.keys.apiBaseUrl = backend.baseUrl() + addressEnd;
        update.keys.primaryColor = std::move(primaryColor);
        container.read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
    };
    // "<path>?<query>" of every API request, sorted (the list and the exercise load side by side).
    auto requests = [&] {
        QStringList lines;
        for (const auto& r : backend.requests())
            lines << QString::fromStdString(r["path"].get<std::string>() + "?" +
                                            (r["query"].is_string() ? r["query"].get<std::string>() : ""));
        lines.sort();
        return lines.join('\n').toStdString();
    };
    auto listLoaded = [&] {
        const auto value = container.read(prescriptionsProvider);
        return !value.isLoading() && value.hasValue();
    };

    configure(QStringLiteral("user-1"), std::nullopt);
    state::Subscription list = container.listen(prescriptionsProvider, [](const auto&) {});
    state::Subscription exercise = container.listen(getPrescribedExerciseProvider(101), [](const auto&) {});
    ASSERT_TRUE(waitUntil(
        [&] { return listLoaded() && container.read(getPrescribedExerciseProvider(101)).hasValue(); }));
    EXPECT_EQ(container.read(prescriptionsProvider).value()->size(), 3);
    EXPECT_EQ(container.read(getPrescribedExerciseProvider(101)).value()->name,
              QStringLiteral("Glute bridge"));

    const std::shared_ptr<PrescriptionsRepository> before = container.read(prescriptionsRepositoryProvider);
    configure(QStringLiteral("user-1"), QStringLiteral("#FF9800"));
    EXPECT_NE(container.read(prescriptionsRepositoryProvider), before)
        << "the message did not replace the client";
    EXPECT_TRUE(listLoaded());
    configure(QStringLiteral("user-1"), std::nullopt, QStringLiteral("refreshed-key"));
    EXPECT_TRUE(listLoaded());
    configure(QStringLiteral("user-1"), std::nullopt, QStringLiteral("holders-key"), QStringLiteral("/"));
    EXPECT_TRUE(listLoaded());
    EXPECT_TRUE(container.read(getPrescribedExerciseProvider(101)).hasValue());

    // Another user loads both again; any request that the first message caused has come in by then.
    configure(QStringLiteral("user-2"), std::nullopt);
    ASSERT_TRUE(waitUntil([&] {
        return QString::fromStdString(requests()).count('\n') == 3 && listLoaded() &&
               container.read(getPrescribedExerciseProvider(101)).hasValue();
    }));
    EXPECT_EQ(requests(),
              "/api/v1/body_segments/body_segment_exercises?user_id=user-1&exclude_all_equipment=true\n"
              "/api/v1/body_segments/body_segment_exercises?user_id=user-2&exclude_all_equipment=true\n"
              "/api/v1/partner_exercises/101?\n"
              "/api/v1/partner_exercises/101?");
    EXPECT_TRUE(container.read(getPrescribedExerciseProvider(101)).hasValue());
}

} // namespace
} // namespace plyx::prescriptions
