// The workout player's controller over a loaded workout: the walk through a session, blocks known by their
// name, the back rules, one move per screen, a workout with nothing to play, and the completion count with
// its usage event on the fixture backend on 127.0.0.1.

#include "session_test_records.h"

#include "features/workout/presentation/session_player/session_exercises_view_model.h"
#include "features/workout/provider/quorix_session_loading_controller.h"
#include "features/workout/provider/workout_session_controller.h"
#include "persistence/module_keys_manager.h"
#include "persistence/usage_data_manager.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>
#include <plyx/testing/requests.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace plyx::workout {
namespace {

using plyx::testing::waitUntil;
using testing::BlockSpec;
using testing::describe;
using testing::FakeLoading;
using testing::warmUpAndMain;
using testing::workoutOf;
using Json = nlohmann::ordered_json;
using Descriptions = std::vector<std::string>;

constexpr auto kKey = "player-key";

class WorkoutSessionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        backend = new plyx::testing::FixtureBackend();
        ASSERT_TRUE(backend->start(QString::fromLatin1(kKey)));
    }
    static void TearDownTestSuite() {
        delete backend;
        backend = nullptr;
    }

    void SetUp() override {
        backend->reset();
        container = std::make_unique<state::ProviderContainer>(
            nullptr, std::vector<state::Override>{quorixSessionLoadingControllerProvider.overrideWith(
                         [source = source, builds = loadingBuilds] {
                             return std::make_shared<FakeLoading>(source, builds);
                         })});
        ModuleKeysUpdate update;
        update.keys.apiKey = QString::fromLatin1(kKey);
        update.keys.userId = QStringLiteral("user-7");
        update.keys.apiBaseUrl = backend->baseUrl();
        container->read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
    }
    void TearDown() override {
        page.close();
        overview.close();
        container.reset();
        plyx::testing::settle(20);
    }

    // The overview: watches the loading holder until it holds `workout`.
    void load(const Workout& workout) {
        *source = workout;
        overview = container->listen(quorixSessionLoadingControllerProvider, [](const auto&) {});
        ASSERT_TRUE(
            waitUntil([&] { return container->read(quorixSessionLoadingControllerProvider).hasValue(); }));
    }
    // The player page: watches the whole state and keeps a description of every state published.
    void openPlayer() {
        published.clear();
        page = container->listen(workoutSessionControllerProvider, [this](const WorkoutSessionState& state) {
            published.push_back(describe(state));
        });
    }
    WorkoutSessionController& controller() {
        return container->read(workoutSessionControllerProvider.notifier());
    }
    WorkoutSessionState current() { return container->read(workoutSessionControllerProvider); }
    std::string shown() { return describe(current()); }
    qint64 completions() { return container->read(usageDataManagerProvider).workoutsCompleted; }

    // Moves on as the screens do at the end of each count-down, until the end or `moves` moves; the
    // descriptions of every state from the first on.
    Descriptions walk(int moves = 100) {
        Descriptions states{shown()};
        for (int i = 0; i < moves && current().kind() != WorkoutSessionState::Kind::sessionComplete; ++i) {
            EXPECT_TRUE(controller().advance(controller().serial()));
            states.push_back(shown());
        }
        return states;
    }

    static inline plyx::testing::FixtureBackend* backend = nullptr;
    std::shared_ptr<std::optional<Workout>> source = std::make_shared<std::optional<Workout>>();
    std::shared_ptr<int> loadingBuilds = std::make_shared<int>(0);
    std::unique_ptr<state::ProviderContainer> container;
    state::Subscription overview;
    state::Subscription page;
    Descriptions published;
};

const Descriptions kWarmUpAndMainWalk = {
    "phase 1 of 2 Warm Up",
    "coming up a 1/5",
    "exercise a 1/5 to go 4 in Warm Up",
    "coming up b 2/5",
    "exercise b 2/5 to go 3 in Warm Up",
    "coming up a 3/5",
    "exercise a 3/5 to go 2 in Warm Up",
    "coming up b 4/5",
    "exercise b 4/5 to go 1 in Warm Up",
    "phase 2 of 2 Main",
    "coming up c 5/5",
    "exercise c 5/5 to go 0 in Main",
    "complete 5",
};

// The whole session, moved on by the screens' own operations and by the guarded move: the repetitions of a
// block follow each other without a new phase, the change of name brings one, and the end comes after the
// last exercise. Every state is published (the page hears each one), with its count-down of 5 seconds, and
// the end is counted once.
TEST_F(WorkoutSessionTest, WalksTwoBlocksToTheEnd) {
    for (const bool guarded : {false, true}) {
        SCOPED_TRACE(guarded ? "advance" : "the screens' operations");
        load(warmUpAndMain());
        openPlayer();
        const qint64 before = completions();
        Descriptions states{shown()};
        std::vector<int> seconds;
        const auto noteSeconds = [&] {
            current().when([&](int s, auto&&...) { seconds.push_back(s); },
                           [&](int s, auto&&...) { seconds.push_back(s); }, [](auto&&...) {},
                           [&](int s, auto&&...) { seconds.push_back(s); });
        };
        noteSeconds();
        while (current().kind() != WorkoutSessionState::Kind::sessionComplete && states.size() < 20) {
            WorkoutSessionController& c = controller();
            if (guarded) {
                ASSERT_TRUE(c.advance(c.serial()));
            } else if (current().kind() == WorkoutSessionState::Kind::showPhase) {
                c.showComingUp();
            } else if (current().kind() == WorkoutSessionState::Kind::comingUp) {
                c.showExercise();
            } else if (c.movesToGo() == 0) {
                c.showSuccess();
            } else {
                c.setNextExercise();
            }
            states.push_back(shown());
            noteSeconds();
        }
        EXPECT_EQ(states, kWarmUpAndMainWalk);
        EXPECT_EQ(published, Descriptions(kWarmUpAndMainWalk.begin() + 1, kWarmUpAndMainWalk.end()));
        EXPECT_EQ(seconds, std::vector<int>(8, 5));
        EXPECT_EQ(controller().totalBlocks(), 2);
        QStringList steps;
        for (const WorkoutExercise& step : controller().sessionExercises())
            steps << step.exerciseType() + QLatin1Char(':') + step.blockNameText();
        EXPECT_EQ(steps.join(' ').toStdString(), "a:Warm Up b:Warm Up a:Warm Up b:Warm Up c:Main");

        // Past the end nothing moves.
        EXPECT_FALSE(controller().advance(controller().serial()));
        controller().setNextExercise();
        EXPECT_EQ(published.size(), kWarmUpAndMainWalk.size() - 1);
        EXPECT_EQ(completions(), before + 1);

        page.close();
        overview.close();
        ASSERT_TRUE(waitUntil([&] { return !container->exists(workoutSessionControllerProvider); }));
    }
}

struct IdentityCase {
    const char* name;
    QList<BlockSpec> blocks;
    Descriptions walk;
};

// A block is known by its name: two blocks of one name are one block (no phase between them, the first
// one's position), a later block of an earlier name reports that earlier position, and a first block that
// gives no step is still the first phase, with the steps of the next block after it.
TEST_F(WorkoutSessionTest, BlocksAreKnownByTheirName) {
    const QList<IdentityCase> cases = {
        {"A, A",
         {{"A", 1, {"a"}}, {"A", 1, {"b"}}},
         {"phase 1 of 2 A", "coming up a 1/2", "exercise a 1/2 to go 1 in A", "coming up b 2/2",
          "exercise b 2/2 to go 0 in A", "complete 2"}},
        {"A, B, A",
         {{"A", 1, {"a"}}, {"B", 1, {"b"}}, {"A", 1, {"c"}}},
         {"phase 1 of 3 A", "coming up a 1/3", "exercise a 1/3 to go 2 in A", "phase 2 of 3 B",
          "coming up b 2/3", "exercise b 2/3 to go 1 in B", "phase 1 of 3 A", "coming up c 3/3",
          "exercise c 3/3 to go 0 in A", "complete 3"}},
        // The first step belongs to the first block until the player moves: its exercise names that block.
        {"first block repeated 0 times",
         {{"Intro", 0, {"a"}}, {"Main", 1, {"b", "c"}}},
         {"phase 1 of 2 Intro", "coming up b 1/2", "exercise b 1/2 to go 1 in Intro", "coming up c 2/2",
          "exercise c 2/2 to go 0 in Main", "complete 2"}},
        {"first block repeated -1 times",
         {{"Intro", -1, {"a"}}, {"Main", 1, {"b", "c"}}},
         {"phase 1 of 2 Intro", "coming up b 1/2", "exercise b 1/2 to go 1 in Intro", "coming up c 2/2",
          "exercise c 2/2 to go 0 in Main", "complete 2"}},
    };
    for (const IdentityCase& c : cases) {
        SCOPED_TRACE(c.name);
        load(workoutOf(c.blocks));
        openPlayer();
        EXPECT_EQ(walk(), c.walk);
        page.close();
        overview.close();
        ASSERT_TRUE(waitUntil([&] { return !container->exists(workoutSessionControllerProvider); }));
    }
}

// The previous control from the first step of block 2 shows the last exercise of block 1 at once, in block
// 1; on the first step it does nothing, and neither does the next step on the last one.
TEST_F(WorkoutSessionTest, PreviousStepCrossesIntoTheEarlierBlock) {
    load(warmUpAndMain());
    openPlayer();
    ASSERT_EQ(walk(11).back(), "exercise c 5/5 to go 0 in Main");
    ASSERT_EQ(controller().currentBlock(), 2);

    published.clear();
    controller().setNextExercise();
    EXPECT_TRUE(published.empty()) << "next on the last step";

    ASSERT_TRUE(controller().previous(controller().serial()));
    EXPECT_EQ(published, Descriptions{"exercise b 4/5 to go 1 in Warm Up"});
    EXPECT_EQ(controller().currentBlock(), 1);
    EXPECT_EQ(controller().currentWorkoutBloc().blockName(), "Warm Up");

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(controller().previous(controller().serial()));
    EXPECT_EQ(shown(), "exercise a 1/5 to go 4 in Warm Up");
    published.clear();
    EXPECT_FALSE(controller().previous(controller().serial()));
    controller().setPreviousExercise();
    EXPECT_TRUE(published.empty()) << "previous on the first step";
}

struct BackCase {
    const char* name;
    QList<BlockSpec> blocks;
    int moves; // from the start, as the screens move on
    SessionBack outcome;
    std::string after;
};

// The back button of the phase and coming-up screens: only the phase of the session's first step closes the
// player (not a later block that reports position 1); the coming-up of step 1 goes back to the phase, of a
// later step to the previous exercise. The exercise screen's back button is the leave dialog's, not a move.
TEST_F(WorkoutSessionTest, BackRules) {
    const QList<BlockSpec> twoBlocks = {{"Warm Up", 2, {"a", "b"}}, {"Main", 1, {"c"}}};
    const QList<BlockSpec> aba = {{"A", 1, {"a"}}, {"B", 1, {"b"}}, {"A", 1, {"c"}}};
    const QList<BackCase> cases = {
        {"phase of the first step", twoBlocks, 0, SessionBack::closePlayer, "phase 1 of 2 Warm Up"},
        {"coming-up of step 1", twoBlocks, 1, SessionBack::moved, "phase 1 of 2 Warm Up"},
        {"coming-up of step 2", twoBlocks, 3, SessionBack::moved, "exercise a 1/5 to go 4 in Warm Up"},
        {"phase of block 2", twoBlocks, 9, SessionBack::moved, "exercise b 4/5 to go 1 in Warm Up"},
        {"A, B, A: phase of the third block", aba, 6, SessionBack::moved, "exercise b 2/3 to go 1 in B"},
        {"phase of a first block repeated 0 times",
         {{"Intro", 0, {"a"}}, {"Main", 1, {"b"}}},
         0,
         SessionBack::closePlayer,
         "phase 1 of 2 Intro"},
        {"exercise screen", twoBlocks, 2, SessionBack::ignored, "exercise a 1/5 to go 4 in Warm Up"},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.name);
        load(workoutOf(c.blocks));
        openPlayer();
        walk(c.moves);
        const std::string before = shown();
        published.clear();
        EXPECT_EQ(controller().back(controller().serial()), c.outcome);
        EXPECT_EQ(shown(), c.after);
        EXPECT_EQ(published.size(), c.outcome == SessionBack::moved ? 1U : 0U) << "from " << before;
        page.close();
        overview.close();
        ASSERT_TRUE(waitUntil([&] { return !container->exists(workoutSessionControllerProvider); }));
    }
}

// A screen moves the player at most once: the count-down's end and the next button at the same instant move
// it one step, on the last step too (one end, one completion), and a screen made for an earlier state moves
// nothing.
TEST_F(WorkoutSessionTest, OneMovePerScreen) {
    load(warmUpAndMain());
    openPlayer();
    const quint64 phase = controller().serial();
    ASSERT_TRUE(controller().advance(phase));
    EXPECT_FALSE(controller().advance(phase));
    EXPECT_EQ(controller().back(phase), SessionBack::ignored);
    EXPECT_EQ(shown(), "coming up a 1/5");

    walk(1);
    const quint64 exercise = controller().serial();
    EXPECT_TRUE(controller().advance(exercise));
    EXPECT_FALSE(controller().advance(exercise));
    EXPECT_FALSE(controller().previous(exercise));
    EXPECT_EQ(shown(), "coming up b 2/5");

    walk(8);
    ASSERT_EQ(shown(), "exercise c 5/5 to go 0 in Main");
    const quint64 last = controller().serial();
    published.clear();
    EXPECT_TRUE(controller().advance(last));
    EXPECT_FALSE(controller().advance(last));
    EXPECT_EQ(published, Descriptions{"complete 5"});
    EXPECT_EQ(completions(), 1);
}

// The end is published before the counter changes, and one completion posts one "workout_completed" event
// with the user's id.
TEST_F(WorkoutSessionTest, TheEndIsPublishedThenCountedOnce) {
    load(warmUpAndMain());
    std::vector<qint64> countedWhenPublished;
    page = container->listen(workoutSessionControllerProvider, [&](const WorkoutSessionState& state) {
        if (state.kind() == WorkoutSessionState::Kind::sessionComplete)
            countedWhenPublished.push_back(completions());
    });
    walk(11);
    ASSERT_EQ(shown(), "exercise c 5/5 to go 0 in Main");
    controller().advance(controller().serial());
    EXPECT_EQ(countedWhenPublished, std::vector<qint64>{0});
    EXPECT_EQ(completions(), 1);

    // A start counted afterwards marks the end of what the completion sent.
    container->read(usageDataManagerProvider.notifier()).incrementWorkoutsStarted();
    const auto names = [] {
        QStringList sent;
        for (const Json& event : backend->postedEvents())
            sent << QString::fromStdString(event.at("name").get<std::string>() + " " +
                                           event.at("user_id").get<std::string>());
        return sent;
    };
    // Each event goes on a connection of its own: the start's may arrive first.
    ASSERT_TRUE(waitUntil([&] {
        return names().contains(QStringLiteral("workout_started user-7")) &&
               !names().filter(QStringLiteral("workout_completed")).isEmpty();
    }));
    ASSERT_TRUE(plyx::testing::requestsEnded());
    EXPECT_EQ(names().filter(QStringLiteral("workout_completed")), QStringList{"workout_completed user-7"});
}

// A session belongs to the user it was opened for. A message that keeps the user leaves it where it is; a
// new user ends it: the player starts again from what the loading step holds then (in the module nothing,
// since the loading step drops the previous user's workout, so the page shows the error page), the old
// screens move nothing, and the previous session's end is never counted or posted.
TEST_F(WorkoutSessionTest, ANewUserEndsTheSession) {
    load(warmUpAndMain());
    openPlayer();
    const std::string first = shown();
    walk(5);
    const std::string reached = shown();
    ModuleKeysUpdate update;
    update.keys.apiKey = QString::fromLatin1(kKey);
    update.keys.userId = QStringLiteral("user-7");
    update.keys.apiBaseUrl = backend->baseUrl();
    container->read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
    EXPECT_EQ(shown(), reached) << "a message for the same user moved the session";
    update.keys.apiKey = QStringLiteral("refreshed-key");
    update.keys.apiBaseUrl = backend->baseUrl() + QLatin1Char('/');
    container->read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
    EXPECT_EQ(shown(), reached) << "another key and address for the same user moved the session";

    const quint64 shownBefore = controller().serial();
    container->invalidate(usageDataManagerProvider);
    update.keys.userId = QStringLiteral("user-8");
    container->read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
    EXPECT_EQ(shown(), first);
    EXPECT_FALSE(controller().advance(shownBefore)) << "a screen of the ended session moved the player";
    EXPECT_EQ(shown(), first);
    EXPECT_EQ(completions(), 0);
    ASSERT_TRUE(plyx::testing::requestsEnded());
    EXPECT_TRUE(backend->postedEvents().empty()) << backend->postedEvents().dump();
}

struct NothingCase {
    const char* name;
    QList<BlockSpec> blocks;
};

// A workout that gives no step puts the player in error: nothing is published, nothing moves, nothing is
// counted.
TEST_F(WorkoutSessionTest, AWorkoutWithNoStepHasNothingToPlay) {
    const QList<NothingCase> cases = {
        {"no blocks", {}},
        {"blocks without exercises", {{"A", 2, {}}, {"B", 1, {}}}},
        {"every block repeated 0 times or fewer", {{"A", 0, {"a"}}, {"B", -1, {"b"}}}},
    };
    for (const NothingCase& c : cases) {
        SCOPED_TRACE(c.name);
        load(workoutOf(c.blocks));
        openPlayer();
        EXPECT_THROW(current(), NothingToPlayError);
        WorkoutSessionController& player = controller();
        EXPECT_FALSE(player.advance(player.serial()));
        EXPECT_EQ(player.back(player.serial()), SessionBack::ignored);
        EXPECT_FALSE(player.previous(player.serial()));
        player.setNextExercise();
        player.setPreviousExercise();
        player.showPhase();
        player.showComingUp();
        player.showExercise();
        player.showSuccess();
        EXPECT_TRUE(published.empty());
        EXPECT_THROW(current(), NothingToPlayError);
        EXPECT_EQ(completions(), 0);
        page.close();
        overview.close();
        ASSERT_TRUE(waitUntil([&] { return !container->exists(workoutSessionControllerProvider); }));
    }
}

// The player takes the workout the loading holder has when it opens, and only then: with no loading holder
// it has nothing to play and makes none; a reload of the loading holder later leaves the session where it
// is; opening the player again starts again from the workout loaded then.
TEST_F(WorkoutSessionTest, TakesTheLoadedWorkoutOnceWhenItOpens) {
    *source = warmUpAndMain();
    openPlayer();
    EXPECT_THROW(current(), NothingToPlayError);
    EXPECT_FALSE(container->exists(quorixSessionLoadingControllerProvider));
    EXPECT_EQ(*loadingBuilds, 0);
    page.close();
    ASSERT_TRUE(waitUntil([&] { return !container->exists(workoutSessionControllerProvider); }));

    load(warmUpAndMain());
    openPlayer();
    walk(2);
    *source = workoutOf({{"Other", 1, {"x"}}});
    container->invalidate(quorixSessionLoadingControllerProvider);
    ASSERT_TRUE(waitUntil([&] {
        const auto loaded = container->read(quorixSessionLoadingControllerProvider);
        return !loaded.isLoading() && loaded.value() == *source;
    }));
    EXPECT_EQ(shown(), "exercise a 1/5 to go 4 in Warm Up");

    page.close();
    ASSERT_TRUE(waitUntil([&] { return !container->exists(workoutSessionControllerProvider); }));
    openPlayer();
    EXPECT_EQ(shown(), "phase 1 of 1 Other");
}

// Repetition counts far beyond any real session make a bounded number of steps.
TEST_F(WorkoutSessionTest, AHugeRepetitionCountIsBounded) {
    load(workoutOf({{"A", 1'000'000'000'000, {"a", "b"}}}));
    openPlayer();
    EXPECT_EQ(controller().totalExercises(), 10'000);
    EXPECT_EQ(shown(), "phase 1 of 1 A");
}

// The page's model: the kind and fields of every state as it is published, also between two states of one
// kind, the moves with the serial number of the screen's state, and the error of a workout with nothing to
// play.
TEST_F(WorkoutSessionTest, ThePageModelFollowsEveryState) {
    load(warmUpAndMain());
    auto model = std::make_unique<SessionExercisesViewModel>();
    plyx::testing::SignalCounter changes(model.get(), &SessionExercisesViewModel::stateChanged);
    model->attachTo(*container);
    EXPECT_FALSE(model->error());
    EXPECT_EQ(model->kind(), "showPhase");
    EXPECT_EQ(model->seconds(), 5);
    EXPECT_EQ(model->currentBlock(), 1);
    EXPECT_EQ(model->totalBlocks(), 2);
    EXPECT_EQ(model->block().blockName(), "Warm Up");
    EXPECT_EQ(model->back(model->serial()), "closePlayer") << "back on the first step closes the page";
    EXPECT_EQ(model->kind(), "showPhase");

    const double phase = model->serial();
    ASSERT_TRUE(model->advance(phase));
    EXPECT_FALSE(model->advance(phase)) << "a screen made for an earlier state";
    EXPECT_EQ(model->kind(), "comingUp");
    EXPECT_EQ(model->workoutExercise().exerciseType(), "a");
    EXPECT_EQ(model->currentNumberExercise(), 1);
    EXPECT_EQ(model->totalExercises(), 5);
    EXPECT_EQ(model->workout(), warmUpAndMain());
    EXPECT_EQ(model->block(), WorkoutBlock()) << "another kind's field";

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(model->advance(model->serial()));
    ASSERT_EQ(model->kind(), "showExercise");
    EXPECT_EQ(model->currentNumberExercise(), 2);
    EXPECT_EQ(model->movesToGo(), 3);
    EXPECT_EQ(model->currentBlocName(), "Warm Up");
    const int before = changes.count();
    ASSERT_TRUE(model->previous(model->serial()));
    EXPECT_EQ(changes.count(), before + 1) << "an exercise after an exercise is a change";
    EXPECT_EQ(model->kind(), "showExercise");
    EXPECT_EQ(model->currentNumberExercise(), 1);

    for (int i = 0; i < 20 && model->kind() != "sessionComplete"; ++i)
        ASSERT_TRUE(model->advance(model->serial()));
    EXPECT_EQ(model->kind(), "sessionComplete");
    EXPECT_EQ(model->totalExercises(), 5);
    EXPECT_EQ(model->seconds(), 5);
    EXPECT_EQ(completions(), 1);

    model.reset();
    overview.close();
    ASSERT_TRUE(waitUntil([&] { return !container->exists(workoutSessionControllerProvider); }));
    load(workoutOf({{"A", 0, {"a"}}}));
    model = std::make_unique<SessionExercisesViewModel>();
    model->attachTo(*container);
    EXPECT_TRUE(model->error());
    EXPECT_EQ(model->kind(), "");
    EXPECT_FALSE(model->advance(model->serial()));
    EXPECT_EQ(model->back(model->serial()), "ignored");
    EXPECT_EQ(completions(), 1);
}

} // namespace
} // namespace plyx::workout
