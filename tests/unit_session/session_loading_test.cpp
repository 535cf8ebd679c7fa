#include "features/session_builder/provider/quorix_session_input_controller.h"
#include "features/workout/provider/quorix_session_loading_controller.h"
#include "features/workout/provider/total_workout_exercises_count_provider.h"
#include "persistence/module_keys_manager.h"
#include "persistence/selected_workout_id_provider.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>
#include <plyx/testing/requests.h>
#include <plyx/timer/manual_clock.h>
#include <plyx/timer/timer_providers.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace plyx;
using namespace plyx::workout;
using plyx::testing::FixtureBackend;
using plyx::testing::waitUntil;

namespace {

constexpr auto kKey = "session-key";
const QString kFromAttributes = QStringLiteral("/api/v1/workout_templates/generate_workout_from_attributes");

// The module's holders on the fixture backend, with the fixed waits on a clock the test moves.
class SessionLoadingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        backend = new FixtureBackend();
        ASSERT_TRUE(backend->start(kKey));
    }
    static void TearDownTestSuite() {
        delete backend;
        backend = nullptr;
    }
    void SetUp() override {
        backend->reset();
        setUser(QStringLiteral("user-1"));
    }

    void setUser(const QString& userId) {
        ModuleKeysUpdate update;
        update.keys.apiKey = kKey;
        update.keys.userId = userId;
        update.keys.apiBaseUrl = backend->baseUrl();
        container.read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
    }
    void selectWorkout(std::optional<qint64> id) {
        container.read(selectedWorkoutIdProvider.notifier()).set(id);
    }

    // The builder page: watches the questions until they are there.
    void openBuilder() {
        builder.emplace(container.listen(quorixSessionInputControllerProvider, [](const auto&) {}));
        ASSERT_TRUE(waitUntil([&] { return questionsLoaded(); }));
    }
    bool questionsLoaded() {
        const auto questions = container.read(quorixSessionInputControllerProvider);
        return !questions.isLoading() && questions.hasValue();
    }
    // Taps the answer of question `questionId` shown as `description`.
    void tap(qint64 questionId, const QString& description) {
        const auto questions = container.read(quorixSessionInputControllerProvider);
        for (const WorkoutQuestion& question : *questions.value()) {
            for (const QuestionAnswer& answer : question.answers()) {
                if (question.id() == questionId && answer.description() == description) {
                    container.read(quorixSessionInputControllerProvider.notifier())
                        .toggleAnswer(answer, question.multipleChoice());
                    return;
                }
            }
        }
        FAIL() << "no answer " << description.toStdString();
    }

    // The loading page: watches the loading holder.
    void openLoading() {
        loading.emplace(container.listen(quorixSessionLoadingControllerProvider, [](const auto&) {}));
    }
    state::AsyncValue<Workout> loaded() { return container.read(quorixSessionLoadingControllerProvider); }

    // "path?query" of every request the backend received, in order.
    static QStringList received() {
        QStringList sent;
        for (const auto& request : backend->requests()) {
            const std::string query = request.at("query").get<std::string>();
            sent.append(QString::fromStdString(request.at("path").get<std::string>() +
                                               (query.empty() ? "" : "?" + query)));
        }
        return sent;
    }
    static QStringList generateRequests() { return received().filter(QStringLiteral("generate_workout")); }

    static inline FixtureBackend* backend = nullptr;
    std::shared_ptr<timer::ManualClock> clock = std::make_shared<timer::ManualClock>();
    state::ProviderContainer container{
        nullptr,
        std::vector<state::Override>{timer::delayProvider.overrideWithValue(timer::clockDelay(clock))}};
    std::optional<state::Subscription> builder;
    std::optional<state::Subscription> loading;
};

struct RequestCase {
    const char* name;
    std::optional<qint64> selectedId;
    bool builderOpen;
    QString request;
};

// The one request of each way in, exactly as the backend receives it. The answers go in the builder's
// question order whatever the order of the taps, the equipment in the order of its answers (neither the
// order of the taps nor of the ids); answers changed during the wait are not taken; with neither a selected
// id nor a builder the query is the user id alone and the builder's lists are never asked for.
TEST_F(SessionLoadingTest, TheRequestOfEachWayIn) {
    const QList<RequestCase> cases = {
        {"template id", 7, true,
         QStringLiteral("/api/v1/workout_templates/7/generate_workout?user_id=user-1")},
        {"builder answers", std::nullopt, true,
         kFromAttributes +
             QStringLiteral("?duration=20&area_of_body=Lower+Body&modality=Strength&user_id=user-1&"
                            "available_equipment%5B7%5D=7&available_equipment%5B3%5D=3")},
        {"no id, no builder", std::nullopt, false, kFromAttributes + QStringLiteral("?user_id=user-1")},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        backend->reset();
        backend->setFault({{"method", "GET"},
                           {"path", "/api/v1/workout_templates/attributes"},
                           {"body", R"({"success":true,"result":{"Modality":["Mobility","Strength"],)"
                                    R"("Duration":[10,20,30],"Area_of_body":["Core","Lower Body"]}})"}});
        // Equipment listed neither by id nor in the order it is tapped below.
        backend->setFault({{"method", "GET"},
                           {"path", "/api/v1/exercises/equipment"},
                           {"body", R"({"success":true,"result":[{"id":7,"label":"Dumbbell"},)"
                                    R"({"id":3,"label":"Band"},{"id":12,"label":"Kettlebell"}]})"}});
        if (c.builderOpen) {
            openBuilder();
            tap(kFocusQuestion, "Strength");
            tap(kEquipmentQuestion, "Band");
            tap(kEquipmentQuestion, "Dumbbell");
            tap(kBodyAreaQuestion, "Lower Body");
            tap(kTimeQuestion, "20 min");
        }
        selectWorkout(c.selectedId);
        openLoading();
        if (c.builderOpen)
            tap(kTimeQuestion, "30 min");

        // The wait is the delay source's: nothing is asked before it is over.
        clock->advance(kSessionLoadingWait.count() - 1);
        EXPECT_EQ(clock->pendingWakeups(), 1);
        EXPECT_TRUE(loaded().isLoading());
        clock->advance(1);
        ASSERT_TRUE(waitUntil([&] { return !loaded().isLoading(); }));
        EXPECT_TRUE(loaded().hasValue()) << loaded().errorText();
        EXPECT_EQ(generateRequests().join('\n').toStdString(), c.request.toStdString());
        if (c.builderOpen) {
            // The builder's questions load again after the wait; they are in before the next case.
            ASSERT_TRUE(waitUntil([&] { return questionsLoaded(); }));
        } else {
            EXPECT_EQ(received().join('\n').toStdString(), c.request.toStdString());
            EXPECT_FALSE(container.exists(quorixSessionInputControllerProvider));
        }
        loading.reset();
        builder.reset();
        plyx::testing::settle();
    }
}

// After the wait the builder's answers are discarded: the builder, still open below, loads fresh questions
// with nothing chosen, and may not build again until enough is chosen.
TEST_F(SessionLoadingTest, TheWaitDiscardsTheBuildersAnswers) {
    openBuilder();
    const auto valid = container.listen(validWorkoutQuorixProvider, [](bool) {});
    for (const auto& [question, answer] : QList<std::pair<qint64, QString>>{{kTimeQuestion, "20 min"},
                                                                            {kEquipmentQuestion, "Mat"},
                                                                            {kBodyAreaQuestion, "Core"},
                                                                            {kFocusQuestion, "Balance"}})
        tap(question, answer);
    ASSERT_TRUE(container.read(validWorkoutQuorixProvider));
    openLoading();
    clock->advance(kSessionLoadingWait.count());
    ASSERT_TRUE(waitUntil([&] { return !loaded().isLoading(); }));
    ASSERT_TRUE(waitUntil([&] { return questionsLoaded(); }));

    EXPECT_EQ(received().filter(QStringLiteral("/attributes")).size(), 2);
    EXPECT_TRUE(container.read(quorixSessionInputControllerProvider.notifier()).selected().empty());
    EXPECT_TRUE(container.read(quorixSessionInputControllerProvider.notifier()).selectedEquipment().empty());
    EXPECT_FALSE(container.read(validWorkoutQuorixProvider));
}

// Leaving the loading page during the wait releases the holder, but its build runs to its end: the
// builder's answers are still discarded and the request still goes out. Its result reaches nobody.
TEST_F(SessionLoadingTest, AReleasedBuildStillRunsToItsEnd) {
    openBuilder();
    tap(kTimeQuestion, "20 min");
    openLoading();
    loading.reset();
    ASSERT_TRUE(waitUntil([&] { return !container.exists(quorixSessionLoadingControllerProvider); }));

    clock->advance(kSessionLoadingWait.count());
    ASSERT_TRUE(waitUntil([&] { return generateRequests().size() == 1; }));
    EXPECT_EQ(generateRequests().first().toStdString(),
              (kFromAttributes + QStringLiteral("?duration=20&user_id=user-1")).toStdString());
    ASSERT_TRUE(waitUntil([&] { return questionsLoaded(); }));
    EXPECT_TRUE(container.read(quorixSessionInputControllerProvider.notifier()).selected().empty());
    EXPECT_FALSE(container.exists(quorixSessionLoadingControllerProvider));
}

// A wait that ends after another user has taken over is no longer this build's: it discards nothing (the
// builder's answers may be the new user's by then) and sends nothing, since its user id would reach the new
// configuration's backend.
TEST_F(SessionLoadingTest, AWaitThatEndsUnderANewUserSendsNothing) {
    openBuilder();
    openLoading();
    loading.reset(); // the frame of the old configuration goes; the build waits on
    ASSERT_TRUE(waitUntil([&] { return !container.exists(quorixSessionLoadingControllerProvider); }));
    setUser(QStringLiteral("user-2"));
    ASSERT_TRUE(waitUntil([&] { return questionsLoaded(); }));
    tap(kFocusQuestion, "Balance");

    clock->advance(kSessionLoadingWait.count());
    ASSERT_TRUE(plyx::testing::requestsEnded());
    EXPECT_EQ(generateRequests(), QStringList());
    EXPECT_TRUE(questionsLoaded());
    EXPECT_FALSE(container.read(quorixSessionInputControllerProvider.notifier()).selected().empty())
        << "the new user's answers were discarded";
}

// Of the module keys only the user id counts: a new configuration for the same user, also one with another
// key or another address, leaves the workout as it is and starts no wait; another user loads it again after a
// wait of its own, and the workout of the previous one is dropped at once, not kept while the new one loads.
TEST_F(SessionLoadingTest, OnlyANewUserLoadsAgain) {
    selectWorkout(7);
    openLoading();
    clock->advance(kSessionLoadingWait.count());
    ASSERT_TRUE(waitUntil([&] { return !loaded().isLoading(); }));
    ASSERT_TRUE(loaded().hasValue()) << loaded().errorText();

    struct SameUser {
        const char* what;
        QString apiKey;
        QString apiBaseUrl;
    };
    for (const SameUser& message :
         {SameUser{"the same keys", kKey, backend->baseUrl()},
          SameUser{"another key", QStringLiteral("refreshed-key"), backend->baseUrl()},
          SameUser{"another address", kKey, backend->baseUrl() + QLatin1Char('/')}}) {
        SCOPED_TRACE(message.what);
        ModuleKeysUpdate update;
        update.keys.apiKey = message.apiKey;
        update.keys.userId = QStringLiteral("user-1");
        update.keys.apiBaseUrl = message.apiBaseUrl;
        container.read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
        EXPECT_FALSE(loaded().isLoading());
        EXPECT_TRUE(loaded().hasValue());
        EXPECT_EQ(clock->pendingWakeups(), 0);
    }
    setUser(QStringLiteral("user-2"));
    EXPECT_TRUE(loaded().isLoading());
    EXPECT_FALSE(loaded().hasValue()) << "the previous user's workout is still held";
    EXPECT_EQ(clock->pendingWakeups(), 1);
    clock->advance(kSessionLoadingWait.count());
    ASSERT_TRUE(waitUntil([&] { return !loaded().isLoading(); }));
    EXPECT_EQ(generateRequests().join('\n').toStdString(),
              "/api/v1/workout_templates/7/generate_workout?user_id=user-1\n"
              "/api/v1/workout_templates/7/generate_workout?user_id=user-2");
}

// A message that brings another user and another workout id together rebuilds the holder once, for both:
// the one request asks for the new workout under the new user.
TEST_F(SessionLoadingTest, ANewUserAndWorkoutTogetherLoadOnce) {
    selectWorkout(7);
    openLoading();
    clock->advance(kSessionLoadingWait.count());
    ASSERT_TRUE(waitUntil([&] { return !loaded().isLoading(); }));

    ModuleKeysUpdate update;
    update.keys.apiKey = kKey;
    update.keys.userId = QStringLiteral("user-2");
    update.keys.apiBaseUrl = backend->baseUrl();
    update.workoutId = 9;
    container.read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
    EXPECT_EQ(clock->pendingWakeups(), 1) << "the holder was built for one change before the other";
    clock->advance(kSessionLoadingWait.count());
    ASSERT_TRUE(waitUntil([&] { return !loaded().isLoading(); }));
    ASSERT_TRUE(plyx::testing::requestsEnded());
    EXPECT_EQ(generateRequests().join('\n').toStdString(),
              "/api/v1/workout_templates/7/generate_workout?user_id=user-1\n"
              "/api/v1/workout_templates/9/generate_workout?user_id=user-2");
}

Workout workoutOf(const QList<std::pair<int, qint64>>& blocks) {
    WorkoutTemplateBody::Fields body;
    for (const auto& [exercises, repetitions] : blocks) {
        WorkoutBlock::Fields block;
        block.workoutExercises = QList<WorkoutExercise>(exercises);
        block.numberOfRepetitions = repetitions;
        body.workoutBlocks.append(WorkoutBlock(block));
    }
    Workout::Fields workout;
    workout.workoutTemplateBody = WorkoutTemplateBody(body);
    return Workout(workout);
}

// Each block's exercises count once, whatever its repetitions; nothing counts unless the holder holds its
// data, not even the previous workout it keeps while it loads again or after an error.
TEST(TotalWorkoutExercisesCount, CountsTheDataOnly) {
    struct Case {
        const char* name;
        QList<std::pair<int, qint64>> blocks;
        int count;
    };
    const QList<Case> cases = {
        {"two blocks of 3 and 5", {{3, 1}, {5, 1}}, 8},
        {"one block of 4 played three times", {{4, 3}}, 4},
        {"a warm-up of 2 played twice and 1 main", {{2, 2}, {1, 1}}, 3},
        {"a first block played no time", {{2, 0}, {1, 1}}, 3},
        {"blocks without steps", {{0, 1}, {0, 2}}, 0},
        {"no blocks", {}, 0},
    };
    const auto error = std::make_exception_ptr(std::runtime_error("failed"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = state::AsyncValue<Workout>::data(workoutOf(c.blocks));
        EXPECT_EQ(totalWorkoutExercisesCount(data), c.count);
        EXPECT_EQ(totalWorkoutExercisesCount(data.reloading(state::Reload::reload)), 0);
        EXPECT_EQ(totalWorkoutExercisesCount(data.refreshing()), 0);
        EXPECT_EQ(totalWorkoutExercisesCount(state::AsyncValue<Workout>::error(error).withPreviousData(data)),
                  0);
    }
    EXPECT_EQ(totalWorkoutExercisesCount(state::AsyncValue<Workout>::loading()), 0);
}

// A new selected id while the overview is open: the count reads 0 during the new wait and the new workout's
// count once it is there.
TEST_F(SessionLoadingTest, TheCountFollowsTheHolderThroughAReload) {
    selectWorkout(7);
    const auto count = container.listen(totalWorkoutExercisesCountProvider, [](int) {});
    EXPECT_EQ(container.read(totalWorkoutExercisesCountProvider), 0);
    clock->advance(kSessionLoadingWait.count());
    ASSERT_TRUE(waitUntil([&] { return container.read(totalWorkoutExercisesCountProvider) == 4; }));

    selectWorkout(31);
    EXPECT_TRUE(loaded().isReloading());
    EXPECT_EQ(container.read(totalWorkoutExercisesCountProvider), 0);
    clock->advance(kSessionLoadingWait.count());
    ASSERT_TRUE(waitUntil([&] { return container.read(totalWorkoutExercisesCountProvider) == 3; }));
    EXPECT_EQ(generateRequests(),
              QStringList({"/api/v1/workout_templates/7/generate_workout?user_id=user-1",
                           "/api/v1/workout_templates/31/generate_workout?user_id=user-1"}));
}

} // namespace
