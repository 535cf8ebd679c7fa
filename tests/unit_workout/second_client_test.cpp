/*
 * Tests how the workout and health score repositories build their request addresses and turn
 * answers and transport failures into GeneralError texts and log warnings. Most tests override
 * dioProvider with a DioClient whose get function is FakeBackend's lambda, so each case sets one
 * answer, reads a repository from a fresh ProviderContainer and checks the address sent, the error
 * text and the warnings collected. Other tests put a local HTTP server behind a real DioClient to
 * cover time-outs, broken connections and answers that echo the key. Several checks require that
 * neither an error text nor the log quotes the key, the user info, the query, the host or the
 * body.
 */
#include "features/health_score/data/health_score_repository.h"
#include "features/workout/data/workout_repository.h"
#include "persistence/module_keys_manager.h"
#include "services/second_client.h"

#include "test_helpers.h"
#include "test_support.h"

#include <plyx/testing/event_loop.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace plyx {
namespace {

using api::testing::run;
using json::Json;

// The message of the GeneralError a task ends with, or a note saying how it ended otherwise.
template <class T> std::string generalMessageOf(QCoro::Task<T> task) {
    // Each GeneralError must also carry "Exception: " followed by its message as what(). Any other
    // std::exception is returned as text, so a table row fails with a readable difference instead
    // of aborting the test.
    try {
        (void)run(std::move(task));
    } catch (const GeneralError& error) {
        EXPECT_EQ(std::string(error.what()), "Exception: " + error.message().toStdString());
        return error.message().toStdString();
    } catch (const std::exception& other) {
        return std::string("<not a GeneralError: ") + other.what() + ">";
    }
    return "<no error>";
}

// The rows fix how a base address, a path and query parameters are joined, as checked by the
// static requestAddress.
TEST(SecondClientTest, RequestAddress) {
    struct Row {
        QString base;
        QString path;
        api::QueryParameters query;
        QString expected;
    };
    const QString p = QStringLiteral("/api/v1/exercises/equipment");
    // The query is form-encoded: a space becomes "+", and reserved characters and brackets in keys
    // are percent-encoded, as are the UTF-8 bytes of non-ASCII letters, while "~._-" stay. For
    // example, "u 1" gives "user_id=u+1". An empty base leaves the bare path, and an empty value
    // still writes "key=". A base that holds "?" or "#" keeps it in front of the path, and the
    // query then follows after "&".
    const std::vector<Row> rows = {
        {"http://h", p, {}, "http://h/api/v1/exercises/equipment"},
        {"http://h/", p, {}, "http://h/api/v1/exercises/equipment"},
        {"http://h:8080/base/", p, {}, "http://h:8080/base/api/v1/exercises/equipment"},
        {"http://h//base//", p, {}, "http://h/base//api/v1/exercises/equipment"},
        {"https://u:pw@h:1/b", p, {}, "https://u:pw@h:1/b/api/v1/exercises/equipment"},
        // "///" shrinks one pair at a time, left to right
        {"http://h///", p, {}, "http://h//api/v1/exercises/equipment"},
        // a second ":/" leaves every "//" alone
        {"http://h/x:/", p, {}, "http://h/x://api/v1/exercises/equipment"},
        {"", p, {}, "/api/v1/exercises/equipment"},
        {"http://h", p, {{"user_id", "u 1"}}, "http://h/api/v1/exercises/equipment?user_id=u+1"},
        {"http://h",
         p,
         {{"user_id", "a+b&c=d"}, {"tags", "x"}},
         "http://h/api/v1/exercises/equipment?user_id=a%2Bb%26c%3Dd&tags=x"},
        {"http://h",
         p,
         {{"available_equipment[3]", "3"}, {"user_id", "é~._-"}},
         "http://h/api/v1/exercises/equipment?available_equipment%5B3%5D=3&user_id=%C3%A9~._-"},
        {"http://h?key=1", p, {{"user_id", "u"}}, "http://h?key=1/api/v1/exercises/equipment&user_id=u"},
        {"http://h#top", p, {}, "http://h#top/api/v1/exercises/equipment"},
        {"http://h", p, {{"empty", ""}}, "http://h/api/v1/exercises/equipment?empty="},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.base.toStdString());
        EXPECT_EQ(DioClient::requestAddress(row.base, row.path, row.query), row.expected);
    }
}

// A container whose module keys hold `key` and `baseUrl`.
void configure(state::ProviderContainer& container, const QString& key, const QString& baseUrl) {
    ModuleKeysUpdate update;
    update.keys.apiKey = key;
    update.keys.userId = QStringLiteral("user-1");
    update.keys.apiBaseUrl = baseUrl;
    container.read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
}

TEST(SecondClientTest, ClientTakesTheKeysOfTheMoment) {
    state::ProviderContainer container;
    // Builds a Ref on a new BuildScope tied to the container's life, the way a provider build
    // would. It then asks currentClient for the client of the keys held at this moment.
    const auto clientNow = [&] {
        auto scope = std::make_shared<state::BuildScope>();
        scope->container = container.life();
        state::Ref ref(scope);
        return second_client::currentClient(ref);
    };
    configure(container, QStringLiteral("k1"), QStringLiteral("http://one"));
    const DioClient first = clientNow();
    EXPECT_EQ(first.baseUrl(), QStringLiteral("http://one"));
    // The only header is authorization, with the key after "Apikey ".
    EXPECT_EQ(first.headers(), api::Headers({{"authorization", "Apikey k1"}}));
    // Changed in the same turn of the event loop: the next client sees it.
    configure(container, QString(), QStringLiteral("http://two"));
    const DioClient second = clientNow();
    EXPECT_EQ(second.baseUrl(), QStringLiteral("http://two"));
    EXPECT_EQ(second.headers(), api::Headers({{"authorization", "Apikey "}}));
    // The client taken earlier keeps its own base address after the keys change; each client holds
    // the keys of its own creation.
    EXPECT_EQ(first.baseUrl(), QStringLiteral("http://one"));
}

TEST(SecondClientTest, KeyWithLineBreakNeverReachesAHeader) {
    state::ProviderContainer container;
    // The key holds a carriage return and line feed followed by text shaped like another header.
    // The base address is never reached, because the call fails first.
    configure(container, QStringLiteral("secret\r\nx-evil: 1"), QStringLiteral("http://127.0.0.1:9"));
    const auto repository = container.read(workout::workoutRepositoryProvider);
    const std::string message = generalMessageOf(repository->fetchEquipment());
    EXPECT_EQ(message, "The API key contains a line break");
    // The error text names the reason and never repeats the key.
    EXPECT_EQ(message.find("secret"), std::string::npos);
}

// Repositories over a fake transport that answers with `answer` and records the requests.
struct FakeBackend {
    // The answer each recorded request receives, unless transportError is set.
    api::Response answer;
    // When set, every request is still recorded, then fails with an HttpClientError carrying this
    // text.
    std::optional<std::string> transportError;
    // The address and headers of each request, in call order, for checks on what was sent.
    std::vector<std::pair<QUrl, api::Headers>> requests;
    // The key placed in the authorization header of the client built by overrides.
    QByteArray key = "k";

    // Returns a dioProvider override with a client whose get function records and answers as this
    // backend says. The lambda captures this, so every test declares the FakeBackend before the
    // container that uses it.
    std::vector<state::Override> overrides() {
        DioClient client(QStringLiteral("http://h"), {{"authorization", "Apikey " + key}});
        client.setGetFunction([this](QUrl url, api::Headers headers) -> QCoro::Task<api::Response> {
            requests.emplace_back(url, headers);
            if (transportError) {
                throw api::HttpClientError(*transportError);
            }
            // QCoro moves from an lvalue given to co_return; hand it a copy.
            api::Response copy = answer;
            co_return copy;
        });
        return {dioProvider.overrideWithValue(client)};
    }
};

TEST(SecondClientTest, EnvelopeAndErrors) {
    struct Row {
        int status;
        QByteArray body;
        std::string message;
    };
    // Every row expects the same single request: the template id in the path and the user id as
    // the only query parameter.
    const std::string path = "/api/v1/workout_templates/12/generate_workout";
    const std::string url = "http://h" + path + "?user_id=u";
    const std::vector<Row> rows = {
        {200, R"({"success": false, "error_message": "No template"})", "Exception: No template"},
        {200, R"({"success": false})", "Exception: Error getWorkout"},
        {200, R"({"success": false, "error_message": null})", "Exception: Error getWorkout"},
        {200, R"({"success": false, "error_message": ""})", "Exception: "},
        {200, R"({"success": false, "error_message": 42})", "Exception: 42"},
        {200, R"({"success": false, "error_message": {"user_id": ["is required", 1.5]}})",
         "Exception: {user_id: [is required, 1.5]}"},
        // The text names the path alone: no host, no query, no body.
        {404, R"({"success": false, "error_message": "No template"})",
         "GET " + path + " answered with HTTP status 404"},
        {302, "", "GET " + path + " answered with HTTP status 302"},
        {500, "", "GET " + path + " answered with HTTP status 500"},
        {199, R"({"success": true, "result": {}})", "GET " + path + " answered with HTTP status 199"},
        {200, "not json", "malformed JSON at byte 2"},
        {200, "", "malformed JSON at byte 1"},
        {200, "\xff", "The response body is not valid UTF-8"},
        {200, "[]", "answer: expected an object, got an array"},
        {200, "null", "answer: expected an object, got null"},
        {200, R"({"result": {}})", "answer.success: required value is missing"},
        {200, R"({"success": null})", "answer.success: required value is missing"},
        {200, R"({"success": "true"})", "answer.success: expected a boolean, got a string"},
        {200, R"({"success": true})", "result: expected an object, got null"},
        {200, R"({"success": true, "result": []})", "result: expected an object, got an array"},
        {299, R"({"success": true, "result": {"id": 1}})",
         "result.workout_template_body: required value is missing"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status);
        SCOPED_TRACE(row.body.toStdString());
        // A fresh backend and container for each row, so the request count below covers this row
        // alone.
        FakeBackend backend;
        backend.answer = api::testing::response(row.status, row.body, "application/json");
        state::ProviderContainer container(nullptr, backend.overrides());
        const auto repository = container.read(workout::workoutRepositoryProvider);
        EXPECT_EQ(generalMessageOf(repository->getWorkout(QStringLiteral("u"), 12)), row.message);
        // Exactly one request per row: no answer in the table is retried.
        ASSERT_EQ(backend.requests.size(), 1u);
        EXPECT_EQ(backend.requests[0].first.toString().toStdString(), url);
    }
}

TEST(SecondClientTest, EveryOperationHasItsDefaultTextAndPath) {
    FakeBackend backend;
    // success false with no error_message, so each operation shows its fallback text, "Error"
    // followed by the operation's name.
    backend.answer = api::testing::response(200, R"({"success": false})");
    state::ProviderContainer container(nullptr, backend.overrides());
    const auto workouts = container.read(workout::workoutRepositoryProvider);
    const auto health = container.read(health::healthScoreRepositoryProvider);
    const QString u = QStringLiteral("u");
    EXPECT_EQ(generalMessageOf(workouts->fetchEquipment()), "Exception: Error fetchEquipment");
    EXPECT_EQ(generalMessageOf(workouts->fetchTemplateAttributes()),
              "Exception: Error fetchTemplateAttributes");
    EXPECT_EQ(generalMessageOf(workouts->getWorkoutFromAttributes({{"duration", "20"}, {"user_id", "u"}})),
              "Exception: Error getWorkoutFromAttributes");
    EXPECT_EQ(generalMessageOf(workouts->getWorkout(u, 7)), "Exception: Error getWorkout");
    EXPECT_EQ(generalMessageOf(workouts->getPregeneratedWorkouts(u)),
              "Exception: Error getPregeneratedWorkouts");
    EXPECT_EQ(generalMessageOf(workouts->getPregeneratedWorkouts(u, QStringLiteral("recommended"))),
              "Exception: Error getPregeneratedWorkouts");
    EXPECT_EQ(generalMessageOf(health->getUserBodyFlags(u)), "Exception: Error getUserBodyFlags");
    EXPECT_EQ(generalMessageOf(health->getUserHealthScore(u)), "Exception: Error getUserHealthScore");

    QStringList sent;
    for (const auto& [url, headers] : backend.requests) {
        sent.append(url.toString());
        // Every request carries exactly one header, the authorization built from the key "k".
        EXPECT_EQ(headers, api::Headers({{"authorization", "Apikey k"}}));
    }
    // The attribute parameters keep their given order, and the list sends tags only when they are
    // given, after user_id.
    EXPECT_EQ(sent,
              QStringList({
                  "http://h/api/v1/exercises/equipment",
                  "http://h/api/v1/workout_templates/attributes",
                  "http://h/api/v1/workout_templates/generate_workout_from_attributes?duration=20&user_id=u",
                  "http://h/api/v1/workout_templates/7/generate_workout?user_id=u",
                  "http://h/api/v1/workout_templates/list?user_id=u",
                  "http://h/api/v1/workout_templates/list?user_id=u&tags=recommended",
                  "http://h/api/v1/body_segments/user_body_flags?user_id=u",
                  "http://h/api/v1/movement_health/score?user_id=u",
              }));
}

TEST(SecondClientTest, TransportFailureKeepsItsText) {
    FakeBackend backend;
    // The transport's text is returned as it stands, host included, because the repository passes
    // it through unchanged.
    backend.transportError = "GET http://h/api/v1/exercises/equipment failed: Connection refused";
    state::ProviderContainer container(nullptr, backend.overrides());
    EXPECT_EQ(generalMessageOf(container.read(workout::workoutRepositoryProvider)->fetchEquipment()),
              *backend.transportError);
}

// A status outside 200 to 299 is a failed request: one warning under "plyx.components" with the method, the
// path, the status and the time taken. So is an answer in range that cannot be read, with the reader's
// reason; one that says "success" false is the backend's own answer and leaves none. Neither the error text
// nor the log quotes the body.
TEST(SecondClientTest, RefusedStatusIsLoggedOnceAndNoBodyIsQuoted) {
    // Holds strings shaped like a key, a user and a password. The loop at the end checks that none
    // of them appears in the message or the log.
    const QByteArray secret = R"({"success": false, "error": "invalid Apikey k-77 for user admin:PW-7731"})";
    struct Row {
        int status;
        QByteArray body;
        std::string message;
        QString warning; // "<n>" stands for the milliseconds; empty for none
    };
    const std::vector<Row> rows = {
        {401, secret, "GET /api/v1/exercises/equipment answered with HTTP status 401",
         "GET /api/v1/exercises/equipment failed after <n> ms: status 401"},
        {500, QByteArray(200 * 1024, 'x') + secret,
         "GET /api/v1/exercises/equipment answered with HTTP status 500",
         "GET /api/v1/exercises/equipment failed after <n> ms: status 500"},
        {200, QByteArray(200 * 1024, 'x') + secret, "malformed JSON at byte 1",
         "GET /api/v1/exercises/equipment failed after <n> ms: unreadable answer: malformed JSON at byte 1"},
        {200, secret, "Exception: Error fetchEquipment", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status);
        FakeBackend backend;
        backend.answer = api::testing::response(row.status, row.body, "application/json");
        state::ProviderContainer container(nullptr, backend.overrides());
        api::testing::LogCapture log;
        const std::string message =
            generalMessageOf(container.read(workout::workoutRepositoryProvider)->fetchEquipment());
        EXPECT_EQ(message, row.message);
        QStringList warnings = log.warnings();
        // The elapsed milliseconds vary from run to run, so they are replaced with "<n>" before
        // comparing.
        warnings.replaceInStrings(QRegularExpression(QStringLiteral("after \\d+ ms")),
                                  QStringLiteral("after <n> ms"));
        EXPECT_EQ(warnings, row.warning.isEmpty() ? QStringList() : QStringList{row.warning})
            << log.all().toStdString();
        // Every warning counted must come from the "plyx.components" category.
        EXPECT_EQ(log.warnings(QStringLiteral("plyx.components")).size(), warnings.size());
        for (const char* part : {"k-77", "admin", "PW-7731", "xxxx"}) {
            EXPECT_EQ(message.find(part), std::string::npos) << part;
            EXPECT_FALSE(log.all().contains(QLatin1String(part))) << part;
        }
    }
}

// A 200 answer that cannot be read fails its operation and leaves exactly one warning under
// "plyx.components": the method, the path, the time taken and the reader's reason, never the body (each body
// holds a password that must stay out).
TEST(SecondClientTest, AnUnreadableAnswerLeavesOneWarningWithoutItsBody) {
    struct Row {
        const char* name;
        QByteArray body;
        std::optional<QByteArray> contentType;
        const char* message; // also the warning's reason
    };
    // Each body hides the same planted string and fails in a different way. The cases are nesting
    // past 64 levels, a NaN literal, a number beyond range, a wrong type reported with its path, a
    // success that is not a boolean, and a charset in the content type that the reader does not
    // support.
    const Row rows[] = {
        {"a deep document",
         R"({"x": "PW-31337", "success": true, "result": )" + QByteArray(100, '[') + QByteArray(100, ']') +
             "}",
         std::nullopt, "malformed JSON: nested deeper than 64 levels"},
        {"NaN", R"({"success": true, "result": [{"id": 1, "label": "PW-31337", "x": NaN}]})", std::nullopt,
         "malformed JSON at byte 66"},
        {"a number out of range", R"({"success": true, "result": [{"id": 1e999, "label": "PW-31337"}]})",
         std::nullopt, "malformed JSON: number out of range"},
        {"a wrong type", R"({"success": true, "result": [{"id": 1, "label": ["PW-31337"]}]})", std::nullopt,
         "result[0].label: expected a string, got an array"},
        {"success not a boolean", R"({"success": "PW-31337"})", std::nullopt,
         "answer.success: expected a boolean, got a string"},
        {"an unknown charset", R"({"success": true, "result": [{"id": 1, "label": "PW-31337"}]})",
         "application/json; charset=PW-31337", "Unsupported charset in the response's content type"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeBackend backend;
        backend.answer = api::testing::response(200, row.body, row.contentType);
        state::ProviderContainer container(nullptr, backend.overrides());
        api::testing::LogCapture log;
        EXPECT_EQ(generalMessageOf(container.read(workout::workoutRepositoryProvider)->fetchEquipment()),
                  row.message);
        const QStringList warnings = log.warnings();
        ASSERT_EQ(warnings.size(), 1) << log.all().toStdString();
        // The warning must match the whole line, with the row's message escaped, because the
        // message is the warning's reason word for word.
        const QRegularExpression line(
            QStringLiteral("^GET /api/v1/exercises/equipment failed after \\d+ ms: unreadable answer: %1$")
                .arg(QRegularExpression::escape(QString::fromUtf8(row.message))));
        EXPECT_TRUE(line.match(warnings.first()).hasMatch()) << warnings.first().toStdString();
        EXPECT_EQ(log.warnings(QStringLiteral("plyx.components")), warnings);
        // Checked without regard to letter case, so a changed spelling of the planted string is
        // also caught.
        EXPECT_FALSE(log.all().contains(QStringLiteral("PW-31337"), Qt::CaseInsensitive))
            << log.all().toStdString();
    }
}

// The backend's own message is the error's message, except for the key, which a backend may echo, in any
// letter case.
TEST(SecondClientTest, AKeyEchoedInTheBackendsMessageIsMasked) {
    FakeBackend backend;
    // The client sends this key, and the backend's message echoes it twice, once in capitals.
    backend.key = "k-echo-5521";
    backend.answer = api::testing::response(
        200,
        R"({"success": false, "error_message": {"detail": "invalid Apikey k-echo-5521", "key": "K-ECHO-5521"}})");
    state::ProviderContainer container(nullptr, backend.overrides());
    // Each echo of the key, whatever its case, is replaced by "…". The rest of the backend's
    // message stays, and the object is printed without quotes.
    EXPECT_EQ(generalMessageOf(container.read(workout::workoutRepositoryProvider)->fetchEquipment()),
              "Exception: {detail: invalid Apikey …, key: …}");
}

// A backend may echo what it was sent, the key included, anywhere in its answer. Whatever the answer holds
// and wherever the reading fails, neither the operation's error nor the log quotes the answer: the one text
// of an answer that an error carries is the backend's "error_message", in which the key it echoes is masked.
TEST(SecondClientTest, NoErrorTextOrLogLineQuotesTheAnswer) {
    const QByteArray echoed = "Echoed-Key-5521";
    // Each hostile answer is a raw HTTP reply that carries the echoed key somewhere, and each one
    // runs against a fresh server, client and container.
    for (const api::testing::HostileAnswer& answer : api::testing::hostileAnswers(echoed)) {
        api::testing::LocalHttpServer server(answer.raw);
        DioClient client(server.url().toString(), {{"authorization", "Apikey " + echoed}});
        // A real client pointed at the local server, so the answer passes through the actual
        // transport and reader.
        state::ProviderContainer container(nullptr, std::vector{dioProvider.overrideWithValue(client)});
        const auto workouts = container.read(workout::workoutRepositoryProvider);
        const auto health = container.read(health::healthScoreRepositoryProvider);
        const std::vector<std::pair<const char*, std::function<std::string()>>> operations = {
            {"fetchEquipment", [&] { return generalMessageOf(workouts->fetchEquipment()); }},
            {"getWorkout", [&] { return generalMessageOf(workouts->getWorkout(QStringLiteral("u"), 7)); }},
            {"getUserHealthScore",
             [&] { return generalMessageOf(health->getUserHealthScore(QStringLiteral("u"))); }},
        };
        for (const auto& [name, call] : operations) {
            SCOPED_TRACE(std::string(answer.name) + ", " + name);
            api::testing::LogCapture log;
            const QString message = QString::fromStdString(call());
            // The key must not appear in any letter case, in the message or in any log line.
            EXPECT_FALSE(message.contains(QLatin1String(echoed), Qt::CaseInsensitive))
                << message.toStdString();
            EXPECT_FALSE(log.all().contains(QLatin1String(echoed), Qt::CaseInsensitive))
                << log.all().toStdString();
        }
        // The server counts one request per operation, so no failing answer is retried.
        EXPECT_EQ(server.requests().size(), qsizetype(operations.size()));
    }
}

// A request of the second client that runs into its time-out, or whose connection breaks, ends as the
// operation's GeneralError carrying the transport's text, with one warning under "plyx.api", while a request
// sent beside it gets its answer; the caller's coroutines end and free the request right where it ends.
TEST(SecondClientTest, TimedOutOrBrokenRequestFailsAloneAndIsLoggedOnce) {
    using namespace std::chrono_literals;
    // Answers a moment after the failing request's time-out.
    api::testing::LocalHttpServer healthy(api::testing::rawResponse(200, R"({"success": true, "result": []})",
                                                                    {"Content-Type: application/json"}),
                                          350ms);
    // This server accepts the connection and never sends a byte, so only the transfer time-out
    // ends the request.
    api::testing::LocalHttpServer silent(QByteArray{});
    // The header promises 4000 bytes, but the connection closes after the opening of the body.
    api::testing::LocalHttpServer halfBody(
        "HTTP/1.1 200 OK\r\nContent-Length: 4000\r\nConnection: close\r\n\r\n"
        R"({"success": true, "result": [)");
    api::testing::BreakingServer breaking;
    struct Server {
        const char* name;
        QUrl url;
        QString reason; // the end of the text; empty where the network layer words it
    };
    const Server servers[] = {
        {"no answer", silent.url(), QStringLiteral("transfer time-out (300 ms)")},
        {"closed on accept", breaking.url(), {}},
        {"closed mid-body", halfBody.url(), {}},
    };
    for (const Server& server : servers) {
        SCOPED_TRACE(server.name);
        QUrl base = server.url;
        // Plants user info in the address, a key and a user id in the query. The loop at the end
        // checks that these, and the host, appear in neither the message nor the log.
        base.setUserInfo(QStringLiteral("someone:hunter2"));
        DioClient client(base.toString(), {{"authorization", "Apikey k-77"}});
        client.setTransferTimeout(300ms);
        // Held by a shared_ptr so it can be released while its request is still running.
        auto container = std::make_shared<state::ProviderContainer>(
            nullptr, std::vector{dioProvider.overrideWithValue(client)});
        auto repository = container->read(workout::workoutRepositoryProvider);

        api::testing::LogCapture log;
        struct Outcome {
            bool done = false;
            std::string message;
        };
        // Awaits the request and stores either the list size or the GeneralError text. The outcome
        // is shared so that it outlives this scope until the coroutine finishes.
        const auto watch = [](QCoro::Task<QList<workout::WorkoutTemplate>> request,
                              std::shared_ptr<Outcome> out) -> QCoro::Task<> {
            try {
                const QList<workout::WorkoutTemplate> workouts = co_await request;
                out->message = "<no error> " + std::to_string(workouts.size());
            } catch (const GeneralError& error) {
                out->message = error.message().toStdString();
            }
            out->done = true;
        };
        DioClient besideClient(healthy.url().toString(), {{"authorization", "Apikey k-77"}});
        state::ProviderContainer besideContainer(nullptr,
                                                 std::vector{dioProvider.overrideWithValue(besideClient)});
        auto besideOutcome = std::make_shared<Outcome>();
        watch(besideContainer.read(workout::workoutRepositoryProvider)
                  ->getPregeneratedWorkouts(QStringLiteral("u")),
              besideOutcome);
        auto outcome = std::make_shared<Outcome>();
        watch(repository->getPregeneratedWorkouts(QStringLiteral("q-secret")), outcome);
        // Both the repository and its container are released right after the request starts. The
        // request must still end, and end with its own error.
        repository.reset();
        container.reset(); // the module closes while the request runs
        // Waits up to 10 s for each outcome, so a request that never ends fails the test instead
        // of hanging it.
        ASSERT_TRUE(plyx::testing::waitUntil([&] { return outcome->done; }, 10000));
        ASSERT_TRUE(plyx::testing::waitUntil([&] { return besideOutcome->done; }, 10000));
        // The request beside the failing one reads the healthy answer, an empty list.
        EXPECT_EQ(besideOutcome->message, "<no error> 0");
        // Lets the event loop delete the network objects before the log is inspected.
        plyx::testing::settle(); // the network objects go now

        const QString message = QString::fromStdString(outcome->message);
        EXPECT_TRUE(message.startsWith(QStringLiteral("GET /api/v1/workout_templates/list failed: ")))
            << outcome->message;
        EXPECT_TRUE(message.endsWith(server.reason)) << outcome->message;
        const QStringList warnings = log.warnings();
        ASSERT_EQ(warnings.size(), 1) << log.all().toStdString();
        // Transport failures log under "plyx.api", while failures to read an answer log under
        // "plyx.components".
        EXPECT_EQ(log.warnings(QStringLiteral("plyx.api")), warnings);
        EXPECT_TRUE(warnings.first().contains(
            QRegularExpression(QStringLiteral("^GET /api/v1/workout_templates/list failed after \\d+ ms: "))))
            << warnings.first().toStdString();
        EXPECT_TRUE(warnings.first().endsWith(server.reason)) << warnings.first().toStdString();
        for (const char* part : {"k-77", "hunter2", "someone", "q-secret", "127.0.0.1"}) {
            EXPECT_FALSE(message.contains(QLatin1String(part))) << part;
            EXPECT_FALSE(log.all().contains(QLatin1String(part))) << part;
        }
    }
}

TEST(SecondClientTest, ListsAndHealthScore) {
    struct Row {
        QByteArray body;
        std::string message; // empty: reads
        qint64 score = 0;
    };
    // A missing or null score reads as 0. A fractional number, a string, or a result that is not
    // an object fails with the path and the type found.
    const std::vector<Row> scores = {
        {R"({"success": true, "result": {}})", "", 0},
        {R"({"success": true, "result": {"movement_health_score": null}})", "", 0},
        {R"({"success": true, "result": {"movement_health_score": 72}})", "", 72},
        {R"({"success": true, "result": {"movement_health_score": 72.5}})",
         "result.movement_health_score: expected an integer, got a floating-point number"},
        {R"({"success": true, "result": {"movement_health_score": "72"}})",
         "result.movement_health_score: expected an integer, got a string"},
        {R"({"success": true, "result": [72]})", "result: expected an object, got an array"},
    };
    for (const Row& row : scores) {
        SCOPED_TRACE(row.body.toStdString());
        FakeBackend backend;
        backend.answer = api::testing::response(200, row.body);
        state::ProviderContainer container(nullptr, backend.overrides());
        const auto health = container.read(health::healthScoreRepositoryProvider);
        // An empty message means the row must read, and the score is then compared.
        if (row.message.empty()) {
            EXPECT_EQ(run(health->getUserHealthScore(QStringLiteral("u"))), row.score);
        } else {
            EXPECT_EQ(generalMessageOf(health->getUserHealthScore(QStringLiteral("u"))), row.message);
        }
    }

    // An empty array reads as no flags. Otherwise the error names the failing element by index,
    // such as "result[1]", and a missing field by its path.
    const std::vector<Row> flags = {
        {R"({"success": true, "result": []})", ""},
        {R"({"success": true, "result": {}})", "result: expected an array, got an object"},
        {R"({"success": true, "result": [{"body_segment_id": 1, "status": "RED", "label": "Neck"}, 3]})",
         "result[1]: expected an object, got an integer"},
        {R"({"success": true, "result": [{"body_segment_id": 1, "status": "RED", "label": "Neck"},
                                         {"body_segment_id": 2, "status": "RED"}]})",
         "result[1].label: required value is missing"},
    };
    for (const Row& row : flags) {
        SCOPED_TRACE(row.body.toStdString());
        FakeBackend backend;
        backend.answer = api::testing::response(200, row.body);
        state::ProviderContainer container(nullptr, backend.overrides());
        const auto health = container.read(health::healthScoreRepositoryProvider);
        if (row.message.empty()) {
            EXPECT_TRUE(run(health->getUserBodyFlags(QStringLiteral("u"))).isEmpty());
        } else {
            EXPECT_EQ(generalMessageOf(health->getUserBodyFlags(QStringLiteral("u"))), row.message);
        }
    }
}

} // namespace
} // namespace plyx
