/*
 * Tests the health score rules (the short flag list, the status colours, the ring's clamp) and the
 * controller that, once a user is set through the module keys and the provider is watched, asks a
 * replaced repository for the score and then the flags. FakeRepository records each call in order
 * and can hold one user's flags behind a Gate, so a test can switch users while an earlier build
 * is still waiting. ControllerFixture puts the fake in place through a provider override, and
 * open() sets the user before it starts listening, as the page does.
 */
#include "features/health_score/provider/health_score_controller.h"
#include "persistence/module_keys_manager.h"
#include "services/second_client.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/gate.h>

#include <QCoroSignal>
#include <QObject>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

using namespace plyx;
using namespace plyx::health;
using plyx::testing::waitUntil;

namespace {

using plyx::testing::Gate;

// Ids run from 1 to count, every status is GREEN, and labels are prefix plus number. For example,
// ("a", 3) gives a1, a2 and a3, so state comparisons against flagsNamed("a", 3) match the first
// three of six.
QList<UserBodyFlag> flagsNamed(const QString& prefix, int count) {
    QList<UserBodyFlag> flags;
    for (int i = 0; i < count; ++i)
        flags.append(UserBodyFlag({i + 1, QStringLiteral("GREEN"), prefix + QString::number(i + 1)}));
    return flags;
}

QStringList labels(const QList<UserBodyFlag>& flags) {
    QStringList out;
    for (const UserBodyFlag& flag : flags)
        out.append(flag.label());
    return out;
}

// Answers every user's score at once and their flags from a table, each user's flags behind that user's
// gate when there is one; remembers the calls in order.
class FakeRepository : public IHealthScoreRepository {
public:
    // operator[] yields 0 for a user with no entry.
    std::map<QString, qint64> scores;
    std::map<QString, QList<UserBodyFlag>> flags;
    // Raw pointers: each Gate must outlive any call waiting on it.
    std::map<QString, Gate*> gates;
    QStringList calls;
    // Incremented before the failFlags check, so it also counts answers that then throw.
    int flagsAnswered = 0;
    bool failFlags = false;

    QCoro::Task<qint64> getUserHealthScore(QString userId) override {
        calls.append(QStringLiteral("score ") + userId);
        co_return scores[userId];
    }
    QCoro::Task<QList<UserBodyFlag>> getUserBodyFlags(QString userId) override {
        calls.append(QStringLiteral("flags ") + userId);
        // Only a user with a gate suspends here. The others answer without waiting.
        if (auto it = gates.find(userId); it != gates.end())
            co_await it->second->wait();
        ++flagsAnswered;
        if (failFlags)
            throw GeneralError(QStringLiteral("no flags"));
        co_return flags[userId];
    }
};

void setUser(state::ProviderContainer& container, const QString& userId) {
    ModuleKeysUpdate update;
    update.keys.userId = userId;
    container.read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
}

struct ControllerFixture {
    // Shared with the container's override, so changes the test makes to the fake are seen by the
    // controller.
    std::shared_ptr<FakeRepository> repository = std::make_shared<FakeRepository>();
    state::ProviderContainer container{
        nullptr, std::vector<state::Override>{healthScoreRepositoryProvider.overrideWithValue(
                     std::shared_ptr<IHealthScoreRepository>(repository))}};
    // Held for the fixture's lifetime, as the page's watch would be.
    std::optional<state::Subscription> watch;

    // Sets the user, then watches the controller as the page does.
    void open(const QString& userId) {
        setUser(container, userId);
        watch.emplace(container.listen(healthScoreControllerProvider, [](const auto&) {}));
    }

    HealthScoreController& controller() { return container.read(healthScoreControllerProvider.notifier()); }
    state::AsyncValue<HealthScoreState> value() { return container.read(healthScoreControllerProvider); }
    // Returns waitUntil's result, so tests can ASSERT on it instead of hanging.
    bool waitForData() {
        return waitUntil([this] { return !value().isLoading() && value().hasValue(); });
    }
};

} // namespace

TEST(HealthScoreRules, FlagsListedBeforeSeeAll) {
    struct Case {
        int received;
        QStringList shortList;
        bool offersAll;
    };
    // The edge lies between 4 and 5: up to four flags are all listed, and five or more show the
    // first three and offer "see all".
    const QList<Case> cases = {
        {0, {}, false},
        {1, {"f1"}, false},
        {4, {"f1", "f2", "f3", "f4"}, false},
        {5, {"f1", "f2", "f3"}, true},
        {6, {"f1", "f2", "f3"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.received);
        EXPECT_EQ(labels(shortBodyFlags(flagsNamed("f", c.received))), c.shortList);
        EXPECT_EQ(offersAllFlags(c.received), c.offersAll);
    }
}

TEST(HealthScoreRules, StatusColoursMatchExactly) {
    // Only the three exact upper-case names get their own colour. Any case variant, a trailing
    // space or an empty string gets the 0xFF000000 fallback.
    const QList<std::pair<QString, QRgb>> cases = {
        {"RED", 0xFFF05449},   {"GREEN", 0xFF38BFA7},  {"YELLOW", 0xFFF1E643}, {"Red", 0xFF000000},
        {"red", 0xFF000000},   {"BLUE", 0xFF000000},   {"RED ", 0xFF000000},   {"", 0xFF000000},
        {"Green", 0xFF000000}, {"yellow", 0xFF000000},
    };
    for (const auto& [status, colour] : cases) {
        SCOPED_TRACE(status.toStdString());
        EXPECT_EQ(statusColor(status).rgba(), colour);
    }
}

TEST(HealthScoreRules, OnlyTheRingIsHeldWithinZeroToHundred) {
    // 101 and 150 are drawn at 100 and -3 at 0. The state itself keeps 150, as the controller test
    // shows.
    const QList<std::pair<qint64, double>> cases = {{0, 0},     {72, 72},   {100, 100},
                                                    {101, 100}, {150, 100}, {-3, 0}};
    for (const auto& [score, drawn] : cases) {
        SCOPED_TRACE(score);
        EXPECT_EQ(ringValue(score), drawn);
    }
}

TEST(HealthScoreController, AsksForScoreThenFlagsAndSwitchesBetweenTheTwoLists) {
    ControllerFixture f;
    f.repository->scores["u1"] = 150;
    f.repository->flags["u1"] = flagsNamed("a", 6);
    f.open("u1");
    ASSERT_TRUE(f.waitForData());

    // Score first, then flags.
    EXPECT_EQ(f.repository->calls, QStringList({"score u1", "flags u1"}));
    // The total of six is kept while only three flags are listed.
    EXPECT_EQ(*f.value().value(), HealthScoreState(150, flagsNamed("a", 3), 6));

    f.controller().setList(true);
    EXPECT_EQ(*f.value().value(), HealthScoreState(150, flagsNamed("a", 6), 6));
    f.controller().setList(false);
    EXPECT_EQ(*f.value().value(), HealthScoreState(150, flagsNamed("a", 3), 6));
}

TEST(HealthScoreController, AFailedRequestIsTheErrorAndSetListLeavesItAlone) {
    ControllerFixture f;
    f.repository->failFlags = true;
    f.open("u1");
    ASSERT_TRUE(waitUntil([&] { return f.value().hasError(); }));

    // setList(true) must not turn the error into a value.
    f.controller().setList(true);
    EXPECT_TRUE(f.value().hasError());
    EXPECT_FALSE(f.value().hasValue());
}

// A build for an earlier user whose flags arrive after the next user's build has finished must leave the
// lists alone: otherwise "SEE ALL" lists the earlier user's flags.
TEST(HealthScoreController, ABuildOvertakenByAnotherUserLeavesTheListsAlone) {
    ControllerFixture f;
    Gate firstUsersFlags;
    f.repository->scores = {{"u1", 10}, {"u2", 20}};
    f.repository->flags = {{"u1", flagsNamed("a", 6)}, {"u2", flagsNamed("b", 5)}};
    f.repository->gates["u1"] = &firstUsersFlags;
    f.open("u1");
    // Waits until u1's build is held at the gate before switching users.
    ASSERT_TRUE(waitUntil([&] { return f.repository->calls.contains("flags u1"); }));

    setUser(f.container, "u2");
    ASSERT_TRUE(f.waitForData());
    EXPECT_EQ(*f.value().value(), HealthScoreState(20, flagsNamed("b", 3), 5));

    // Lets u1's held flags answer after u2's build is done. flagsAnswered reaching 2 shows that
    // late answer arrived, and u2's five flags remain.
    firstUsersFlags.open();
    ASSERT_TRUE(waitUntil([&] { return f.repository->flagsAnswered == 2; }));
    EXPECT_EQ(labels(f.controller().allBodyFlags()), labels(flagsNamed("b", 5)));
    f.controller().setList(true);
    EXPECT_EQ(*f.value().value(), HealthScoreState(20, flagsNamed("b", 5), 5));
}
