// The usage counters, their events, and leaving the module.
#include "module_harness.h"

#include <api_http.h>
#include <persistence/api_client_provider.h>
#include <persistence/usage_data_manager.h>
#include <plyx/testing/fixture_backend.h>
#include <services/exit_sdk.h>

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

using namespace plyx;
using namespace plyx::testing;

namespace {

UsageDataManager& counters(ModuleHarness& host) {
    return host.container().read(usageDataManagerProvider.notifier());
}

// What the current backend client posts, and how many of those posts have ended (well or not). The
// client stays the same until the next configuration message.
struct PostLog {
    QStringList bodies;
    int ended = 0;
};

// Records every post of the current client, then sends it on with the real transport.
std::shared_ptr<PostLog> recordPosts(ModuleHarness& host) {
    auto log = std::make_shared<PostLog>();
    host.container()
        .read(apiClientProvider)
        ->setPostFunction([log](QUrl url, api::Headers headers, QString body) -> QCoro::Task<api::Response> {
            log->bodies << body;
            try {
                api::Response response =
                    co_await api::sendPost(std::move(url), std::move(headers), body.toUtf8());
                ++log->ended;
                co_return response;
            } catch (...) {
                ++log->ended;
                throw;
            }
        });
    return log;
}

} // namespace

const QString kNothingCounted =
    R"(result {"assessmentsStarted":0,"assessmentsSubmitted":0,"exercisesViewed":0,"workoutsStarted":0,"workoutsCompleted":0})";

// A host that handles "receiveResult" with a coroutine, and one that handles it with a plain function.
const HostApi kHostApis[] = {HostApi::Coroutines, HostApi::Callbacks};

std::string nameOf(HostApi api) {
    return api == HostApi::Coroutines ? "a host with coroutines" : "a host with callbacks";
}

TEST(LeavingTheModule, SendsTheCountersThenClosesEvenRightAfterStart) {
    for (const HostApi api : kHostApis) {
        SCOPED_TRACE(nameOf(api));
        ModuleHarness host(true, api);
        ASSERT_TRUE(exitSDK(host.container()));
        // The counters reach the host before the module asks it to close, and both before exitSDK returns.
        EXPECT_EQ(host.hostLog(), (QStringList{kNothingCounted, "close"}));
        ASSERT_TRUE(runQueuedWork()); // nothing more that the leave queued
        EXPECT_EQ(host.hostLog(), (QStringList{kNothingCounted, "close"}));
        EXPECT_EQ(host.results().size(), 1);
    }
}

// A host may stop at once when it is asked to close: end its event loop, or tear the module down. It has
// the counters all the same. A host that tears the module down as soon as it has the counters is asked
// nothing more.
TEST(LeavingTheModule, AHostThatStopsInItsHandlerHasTheCounters) {
    struct Row {
        const char* name;
        bool onCounters; // stops in its "receiveResult" handler, not in its close handler
        bool tearsDown;
        QStringList seen;
    };
    const Row rows[] = {
        {"ends its event loop when asked to close", false, false, {kNothingCounted, "close"}},
        {"tears the module down when asked to close", false, true, {kNothingCounted, "close"}},
        {"tears the module down on the counters", true, true, {kNothingCounted}},
    };
    for (const HostApi api : kHostApis) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + ", " + nameOf(api));
            ModuleHarness host(true, api);
            QEventLoop hostLoop;
            QStringList seenWhenStopping;
            const auto stop = [&] {
                seenWhenStopping = host.hostLog();
                if (row.tearsDown)
                    host.destroyModule();
                hostLoop.quit();
            };
            if (row.onCounters)
                host.setResultAction(stop);
            else
                host.setCloseAction(stop);
            // Left from a turn of the host's own event loop, as a tap leaves it.
            QTimer::singleShot(0, &hostLoop, [&] { exitSDK(host.container()); });
            QTimer::singleShot(10000, &hostLoop, [&] { hostLoop.exit(1); });
            ASSERT_EQ(hostLoop.exec(), 0) << "the host never stopped";
            EXPECT_EQ(seenWhenStopping, row.seen);
            ASSERT_TRUE(runQueuedWork()); // nothing more that the leave queued
            EXPECT_EQ(host.hostLog(), row.seen);
        }
    }
}

TEST(LeavingTheModule, ClosesWhenTheHostHasNoHandler) {
    ModuleHarness host(/*hostHandlesResults=*/false);
    exitSDK(host.container());
    // The counters find no handler on the host; the close request goes through all the same, once.
    ASSERT_TRUE(waitUntil([&] { return host.platform().requests.contains("close"); }));
    EXPECT_EQ(host.hostLog(), QStringList{"close"});
    EXPECT_EQ(host.platform().requests.count("close"), 1);
}

TEST(LeavingTheModule, ReportsWhatWasCountedSinceTheLastConfiguration) {
    for (const HostApi api : kHostApis) {
        SCOPED_TRACE(nameOf(api));
        ModuleHarness host(true, api);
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
        // A configuration that is refused is answered in the host's own form too, and resets the counters.
        counters(host).incrementWorkoutsStarted();
        const HostReply refused = host.sendConfiguration("[1");
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.code, "error");
        EXPECT_EQ(host.container().read(usageDataManagerProvider).workoutsStarted, 0);
    }
}

TEST(UsageEvents, EachIncrementPostsOneEventWithTheCurrentUser) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start("event-key"));
    ModuleHarness host;
    const QString configuration = QStringLiteral(R"({"apiKey":"event-key","userId":"%1","apiBaseUrl":"%2"})");
    ASSERT_TRUE(host.sendConfiguration(configuration.arg("user-a", backend.baseUrl())).ok);
    const auto postsOfA = recordPosts(host);
    counters(host).incrementAssessmentsStarted();
    counters(host).incrementAssessmentsSubmitted();
    ASSERT_TRUE(host.sendConfiguration(configuration.arg("user-b", backend.baseUrl())).ok);
    const auto postsOfB = recordPosts(host);
    counters(host).incrementWorkoutsStarted();
    counters(host).incrementWorkoutsCompleted();

    // Every post has had its answer: the backend holds all there will be.
    ASSERT_TRUE(waitUntil([&] { return postsOfA->ended == 2 && postsOfB->ended == 2; }));
    const nlohmann::ordered_json events = backend.postedEvents();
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
    const auto posts = recordPosts(host);
    counters(host).incrementAssessmentsStarted();
    counters(host).incrementWorkoutsStarted();
    // Both posts have failed; the counts stand.
    ASSERT_TRUE(waitUntil([&] { return posts->ended == 2; }));
    const UsageData usage = host.container().read(usageDataManagerProvider);
    EXPECT_EQ(usage.assessmentsStarted, 1);
    EXPECT_EQ(usage.workoutsStarted, 1);
    EXPECT_EQ(usage.exercisesViewed, 0);
}

TEST(UsageEvents, BeforeAnyConfigurationTheEventCarriesAnEmptyUser) {
    // With the default keys there is no base address, so the post fails quietly; the count stands.
    ModuleHarness host;
    const auto posts = recordPosts(host);
    counters(host).incrementAssessmentsStarted();
    ASSERT_TRUE(waitUntil([&] { return posts->ended == 1; }));
    ASSERT_EQ(posts->bodies.size(), 1);
    const auto body = nlohmann::ordered_json::parse(posts->bodies.first().toStdString());
    EXPECT_EQ(body.value("user_id", nlohmann::ordered_json()), "") << body.dump();
    EXPECT_EQ(body.value("name", nlohmann::ordered_json()), "assessment_started") << body.dump();
    EXPECT_EQ(host.container().read(usageDataManagerProvider).assessmentsStarted, 1);
}
