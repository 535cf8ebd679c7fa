// The movement health dashboard's cards: from the host's "dashboard_items" through the module keys to the
// cards the page shows, always in the dashboard's own order.

#include "features/dashboard/presentation/health_dashboard_view_model.h"
#include "persistence/module_keys_manager.h"

#include <plyx/testing/event_loop.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace plyx::dashboard {
namespace {

using testing::SignalCounter;

// The keys of the cards the view model shows, in order.
QStringList shownKeys(const HealthDashboardViewModel& model) {
    QStringList keys;
    for (const QVariant& card : model.cards())
        keys.append(card.toMap().value(QStringLiteral("key")).toString());
    return keys;
}

// A configuration message for `userId` with `items` as its "dashboard_items" (absent when none).
void configure(state::ProviderContainer& container, std::optional<nlohmann::ordered_json> items,
               const QString& userId = QStringLiteral("user")) {
    ModuleKeysUpdate update;
    update.keys.userId = userId;
    update.dashboardItems = std::move(items);
    container.read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
}

struct ItemsCase {
    const char* name;
    std::optional<nlohmann::ordered_json> items; // the host's "dashboard_items"; none: absent
    QStringList shown;
};

void PrintTo(const ItemsCase& c, std::ostream* out) {
    *out << c.name;
}

const QStringList kAll{"assessments", "prescriptions", "session-builder", "minis", "health-score"};

class DashboardItemsTest : public ::testing::TestWithParam<ItemsCase> {};

TEST_P(DashboardItemsTest, ShowsTheNamedCardsInTheDashboardsOrder) {
    state::ProviderContainer container;
    HealthDashboardViewModel model;
    model.attachTo(container);
    SignalCounter changed(&model, &HealthDashboardViewModel::cardsChanged);
    // Start from a list no case shows, so every case changes the cards it is given.
    configure(container, nlohmann::ordered_json::array({"minis", "assessments", "prescriptions"}));
    ASSERT_EQ(shownKeys(model), (QStringList{"assessments", "prescriptions", "minis"}));

    configure(container, GetParam().items);
    ASSERT_TRUE(changed.wait(1));
    EXPECT_EQ(shownKeys(model), GetParam().shown);
    EXPECT_FALSE(model.loading());
    EXPECT_FALSE(model.error());
}

INSTANTIATE_TEST_SUITE_P(
    HostLists, DashboardItemsTest,
    ::testing::Values(
        ItemsCase{"AbsentGivesTheFiveDefaults", std::nullopt, kAll},
        ItemsCase{"TheFiveInTheirOrder",
                  nlohmann::ordered_json::array({"assessments", "prescriptions", "session-builder", "minis",
                                                 "health-score"}),
                  kAll},
        ItemsCase{"TheFiveReversed",
                  nlohmann::ordered_json::array({"health-score", "minis", "session-builder", "prescriptions",
                                                 "assessments"}),
                  kAll},
        ItemsCase{"HealthScoreBeforeAssessments",
                  nlohmann::ordered_json::array({"health-score", "assessments"}),
                  {"assessments", "health-score"}},
        ItemsCase{"Empty", nlohmann::ordered_json::array(), {}},
        ItemsCase{"RepeatsShowOnce",
                  nlohmann::ordered_json::array({"session-builder", "minis", "session-builder", "minis"}),
                  {"session-builder", "minis"}},
        // Keys match exactly: another case, spaces around, a route name that is not an item key.
        ItemsCase{"UnknownKeysAreIgnored",
                  nlohmann::ordered_json::array({"reports", "Assessments", " minis", "",
                                                 "movement-health-dashboard", "prescriptions"}),
                  {"prescriptions"}},
        ItemsCase{"OnlyUnknownKeys", nlohmann::ordered_json::array({"reports", "relief"}), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DashboardCards, NoListShowsNoCard) {
    EXPECT_TRUE(dashboardCards(SharedStringList{}).isEmpty());
}

// A message that keeps the items (a new user) leaves the cards, and so what QML built from them, alone;
// the next message that changes them is the one change seen.
TEST(DashboardCards, AMessageWithTheSameItemsChangesNothing) {
    state::ProviderContainer container;
    HealthDashboardViewModel model;
    model.attachTo(container);
    configure(container, nlohmann::ordered_json::array({"minis", "assessments"}), QStringLiteral("a"));
    ASSERT_EQ(shownKeys(model), (QStringList{"assessments", "minis"}));
    SignalCounter changed(&model, &HealthDashboardViewModel::cardsChanged);

    configure(container, nlohmann::ordered_json::array({"assessments", "minis", "minis"}),
              QStringLiteral("b"));
    configure(container, nlohmann::ordered_json::array({"health-score"}), QStringLiteral("b"));
    ASSERT_TRUE(testing::waitUntil([&] { return shownKeys(model) == QStringList{"health-score"}; }));
    EXPECT_EQ(changed.count(), 1);
}

} // namespace
} // namespace plyx::dashboard
