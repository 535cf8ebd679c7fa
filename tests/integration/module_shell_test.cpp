// The module as a host sees it: start-up, routing by the starting page, and the navigation stack.
#include "module_harness.h"

#include <persistence/module_keys_manager.h>

#include <gtest/gtest.h>

using namespace plyx;
using namespace plyx::testing;

namespace {

QString config(const QString& startingPage, const QString& extra = {}) {
    return QStringLiteral(
               R"({"apiKey":"k","userId":"u","apiBaseUrl":"http://127.0.0.1:9","startingPage":"%1"%2})")
        .arg(startingPage, extra);
}

} // namespace

TEST(ModuleShell, StartsOnTheSplashPageAfterAskingThePlatform) {
    ModuleHarness host;
    EXPECT_EQ(host.stack(), QStringList{"splash-page"});
    EXPECT_EQ(host.platform().requests, (QStringList{"portrait", "status-bar 00000000"}));
}

struct RouteCase {
    const char* startingPage;
    const char* extra;
    const char* route;
};

class RouteTable : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteTable, StartingPageOpensItsFirstPage) {
    const RouteCase& c = GetParam();
    ModuleHarness host;
    ASSERT_TRUE(host.sendConfiguration(config(c.startingPage, c.extra)).ok);
    ASSERT_TRUE(waitUntil([&] { return host.stack() == QStringList{c.route}; }))
        << c.startingPage << " gave " << host.stack().join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    ModuleShell, RouteTable,
    ::testing::Values(
        RouteCase{"splash-page", "", "splash-page"}, RouteCase{"assessments", "", "assessments"},
        RouteCase{"assessment", R"(,"assessmentId":4)", "assessment"},
        RouteCase{"assessment", "", "empty-keys"}, RouteCase{"prescriptions", "", "prescriptions"},
        RouteCase{"session-builder", "", "session-builder"}, RouteCase{"minis", "", "minis"},
        RouteCase{"workout", "", "quorix-session-loading"},
        RouteCase{"movement-health-dashboard", "", "movement-health-dashboard"},
        RouteCase{"relief", R"(,"reliefId":2)", "relief"}, RouteCase{"relief", "", "empty-keys"},
        RouteCase{"Assessments", "", "directory"}, RouteCase{"somewhere-else", "", "directory"}));

TEST(ModuleShell, NewStartingPageReplacesTheStackTheSameOneKeepsIt) {
    ModuleHarness host;
    ASSERT_TRUE(host.sendConfiguration(config("assessments")).ok);
    ASSERT_TRUE(waitUntil([&] { return host.stack() == QStringList{"assessments"}; }));
    host.pushRoute("health-score");
    ASSERT_EQ(host.stack(), (QStringList{"assessments", "health-score"}));

    // Same starting page, other keys: the open pages stay.
    ASSERT_TRUE(
        host.sendConfiguration(config("assessments", R"(,"assessmentId":8,"primaryColor":"#112233")")).ok);
    EXPECT_EQ(host.stack(), (QStringList{"assessments", "health-score"}));
    EXPECT_EQ(host.container().read(moduleKeysManagerProvider).assessmentId, 8);

    // A new starting page: every open page goes, the new first page opens, using the ids last seen.
    ASSERT_TRUE(host.sendConfiguration(config("assessment")).ok);
    EXPECT_TRUE(waitUntil([&] { return host.stack() == QStringList{"assessment"}; }))
        << host.stack().join(' ').toStdString();
}

TEST(ModuleShell, PrimaryColourThatIsNotHexKeepsTheFrameUp) {
    ModuleHarness host;
    ASSERT_TRUE(host.sendConfiguration(config("minis", R"(,"primaryColor":"not a colour")")).ok);
    EXPECT_TRUE(waitUntil([&] { return host.stack() == QStringList{"minis"}; }));
    EXPECT_NE(host.module().window(), nullptr);
}
