// The two repositories against the fixture backend over real HTTP on 127.0.0.1.

#include "features/health_score/data/health_score_repository.h"
#include "features/workout/data/workout_repository.h"
#include "persistence/module_keys_manager.h"
#include "services/second_client.h"

#include "test_support.h"

#include <plyx/testing/fixture_backend.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace plyx {
namespace {

using api::testing::run;
using json::Json;

// Fixture that shares one fixture backend across the suite and builds a fresh ProviderContainer
// for each test. Every repository comes from that container, so the module keys written by
// configure decide the base address and the key of each request.
class RepositoriesWireTest : public ::testing::Test {
protected:
    // Runs once before the first test. It starts the backend with the key "wire-key", which SetUp
    // then writes into the module keys. A test that configures another key is answered with 401,
    // as StatusOutsideTwoHundredsIsAnHttpError checks.
    static void SetUpTestSuite() {
        backend = new testing::FixtureBackend();
        ASSERT_TRUE(backend->start(QStringLiteral("wire-key")));
    }
    // Frees the backend after the last test and clears the shared pointer, so nothing later
    // reaches a deleted object.
    static void TearDownTestSuite() {
        delete backend;
        backend = nullptr;
    }
    // The backend is reset before every test, so received() lists only this test's requests. After
    // that, the keys point every repository at the running backend with the accepted key.
    void SetUp() override {
        backend->reset();
        configure(QStringLiteral("wire-key"), backend->baseUrl());
    }

    // Writes the key, a fixed user id and the base address through the module keys notifier. A
    // request takes the keys current at its start, so calling this in the middle of a test
    // redirects only the next call.
    void configure(const QString& key, const QString& baseUrl) {
        ModuleKeysUpdate update;
        update.keys.apiKey = key;
        update.keys.userId = QStringLiteral("user-1");
        update.keys.apiBaseUrl = baseUrl;
        container.read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
    }

    // Read through this test's container on each call, so a repository never outlives the
    // fixture's keys into another test.
    std::shared_ptr<workout::IWorkoutRepository> workouts() {
        return container.read(workout::workoutRepositoryProvider);
    }
    std::shared_ptr<health::IHealthScoreRepository> health() {
        return container.read(health::healthScoreRepositoryProvider);
    }

    // "path?query" of every request the backend received, in order; each must carry the key.
    QStringList received() {
        // Builds one entry per recorded request, with the query after "?" only when it is
        // non-empty. For example, path "/api/v1/workout_templates/list" with query
        // "user_id=user-1" gives "/api/v1/workout_templates/list?user_id=user-1". A request whose
        // authorization failed marks the test failed, but collecting goes on.
        QStringList sent;
        for (const Json& request : backend->requests()) {
            EXPECT_TRUE(request.at("authorization_ok").get<bool>()) << request.dump();
            const std::string query = request.at("query").get<std::string>();
            sent.append(QString::fromStdString(request.at("path").get<std::string>() +
                                               (query.empty() ? "" : "?" + query)));
        }
        return sent;
    }

    // Static so that every test sees the backend started in SetUpTestSuite. The container is a
    // plain member, so each test object starts with no provider built yet.
    static inline testing::FixtureBackend* backend = nullptr;
    state::ProviderContainer container;
};

// Runs the task to its end and returns the text of the GeneralError it throws. A task that
// completes gives "<no error>". Any other exception escapes and fails the test.
template <class T> std::string generalMessageOf(QCoro::Task<T> task) {
    try {
        (void)run(std::move(task));
    } catch (const GeneralError& error) {
        return error.message().toStdString();
    }
    return "<no error>";
}

TEST_F(RepositoriesWireTest, Equipment) {
    const QList<workout::Equipment> equipment = run(workouts()->fetchEquipment());
    // The fixture backend lists exactly five pieces of equipment; the later index checks rely on
    // that count.
    ASSERT_EQ(equipment.size(), 5);
    // The fixture lists them out of id order; the list keeps the backend's order.
    EXPECT_EQ(equipment[0], workout::Equipment({4, QStringLiteral("Kettlebell")}));
    EXPECT_EQ(equipment[1], workout::Equipment({1, QStringLiteral("Mat")}));
    EXPECT_EQ(equipment[4].label(), QStringLiteral("Resistance band"));
    // Fetching equipment sends no query at all, so the path stands alone.
    EXPECT_EQ(received(), QStringList({"/api/v1/exercises/equipment"}));
}

TEST_F(RepositoriesWireTest, TemplateAttributesKeepTheirOrder) {
    const workout::TemplateAttributes attributes = run(workouts()->fetchTemplateAttributes());
    EXPECT_EQ(attributes.modality(), QStringList({"Strength", "Mobility", "Balance"}));
    EXPECT_EQ(attributes.duration(), QList<qint64>({5, 10, 15, 20, 30}));
    // Labels are kept exactly as sent, letter case and the doubled space included, and so is their
    // order.
    EXPECT_EQ(attributes.areaOfBody(), QStringList({"Full Body", "Upper Body", "lower  BODY", "Core"}));
}

TEST_F(RepositoriesWireTest, WorkoutOfATemplate) {
    // Template 7 goes into the path and the user id into the query, as the final received() check
    // shows.
    const workout::Workout workout = run(workouts()->getWorkout(QStringLiteral("user-1"), 7));
    const auto& body = workout.workoutTemplateBody();
    EXPECT_EQ(body.workoutName(), QStringLiteral("Lower Body Strength"));
    ASSERT_EQ(body.workoutBlocks().size(), 3);
    QList<qint64> repetitions;
    QList<qint64> exerciseIds;
    for (const auto& block : body.workoutBlocks()) {
        repetitions.append(block.numberOfRepetitions());
        for (const auto& exercise : block.workoutExercises()) {
            exerciseIds.append(exercise.exerciseId());
        }
    }
    EXPECT_EQ(repetitions, QList<qint64>({1, 3, 2}));
    // Sent as "104", 101, "0x66" and " 103 ".
    EXPECT_EQ(exerciseIds, QList<qint64>({104, 101, 102, 103}));
    // A block the backend sends without a description reads as a null QString instead of failing
    // the whole workout.
    EXPECT_EQ(body.workoutBlocks()[2].blockDescription(), QString());
    const auto& squat = body.workoutBlocks()[1].workoutExercises()[0].exerciseData();
    EXPECT_EQ(squat.getExerciseCues(),
              QStringList({"Keep your back straight", "Push your knees out", "Breathe out as you stand"}));
    // The video address must end in the file name and keep no "{{MEDIA}}" marker.
    // EveryMediaAddressIsServed then checks that each such address starts with the backend's
    // "/media/" prefix.
    EXPECT_TRUE(squat.exerciseVideoUrl().endsWith(QStringLiteral("/squat.mp4")));
    EXPECT_FALSE(squat.exerciseVideoUrl().contains(QStringLiteral("{{MEDIA}}")));
    const auto& stretch = body.workoutBlocks()[0].workoutExercises()[0].exerciseData();
    EXPECT_EQ(stretch.exerciseImageUrl(), QString());
    EXPECT_TRUE(stretch.exerciseCues().isEmpty());
    // The creation time prints as ISO 8601 in UTC with milliseconds.
    EXPECT_EQ(workout.createdAt().toIso8601(), QStringLiteral("2024-05-01T09:15:00.000Z"));
    EXPECT_EQ(received(), QStringList({"/api/v1/workout_templates/7/generate_workout?user_id=user-1"}));

    // Every sample workout reads.
    for (const qint64 id : {12, 15, 21}) {
        // Each of these templates must yield a workout with at least one block.
        EXPECT_FALSE(run(workouts()->getWorkout(QStringLiteral("user-1"), id))
                         .workoutTemplateBody()
                         .workoutBlocks()
                         .isEmpty());
    }
    // The backend answers template 99 with success false and an error_message. The repository
    // turns that into a GeneralError whose message adds the "Exception: " prefix.
    EXPECT_EQ(generalMessageOf(workouts()->getWorkout(QStringLiteral("user-1"), 99)),
              "Exception: No template");
}

// Gathers every template picture and every exercise video, image and audio address reachable from
// the template list. It then fetches each address from the backend to prove it is served.
TEST_F(RepositoriesWireTest, EveryMediaAddressIsServed) {
    QSet<QString> addresses;
    // Templates whose workout the backend has none of, or cannot give in a readable form.
    QList<qint64> withoutWorkout;
    // Without tags the list holds every template, so every workout the backend can generate is
    // visited.
    for (const auto& workoutTemplate : run(workouts()->getPregeneratedWorkouts(QStringLiteral("user-1")))) {
        addresses.insert(workoutTemplate.linkToImage());
        std::optional<workout::Workout> found;
        try {
            found = run(workouts()->getWorkout(QStringLiteral("user-1"), workoutTemplate.id()));
        } catch (const GeneralError&) {
            // A template whose workout cannot be fetched or read is recorded and skipped. The test
            // expects exactly template 36 here, so any other failing template shows up as a
            // mismatch.
            withoutWorkout.append(workoutTemplate.id());
            continue;
        }
        const workout::Workout& workout = *found;
        for (const auto& block : workout.workoutTemplateBody().workoutBlocks()) {
            for (const auto& exercise : block.workoutExercises()) {
                const auto& data = exercise.exerciseData();
                addresses.unite({data.exerciseVideoUrl(), data.exerciseImageUrl(), data.exerciseAudioCueUrl(),
                                 data.exerciseAudioNameUrl()});
            }
        }
    }
    EXPECT_EQ(withoutWorkout, QList<qint64>({36}));
    // Fields without media read as empty strings. Without this line the set would hold one empty
    // entry that cannot be requested.
    addresses.remove(QString());
    // At least eight distinct addresses must remain, so the loop below checks a real sample and
    // not an empty set.
    EXPECT_GE(addresses.size(), 8);
    const QString prefix = backend->baseUrl() + QStringLiteral("/media/");
    for (const QString& address : addresses) {
        SCOPED_TRACE(address.toStdString());
        ASSERT_TRUE(address.startsWith(prefix));
        // Cuts the base address off the front and keeps the path. For example, the base followed
        // by "/media/squat.mp4" is sent as "/media/squat.mp4".
        const testing::HttpResult answer = backend->send("GET", address.mid(backend->baseUrl().size()));
        EXPECT_EQ(answer.status, 200);
        EXPECT_FALSE(answer.body.isEmpty());
    }
}

TEST_F(RepositoriesWireTest, WorkoutFromAttributes) {
    // The attributes are key and value pairs. The bracketed equipment keys pick the equipment ids
    // 2 and 5.
    const workout::WorkoutAttributes attributes = {
        {"duration", "15"},    {"area_of_body", "Lower Body"},  {"modality", "Strength"},
        {"user_id", "user-1"}, {"available_equipment[2]", "2"}, {"available_equipment[5]", "5"}};
    const workout::Workout workout = run(workouts()->getWorkoutFromAttributes(attributes));
    const auto& body = workout.workoutTemplateBody();
    EXPECT_EQ(body.workoutDuration(), 15);
    EXPECT_EQ(body.workoutAreaOfBody(), QStringLiteral("Lower Body"));
    // The required equipment comes back as labels, in the order shown, for the equipment chosen by
    // the bracketed keys.
    EXPECT_EQ(body.requiredEquipmentLabels(), QStringList({"Dumbbells", "Chair"}));
    EXPECT_EQ(body.workoutBlocks()[1].numberOfRepetitions(), 2);
    // The query keeps the attributes' order. A space becomes "+", and the brackets in keys are
    // percent-encoded as %5B and %5D.
    EXPECT_EQ(received(),
              QStringList({"/api/v1/workout_templates/generate_workout_from_attributes?duration=15&"
                           "area_of_body=Lower+Body&modality=Strength&user_id=user-1&"
                           "available_equipment%5B2%5D=2&available_equipment%5B5%5D=5"}));
}

TEST_F(RepositoriesWireTest, PregeneratedWorkouts) {
    const QList<workout::WorkoutTemplate> recommended =
        run(workouts()->getPregeneratedWorkouts(QStringLiteral("user-1"), QStringLiteral("recommended")));
    QList<qint64> ids;
    for (const auto& each : recommended) {
        ids.append(each.id());
    }
    // With tags "recommended", the backend returns only templates 7, 12 and 41, in that order.
    EXPECT_EQ(ids, QList<qint64>({7, 12, 41}));
    const QList<workout::WorkoutTemplate> all =
        run(workouts()->getPregeneratedWorkouts(QStringLiteral("user-1")));
    // Without tags, all eight templates come back. Template index 3 has no picture or description
    // and still reads, as null strings.
    ASSERT_EQ(all.size(), 8);
    EXPECT_EQ(all[3].linkToImage(), QString()); // a template without picture, body area or description
    EXPECT_EQ(all[3].description(), QString());
    EXPECT_EQ(all[0].equipmentNeeded(), QList<qint64>({1, 2}));
    // The tags parameter is sent only when given, and it comes after user_id.
    EXPECT_EQ(received(), QStringList({"/api/v1/workout_templates/list?user_id=user-1&tags=recommended",
                                       "/api/v1/workout_templates/list?user_id=user-1"}));
}

TEST_F(RepositoriesWireTest, HealthScoreAndBodyFlags) {
    EXPECT_EQ(run(health()->getUserHealthScore(QStringLiteral("user-1"))), 72);
    const QList<health::UserBodyFlag> flags = run(health()->getUserBodyFlags(QStringLiteral("user-1")));
    QStringList statuses;
    for (const auto& flag : flags) {
        statuses.append(flag.status());
    }
    // The flags keep the backend's order, and statuses repeat freely.
    EXPECT_EQ(statuses, QStringList({"RED", "YELLOW", "GREEN", "GREEN", "YELLOW", "RED"}));
    EXPECT_EQ(flags[0], health::UserBodyFlag({1, QStringLiteral("RED"), QStringLiteral("Lower Back")}));
    EXPECT_EQ(received(), QStringList({"/api/v1/movement_health/score?user_id=user-1",
                                       "/api/v1/body_segments/user_body_flags?user_id=user-1"}));
}

TEST_F(RepositoriesWireTest, StatusOutsideTwoHundredsIsAnHttpError) {
    // The fault answers 404 with a body that even holds an error_message. Because the status is
    // outside 200 to 299, the body is never read, and the message names only the method, the path
    // and the status.
    backend->setFault({{"method", "GET"},
                       {"path", "/api/v1/movement_health/score"},
                       {"status", 404},
                       {"body", R"({"success": false, "error_message": "No score"})"}});
    EXPECT_EQ(generalMessageOf(health()->getUserHealthScore(QStringLiteral("user-1"))),
              "GET /api/v1/movement_health/score answered with HTTP status 404");
    // A wrong key is refused by the backend with 401, also an HTTP error.
    configure(QStringLiteral("wrong-key"), backend->baseUrl());
    EXPECT_EQ(generalMessageOf(workouts()->fetchEquipment()),
              "GET /api/v1/exercises/equipment answered with HTTP status 401");
}

TEST_F(RepositoriesWireTest, EachRequestUsesTheKeysOfItsStart) {
    // A trailing "/" on the base address meets the path in one slash.
    configure(QStringLiteral("wire-key"), backend->baseUrl() + QStringLiteral("/"));
    EXPECT_EQ(run(workouts()->fetchEquipment()).size(), 5);
    // Nothing listens at the first address; the next call goes to the new one.
    const QString dead = QStringLiteral("http://127.0.0.1:%1").arg(testing::FixtureBackend::deadPort());
    configure(QStringLiteral("wire-key"), dead);
    const std::string refused = generalMessageOf(workouts()->fetchEquipment());
    // The text names the path, never the host.
    EXPECT_EQ(refused.rfind("GET /api/v1/exercises/equipment failed: ", 0), 0u) << refused;
    configure(QStringLiteral("wire-key"), backend->baseUrl());
    // Pointing back at the live backend makes the very next call succeed, so no failed state is
    // kept between calls.
    EXPECT_EQ(run(workouts()->fetchEquipment()).size(), 5);
}

// A backend that closes the connection without answering receives one request per call, however often the
// call is made: each call fails once, with one warning.
TEST_F(RepositoriesWireTest, AConnectionClosedUnansweredReceivesOneRequestPerCall) {
    // The backend closes the connection on this path without sending any answer.
    backend->setFault(
        {{"method", "GET"}, {"path", "/api/v1/workout_templates/list"}, {"close_connection", true}});
    // There are two rounds, and the request count must read 1 after the first and 2 after the
    // second. A client that resent the request after the close would push the count above the
    // round number.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        // A fresh capture each round, so the warning count covers this call alone.
        api::testing::LogCapture log;
        // The call has ended: a request sent again would have gone before it failed.
        EXPECT_EQ(generalMessageOf(workouts()->getPregeneratedWorkouts(QStringLiteral("user-1"))),
                  "GET /api/v1/workout_templates/list failed: Connection closed before the answer");
        // QStringList(attempt, text) holds attempt copies of the path. Both sides are joined into
        // one string so that a mismatch prints readably.
        EXPECT_EQ(received().join(QLatin1Char(' ')).toStdString(),
                  QStringList(attempt, QStringLiteral("/api/v1/workout_templates/list?user_id=user-1"))
                      .join(QLatin1Char(' '))
                      .toStdString());
        EXPECT_EQ(log.warnings().size(), 1) << log.all().toStdString();
    }
}

TEST_F(RepositoriesWireTest, RepositoryReleasedMidRequest) {
    // A 300 ms delay on the score keeps the request running while the repository is released.
    backend->setFault({{"method", "GET"}, {"path", "/api/v1/movement_health/score"}, {"delay_ms", 300}});
    std::weak_ptr<health::IHealthScoreRepository> released;
    QCoro::Task<qint64> pending;
    {
        // Held by a watcher, as the health score screen holds it.
        state::Subscription watcher =
            container.listen(health::healthScoreRepositoryProvider, [](const auto&) {});
        auto repository = health();
        released = repository;
        pending = repository->getUserHealthScore(QStringLiteral("user-1"));
    }
    // The watcher is gone: the holder and its repository go at the end of this turn of the event loop.
    QElapsedTimer waited;
    waited.start();
    // Processes events for at most two seconds until the repository is destroyed. The ASSERT below
    // reports a leak instead of hanging the suite.
    while (!released.expired() && waited.elapsed() < 2000) {
        QCoreApplication::processEvents();
    }
    // The repository and its provider are both gone, yet the pending task still completes with 72.
    // A request therefore outlives the repository that started it.
    ASSERT_TRUE(released.expired());
    ASSERT_FALSE(container.exists(health::healthScoreRepositoryProvider));
    EXPECT_EQ(run(std::move(pending)), 72);
}

} // namespace
} // namespace plyx
