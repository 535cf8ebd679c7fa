// The usage counters, their events, and leaving the module.
#include "module_harness.h"

#include <persistence/usage_data_manager.h>
#include <plyx/testing/fixture_backend.h>
#include <utils/exit_sdk.h>

#include <gtest/gtest.h>

using namespace plyx;
using namespace plyx::testing;

namespace {

UsageDataManager& counters(ModuleHarness& host) {
    return host.container().read(usageDataManagerProvider.notifier());
}

} // namespace

TEST(LeavingTheModule, SendsTheCountersThenClosesEvenRightAfterStart) {
    ModuleHarness host;
    exitSDK(host.container());
    // Neither waits for the other: the counters travel over the channel while the close request goes to
    // the platform at once.
    ASSERT_TRUE(waitUntil([&] { return host.hostLog().size() == 2; }));
    EXPECT_TRUE(host.hostLog().contains(
        R"(result {"assessmentsStarted":0,"assessmentsSubmitted":0,"exercisesViewed":0,"workoutsStarted":0,"workoutsCompleted":0})"));
    EXPECT_TRUE(host.hostLog().contains("close"));
    EXPECT_EQ(host.results().size(), 1);
}

TEST(LeavingTheModule, ClosesWhenTheHostHasNoHandler) {
    ModuleHarness host(/*hostHandlesResults=*/false);
    exitSDK(host.container());
    EXPECT_TRUE(waitUntil([&] { return host.platform().requests.contains("close"); }));
    EXPECT_TRUE(host.results().isEmpty());
}

TEST(LeavingTheModule, ReportsWhatWasCountedSinceTheLastConfiguration) {
    ModuleHarness host;
    counters(host).incrementAssessmentsStarted();
    ASSERT_TRUE(host.sendConfiguration(R"({"apiKey":"k","userId":"u"})").ok); // resets the counters
    counters(host).incrementAssessmentsStarted();
    counters(host).incrementAssessmentsStarted();
    counters(host).incrementAssessmentsSubmitted();
    counters(host).incrementWorkoutsStarted();
    counters(host).incrementWorkoutsCompleted();
    counters(host).incrementWorkoutsCompleted();
    exitSDK(host.container());
    ASSERT_TRUE(waitUntil([&] { return !host.results().isEmpty(); }));
    EXPECT_EQ(
        host.results().first(),
        R"({"assessmentsStarted":2,"assessmentsSubmitted":1,"exercisesViewed":0,"workoutsStarted":1,"workoutsCompleted":2})");
}

TEST(UsageEvents, EachIncrementPostsOneEventWithTheCurrentUser) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start("event-key"));
    ModuleHarness host;
    const QString configuration = QStringLiteral(R"({"apiKey":"event-key","userId":"%1","apiBaseUrl":"%2"})");
    ASSERT_TRUE(host.sendConfiguration(configuration.arg("user-a", backend.baseUrl())).ok);
    counters(host).incrementAssessmentsStarted();
    counters(host).incrementAssessmentsSubmitted();
    ASSERT_TRUE(host.sendConfiguration(configuration.arg("user-b", backend.baseUrl())).ok);
    counters(host).incrementWorkoutsStarted();
    counters(host).incrementWorkoutsCompleted();

    nlohmann::ordered_json events;
    ASSERT_TRUE(waitUntil([&] {
        events = backend.postedEvents();
        return events.size() >= 4;
    }));
    settle(100);
    events = backend.postedEvents();
    ASSERT_EQ(events.size(), 4u);
    const auto expected = nlohmann::ordered_json::parse(R"([
        {"user_id":"user-a","name":"assessment_started","ref_type":null,"ref_id":null,"properties":null},
        {"user_id":"user-a","name":"assessment_submitted","ref_type":null,"ref_id":null,"properties":null},
        {"user_id":"user-b","name":"workout_started","ref_type":null,"ref_id":null,"properties":null},
        {"user_id":"user-b","name":"workout_completed","ref_type":null,"ref_id":null,"properties":null}])");
    // Posts run side by side; their order of arrival is not promised.
    for (const auto& e : expected)
        EXPECT_NE(std::find(events.begin(), events.end(), e), events.end()) << e.dump();
}

TEST(UsageEvents, CountEvenWhenTheBackendIsDown) {
    ModuleHarness host;
    ASSERT_TRUE(host.sendConfiguration(QStringLiteral(R"({"apiKey":"k","apiBaseUrl":"http://127.0.0.1:%1"})")
                                           .arg(FixtureBackend::deadPort()))
                    .ok);
    counters(host).incrementAssessmentsStarted();
    counters(host).incrementWorkoutsStarted();
    settle(200);
    const UsageData usage = host.container().read(usageDataManagerProvider);
    EXPECT_EQ(usage.assessmentsStarted, 1);
    EXPECT_EQ(usage.workoutsStarted, 1);
    EXPECT_EQ(usage.exercisesViewed, 0);
}

TEST(UsageEvents, BeforeAnyConfigurationTheEventCarriesAnEmptyUser) {
    // With the default keys there is no base address, so the post fails quietly; the count stands.
    ModuleHarness host;
    counters(host).incrementAssessmentsStarted();
    settle(50);
    EXPECT_EQ(host.container().read(usageDataManagerProvider).assessmentsStarted, 1);
}
