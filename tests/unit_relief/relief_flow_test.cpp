// The relief flow's holder against the fixture backend over real HTTP: the body of every next-page request,
// the answers kept across rebuilds but not across users, and which answer the flow ends on when several
// requests overlap.

#include "features/relief/provider/relief_flow_controller.h"
#include "persistence/module_keys_manager.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace plyx::relief {
namespace {

using testing::run;
using testing::waitUntil;

const QString kKey = QStringLiteral("relief-key");

class ReliefFlowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(backend.start(kKey)); }

    // A configuration message for `userId`; `primaryColor` only makes it differ from the one before.
    void configure(const QString& userId, const QString& primaryColor = QStringLiteral("#3E66B9")) {
        ModuleKeysUpdate update;
        update.keys.apiKey = kKey;
        update.keys.userId = userId;
        update.keys.apiBaseUrl = backend.baseUrl();
        update.keys.primaryColor = primaryColor;
        container.read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
    }

    // Opens flow `reliefId` as its page does, and waits for its first answer.
    void open(qint64 reliefId) {
        flowId = reliefId;
        page = container.listen(flow(), [](const auto&) {});
        ASSERT_TRUE(waitUntil([&] { return settled(); }));
    }

    [[nodiscard]] state::AsyncNotifierProvider<ReliefFlowController> flow() const {
        return reliefFlowControllerProvider(flowId);
    }
    ReliefFlowController& controller() { return container.read(flow().notifier()); }
    [[nodiscard]] bool settled() { return !container.read(flow()).isLoading(); }

    // The node the flow shows now ("end" when it has ended), or its error.
    std::string shown() {
        const auto value = container.read(flow());
        if (value.isLoading())
            return "loading";
        if (value.hasError())
            return "error";
        const api::ReliefResponse& response = *value.value();
        return response.nodeId ? std::to_string(*response.nodeId) : "end";
    }

    // The bodies of the next-page requests the backend received, in order.
    std::vector<std::string> bodies() {
        std::vector<std::string> out;
        for (const auto& request : backend.requests()) {
            if (request["path"] == "/api/v1/relief/" + std::to_string(flowId) + "/next_page")
                out.push_back(request["body"].dump());
        }
        return out;
    }

    static api::AssessmentValueMap answer(qint64 assessmentId, const char* value) {
        api::AssessmentValueMap map;
        map.set(assessmentId, QString::fromUtf8(value));
        return map;
    }

    testing::FixtureBackend backend;
    state::ProviderContainer container;
    state::Subscription page;
    qint64 flowId = 0;
};

// Node 0 with no answers, an answered assessment, a prescription's next (no new answers), and the same
// assessment answered again, which replaces its own answer; the last step ends the flow.
TEST_F(ReliefFlowTest, EachRequestCarriesTheCurrentNodeAndEveryAnswerSoFar) {
    configure(QStringLiteral("user-1"));
    open(4);
    EXPECT_EQ(shown(), "40");
    run(controller().fetchNextPage(answer(15, "3")));
    EXPECT_EQ(shown(), "41");
    run(controller().fetchNextPage());
    EXPECT_EQ(shown(), "42");
    run(controller().fetchNextPage(answer(15, "1")));
    EXPECT_EQ(shown(), "end");
    EXPECT_EQ(bodies(), (std::vector<std::string>{
                            R"({"current_node":0,"assessment_values":{}})",
                            R"({"current_node":40,"assessment_values":{"15":"3"}})",
                            R"({"current_node":41,"assessment_values":{"15":"3"}})",
                            R"({"current_node":42,"assessment_values":{"15":"1"}})",
                        }));
}

// A configuration message starts the flow again from node 0. The answers stay with the user who gave them:
// kept for the same user, dropped for another.
TEST_F(ReliefFlowTest, ARebuildStartsAgainAndKeepsTheAnswersOfTheSameUserOnly) {
    configure(QStringLiteral("user-1"));
    open(4);
    run(controller().fetchNextPage(answer(15, "3")));
    ASSERT_EQ(shown(), "41");

    configure(QStringLiteral("user-1"), QStringLiteral("#FF9800"));
    EXPECT_EQ(shown(), "loading");
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    EXPECT_EQ(shown(), "40");

    configure(QStringLiteral("user-2"));
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    EXPECT_EQ(shown(), "40");
    run(controller().fetchNextPage(answer(15, "2")));

    // Back to the first user: the second user's answer goes with them.
    configure(QStringLiteral("user-1"));
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    EXPECT_EQ(bodies(), (std::vector<std::string>{
                            R"({"current_node":0,"assessment_values":{}})",
                            R"({"current_node":40,"assessment_values":{"15":"3"}})",
                            R"({"current_node":0,"assessment_values":{"15":"3"}})",
                            R"({"current_node":0,"assessment_values":{}})",
                            R"({"current_node":40,"assessment_values":{"15":"2"}})",
                            R"({"current_node":0,"assessment_values":{}})",
                        }));
}

// The flow outlives its pages: with nobody watching it stays where it was, and watching it again asks for
// nothing.
TEST_F(ReliefFlowTest, TheFlowOutlivesItsPage) {
    configure(QStringLiteral("user-1"));
    open(4);
    run(controller().fetchNextPage(answer(15, "3")));
    page.close();
    // Holders nobody watches go at the end of the turn; this wakes up after that check.
    bool turnEnded = false;
    QTimer::singleShot(0, [&] { turnEnded = true; });
    ASSERT_TRUE(waitUntil([&] { return turnEnded; }));
    ASSERT_TRUE(container.exists(flow()));

    page = container.listen(flow(), [](const auto&) {});
    EXPECT_EQ(shown(), "41");
    EXPECT_EQ(bodies().size(), 2u);
}

// A next-page answer to a request made before a configuration message is dropped: the flow that started
// again from node 0 stays. Of two requests of one build, the one that finishes last decides.
TEST_F(ReliefFlowTest, ALateAnswerNeverReplacesTheFlowThatStartedAgain) {
    const auto slowDown = [&](bool slow) {
        if (slow)
            backend.setFault({{"method", "POST"},
                              {"path", "/api/v1/relief/" + std::to_string(flowId) + "/next_page"},
                              {"delay_ms", 1500}});
        else
            backend.clearFaults();
    };
    configure(QStringLiteral("user-1"));
    open(4);
    slowDown(true);
    QCoro::Task<> late = controller().fetchNextPage(answer(15, "3"));
    ASSERT_TRUE(waitUntil([&] { return bodies().size() == 2; }));
    slowDown(false);
    configure(QStringLiteral("user-1"), QStringLiteral("#FF9800"));
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    ASSERT_EQ(shown(), "40");
    run(std::move(late));
    EXPECT_EQ(shown(), "40") << "the answer from before the message replaced the new flow";
    EXPECT_EQ(bodies().back(), R"({"current_node":0,"assessment_values":{"15":"3"}})");

    // Flow 1 branches on assessment 12: "3" goes to node 4, anything else to node 2.
    open(1);
    ASSERT_EQ(shown(), "1");
    slowDown(true);
    QCoro::Task<> first = controller().fetchNextPage(answer(12, "3"));
    ASSERT_TRUE(waitUntil([&] { return bodies().size() == 2; }));
    slowDown(false);
    run(controller().fetchNextPage(answer(12, "1")));
    EXPECT_EQ(shown(), "2") << "the second answer shows until the first one comes";
    run(std::move(first));
    EXPECT_EQ(shown(), "4") << "the request that finished last did not decide";
}

// A failed first request is the flow's error; moving on from it fails at once, with no request, and the
// error stays until the flow is rebuilt.
TEST_F(ReliefFlowTest, WithoutACurrentNodeTheFlowFailsWithoutARequest) {
    configure(QStringLiteral("user-1"));
    backend.setFault({{"method", "POST"}, {"path", "/api/v1/relief/4/next_page"}, {"status", 500}});
    open(4);
    EXPECT_EQ(shown(), "error");
    run(controller().fetchNextPage(answer(15, "3")));
    EXPECT_EQ(shown(), "error");
    EXPECT_EQ(bodies().size(), 1u);

    backend.clearFaults();
    configure(QStringLiteral("user-1"), QStringLiteral("#FF9800"));
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    EXPECT_EQ(shown(), "40");
    EXPECT_EQ(bodies().back(), R"({"current_node":0,"assessment_values":{"15":"3"}})");
}

// An answer travels in the flow as text: a text as it is (quotes and all), both sides of a bilateral
// assessment as the JSON text of the pair the assessments endpoint takes.
TEST(ReliefAnswerText, ATextAsItIsAndBothSidesAsTheirJsonText) {
    EXPECT_EQ(answerText(api::AssessmentAnswer{QStringLiteral("say \"3\"")}), QStringLiteral("say \"3\""));
    EXPECT_EQ(answerText(api::BilateralAnswer{QStringLiteral("1"), QStringLiteral("\"2\"")}),
              QStringLiteral(R"({"left_value":"1","right_value":"\"2\""})"));
}

} // namespace
} // namespace plyx::relief
