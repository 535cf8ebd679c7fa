// The host's configuration message, through the real channel: both intake paths, the merge rule and
// every error reply.
#include "module_harness.h"

#include <persistence/api_client_provider.h>
#include <persistence/module_keys_manager.h>
#include <persistence/selected_workout_id_provider.h>
#include <persistence/usage_data_manager.h>
#include <plyx/testing/fixture_backend.h>
#include <services/method_channel_service.h>
#include <theme/color_theme.h>
#include <theme/text_theme.h>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <exception>
#include <optional>

using namespace plyx;
using namespace plyx::testing;

namespace {

ModuleKeys keysOf(ModuleHarness& host) {
    return host.container().read(moduleKeysManagerProvider);
}

QString fetchMessage(const QString& baseUrl, const QString& key = QStringLiteral("test-key")) {
    return QStringLiteral(R"({"fetchConfiguration":true,"apiKey":"%1","userId":"user-7","apiBaseUrl":"%2",)"
                          R"("startingPage":"minis","isAppBarTransparent":false})")
        .arg(key, baseUrl);
}

} // namespace

TEST(ConfigurationIntake, MessagePathStoresKeysAndResetsTheTheme) {
    ModuleHarness host;
    ASSERT_TRUE(
        host.sendConfiguration(
                R"({"apiKey":"k1","userId":"u1","apiBaseUrl":"http://h:1/x","startingPage":"assessments",
        "theme":{"colors":{"plyxNavy":"#000080"},"text_styles":{}},"isAppBarTransparent":true})")
            .ok);
    ModuleKeys k = keysOf(host);
    EXPECT_EQ(k.apiKey, "k1");
    EXPECT_EQ(k.userId, "u1");
    EXPECT_EQ(k.apiBaseUrl, "http://h:1/x");
    EXPECT_EQ(k.startingPage, "assessments");
    EXPECT_TRUE(k.isAppBarTransparent);
    ASSERT_TRUE(k.colors);
    EXPECT_EQ(k.colors->at("plyxNavy"), "#000080");
    const auto colorsBefore = k.colors;

    // A theme with only "colors" replaces them and keeps the text styles.
    ASSERT_TRUE(host.sendConfiguration(R"({"theme":{"colors":{}}})").ok);
    k = keysOf(host);
    EXPECT_NE(k.colors, colorsBefore);
    EXPECT_TRUE(k.colors->empty());
    ASSERT_TRUE(k.textStyles);

    // No theme at all: both back to empty objects (their defaults).
    ASSERT_TRUE(host.sendConfiguration(R"({"apiKey":"k1"})").ok);
    k = keysOf(host);
    ASSERT_TRUE(k.colors && k.textStyles);
    EXPECT_TRUE(k.colors->empty());
    EXPECT_TRUE(k.textStyles->empty());
    EXPECT_TRUE(k.isAppBarTransparent); // absent keeps
}

TEST(ConfigurationIntake, MergeRule) {
    ModuleHarness host;
    const ModuleKeys defaults = keysOf(host);
    EXPECT_EQ(defaults.fontFamily, "Montserrat");
    EXPECT_EQ(defaults.primaryColor, "#3E66B9");
    EXPECT_EQ(defaults.startingPage, "splash-page");
    EXPECT_EQ(*defaults.dashboardItems,
              (QStringList{"assessments", "prescriptions", "session-builder", "minis", "health-score"}));
    EXPECT_FALSE(defaults.assessmentId || defaults.reliefId || defaults.colors || defaults.workoutCategories);

    ASSERT_TRUE(host.sendConfiguration(
                        R"({"apiKey":"key","userId":"u","assessmentId":5,"reliefId":3,"fontFamily":"Roboto",
        "workoutId":9,"dashboard_items":["minis"],"workout_categories":[{"name":"Core"}]})")
                    .ok);
    ModuleKeys k = keysOf(host);
    EXPECT_EQ(k.assessmentId, 5);
    EXPECT_EQ(*k.dashboardItems, QStringList{"minis"});
    EXPECT_EQ(k.workoutCategories->size(), 1u);
    EXPECT_EQ(host.container().read(selectedWorkoutIdProvider), 9);

    ASSERT_TRUE(host.sendConfiguration(R"({"dashboard_items":[]})").ok);
    k = keysOf(host);
    EXPECT_EQ(k.apiKey, "");           // always replaced
    EXPECT_EQ(k.userId, "");           // always replaced
    EXPECT_EQ(k.assessmentId, 5);      // kept
    EXPECT_EQ(k.reliefId, 3);          // kept
    EXPECT_EQ(k.fontFamily, "Roboto"); // kept
    EXPECT_TRUE(k.dashboardItems->isEmpty());
    EXPECT_TRUE(k.workoutCategories->empty());                      // always replaced
    EXPECT_EQ(host.container().read(selectedWorkoutIdProvider), 9); // no workoutId leaves it

    ASSERT_TRUE(host.sendConfiguration(R"({})").ok);
    EXPECT_EQ(keysOf(host).dashboardItems->size(), 5); // the defaults again
}

TEST(ConfigurationIntake, EveryMessageMakesANewBackendClient) {
    ModuleHarness host;
    const QString message =
        QStringLiteral(R"({"apiKey":"k","apiBaseUrl":"http://127.0.0.1:9/base?x=1","primaryColor":"%1"})");
    ASSERT_TRUE(host.sendConfiguration(message.arg("#112233")).ok);
    const auto first = host.container().read(apiClientProvider);
    EXPECT_EQ(first->baseUrl().toString(), "http://127.0.0.1:9/base?x=1");
    // Only the primary colour changes, yet the client (and all that is built on it) is made anew.
    ASSERT_TRUE(host.sendConfiguration(message.arg("#445566")).ok);
    const auto second = host.container().read(apiClientProvider);
    EXPECT_NE(first, second);
    // An unchanged message too.
    ASSERT_TRUE(host.sendConfiguration(message.arg("#445566")).ok);
    EXPECT_NE(second, host.container().read(apiClientProvider));
}

TEST(ConfigurationIntake, OtherMethodsChangeNothing) {
    ModuleHarness host;
    host.container().read(usageDataManagerProvider.notifier()).incrementAssessmentsStarted();
    EXPECT_TRUE(host.call("somethingElse", R"({"startingPage":"minis"})").ok);
    EXPECT_EQ(host.container().read(usageDataManagerProvider).assessmentsStarted, 1);
    EXPECT_EQ(keysOf(host).startingPage, "splash-page");
}

struct BadMessage {
    const char* name;
    QVariant argument;
};

class ErrorReplies : public ::testing::TestWithParam<BadMessage> {};

TEST_P(ErrorReplies, AnswerWithErrorResetCountersAndKeepKeys) {
    ModuleHarness host;
    ASSERT_TRUE(
        host.sendConfiguration(R"({"apiKey":"good","userId":"u","startingPage":"minis","assessmentId":1})")
            .ok);
    host.container().read(usageDataManagerProvider.notifier()).incrementAssessmentsStarted();
    const ModuleKeys before = keysOf(host);

    const HostReply reply = host.call("getResult", GetParam().argument);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.code, "error");
    EXPECT_FALSE(reply.message.isEmpty());
    EXPECT_FALSE(reply.message.contains("secret-key")) << reply.message.toStdString();
    EXPECT_FALSE(reply.message.contains("hunter2")) << reply.message.toStdString();
    EXPECT_EQ(host.container().read(usageDataManagerProvider), UsageData{});
    const ModuleKeys after = keysOf(host);
    EXPECT_EQ(after.apiKey, before.apiKey);
    EXPECT_EQ(after.startingPage, before.startingPage);
    EXPECT_EQ(after.assessmentId, before.assessmentId);
    EXPECT_EQ(after.dashboardItems, before.dashboardItems);
}

INSTANTIATE_TEST_SUITE_P(
    ConfigurationIntake, ErrorReplies,
    ::testing::Values(
        BadMessage{"NotJson", QStringLiteral("{not json")},
        BadMessage{"NotAnObject", QStringLiteral("[1,2]")}, BadMessage{"NotAText", QVariant(42)},
        BadMessage{"IdAsText", QStringLiteral(R"({"apiKey":"secret-key","assessmentId":"12"})")},
        BadMessage{"IdAsFloat", QStringLiteral(R"({"apiKey":"secret-key","reliefId":12.0})")},
        BadMessage{"FetchNotBoolean",
                   QStringLiteral(R"({"apiKey":"secret-key","fetchConfiguration":"yes"})")},
        BadMessage{"DashboardItemNotText",
                   QStringLiteral(R"({"apiKey":"secret-key","dashboard_items":["minis",3]})")},
        BadMessage{"FetchWithoutKey",
                   QStringLiteral(R"({"fetchConfiguration":true,"apiBaseUrl":"http://127.0.0.1:1"})")},
        BadMessage{"FetchWithoutBaseUrl",
                   QStringLiteral(R"({"fetchConfiguration":true,"apiKey":"secret-key"})")},
        BadMessage{"FetchKeyNotText",
                   QStringLiteral(R"({"fetchConfiguration":true,"apiKey":5,"apiBaseUrl":"http://x"})")},
        BadMessage{"FetchBadBaseUrl",
                   QStringLiteral(
                       R"({"fetchConfiguration":true,"apiKey":"secret-key","apiBaseUrl":"http://[::1"})")},
        BadMessage{"FetchBadBaseUrlWithPassword",
                   QStringLiteral(R"({"fetchConfiguration":true,"apiKey":"secret-key",)"
                                  R"("apiBaseUrl":"http://user:hunter2@[::1/x"})")},
        BadMessage{"KeyWithLineBreak",
                   QStringLiteral(R"({"apiKey":"secret-key\nX-Injected: 1","startingPage":"minis"})")},
        BadMessage{"KeyWithCarriageReturn", QStringLiteral(R"({"apiKey":"secret-key\r","userId":"u"})")},
        BadMessage{"FetchKeyWithLineBreak",
                   QStringLiteral(R"({"fetchConfiguration":true,"apiKey":"secret-key\n",)"
                                  R"("apiBaseUrl":"http://127.0.0.1:1"})")}),
    [](const auto& info) { return std::string(info.param.name); });

class EndpointPath : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(backend.start("test-key")); }
    FixtureBackend backend;
};

struct KeptClientCase {
    const char* name;
    // The two messages; "%1" stands for the first backend's address, "%2" for the second's.
    const char* first;
    const char* next;
    // Which backend receives the kept client's request, with the key in force: 0 none (the call fails
    // unsent), 1 or 2.
    int receivedBy;
};

class KeptClient : public EndpointPath, public ::testing::WithParamInterface<KeptClientCase> {};

// The first client of one message, kept while the host sends the next and then asked for a request. For the
// same user it sends with the key and to the address in force when it sends, not with those it was made
// with; once another user's configuration is in force it sends nothing, and its call fails.
TEST_P(KeptClient, SendsUnderTheKeysInForceAndNothingForAnotherUser) {
    const KeptClientCase& c = GetParam();
    FixtureBackend second;
    ASSERT_TRUE(second.start("test-key"));
    ModuleHarness host;
    const auto message = [&](const char* text) {
        return QString::fromUtf8(text)
            .replace(QStringLiteral("%1"), backend.baseUrl())
            .replace(QStringLiteral("%2"), second.baseUrl());
    };
    ASSERT_TRUE(host.sendConfiguration(message(c.first)).ok);
    const std::shared_ptr<api::PlyxApi> kept = host.container().read(apiClientProvider);
    ASSERT_TRUE(host.sendConfiguration(message(c.next)).ok);
    ASSERT_NE(host.container().read(apiClientProvider), kept);
    backend.reset();
    second.reset();

    std::optional<api::Response> answer;
    std::exception_ptr failure;
    try {
        answer = run(kept->get(QStringLiteral("/api/v1/assessments")));
    } catch (...) {
        failure = std::current_exception();
    }
    FixtureBackend* const backends[] = {&backend, &second};
    for (int i = 0; i < 2; ++i) {
        const nlohmann::ordered_json received = backends[i]->requests();
        SCOPED_TRACE(i + 1);
        if (c.receivedBy != i + 1) {
            EXPECT_TRUE(received.empty()) << received.dump();
            continue;
        }
        ASSERT_EQ(received.size(), 1u) << received.dump();
        EXPECT_EQ(received[0]["path"], "/api/v1/assessments");
        EXPECT_EQ(received[0]["authorization_ok"], true) << "not the key in force";
    }
    if (c.receivedBy == 0) {
        EXPECT_FALSE(answer);
        ASSERT_TRUE(failure);
        EXPECT_THROW(std::rethrow_exception(failure), api::HttpClientError);
    } else {
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ConfigurationIntake, KeptClient,
    ::testing::Values(
        KeptClientCase{"TheSameMessage", R"({"apiKey":"test-key","userId":"a","apiBaseUrl":"%1"})",
                       R"({"apiKey":"test-key","userId":"a","apiBaseUrl":"%1"})", 1},
        KeptClientCase{"AnotherKey", R"({"apiKey":"retired-key","userId":"a","apiBaseUrl":"%1"})",
                       R"({"apiKey":"test-key","userId":"a","apiBaseUrl":"%1"})", 1},
        KeptClientCase{"AnotherAddress", R"({"apiKey":"test-key","userId":"a","apiBaseUrl":"%1"})",
                       R"({"apiKey":"test-key","userId":"a","apiBaseUrl":"%2"})", 2},
        KeptClientCase{"AnotherUser", R"({"apiKey":"test-key","userId":"a","apiBaseUrl":"%1"})",
                       R"({"apiKey":"test-key","userId":"b","apiBaseUrl":"%1"})", 0},
        KeptClientCase{"AnotherUserElsewhere", R"({"apiKey":"test-key","userId":"a","apiBaseUrl":"%1"})",
                       R"({"apiKey":"test-key","userId":"b","apiBaseUrl":"%2"})", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndpointPath, TakesSettingsFromTheBackendAndIdentityFromTheMessage) {
    ModuleHarness host;
    ASSERT_TRUE(host.sendConfiguration(R"({"isAppBarTransparent":true,"startingPage":"minis"})").ok);
    ASSERT_TRUE(host.sendConfiguration(fetchMessage(backend.baseUrl())).ok);
    ASSERT_TRUE(waitUntil([&] { return keysOf(host).apiKey == "test-key"; }));
    const ModuleKeys k = keysOf(host);
    EXPECT_EQ(k.userId, "user-7");
    EXPECT_EQ(k.apiBaseUrl, backend.baseUrl());
    EXPECT_TRUE(k.isAppBarTransparent); // never read from the backend or the fetch message
    EXPECT_NE(k.startingPage, "minis"); // the message's own value is not used
    // The starting page may ask the backend for its own data meanwhile; the configuration is asked for once,
    // with the message's key.
    int configurationRequests = 0;
    for (const auto& request : backend.requests()) {
        if (request["path"] != "/api/v1/sdk_configuration")
            continue;
        ++configurationRequests;
        EXPECT_EQ(request["authorization_ok"], true);
    }
    EXPECT_EQ(configurationRequests, 1);
}

TEST_F(EndpointPath, NotFoundMeansAnEmptyConfiguration) {
    backend.setFault({{"method", "GET"}, {"path", "/api/v1/sdk_configuration"}, {"status", 404}});
    ModuleHarness host;
    ASSERT_TRUE(host.sendConfiguration(fetchMessage(backend.baseUrl())).ok);
    ASSERT_TRUE(waitUntil([&] { return keysOf(host).apiKey == "test-key"; }));
    const ModuleKeys k = keysOf(host);
    EXPECT_EQ(k.startingPage, "splash-page");
    EXPECT_TRUE(k.dashboardItems->isEmpty());
    EXPECT_TRUE(k.workoutCategories->empty());
}

struct FailingBackend {
    const char* name;
    nlohmann::ordered_json fault;
    // The one warning the failure leaves, after "plyx.api: GET /api/v1/sdk_configuration failed after <n> ms:
    // ".
    const char* warning;
};

class EndpointFailures : public EndpointPath, public ::testing::WithParamInterface<FailingBackend> {};

// Only the fetched settings are lost: the message's base URL, key and user id apply as they would on success,
// every other key and the selected workout stay, the host gets its success reply, and the failed request is
// logged once, in the one format of a failed request, with nothing of the module's own beside it.
TEST_P(EndpointFailures, BringTheMessagesIdentityAndKeepTheSettings) {
    const auto& p = GetParam();
    nlohmann::ordered_json fault = p.fault;
    fault["method"] = "GET";
    fault["path"] = "/api/v1/sdk_configuration";
    backend.setFault(fault);
    ModuleHarness host;
    ASSERT_TRUE(host.sendConfiguration(R"({"apiKey":"old","userId":"someone","startingPage":"minis",)"
                                       R"("workoutId":4,"primaryColor":"#102030"})")
                    .ok);
    const ModuleKeys before = keysOf(host);
    const quint64 generation = host.container().read(moduleKeysManagerProvider.notifier()).generation();
    LogRecorder log;
    // The reply comes once the fetched answer has been dealt with.
    EXPECT_TRUE(host.sendConfiguration(fetchMessage(backend.baseUrl())).ok);
    EXPECT_FALSE(backend.requests().empty());

    ModuleKeys expected = before;
    expected.apiKey = QStringLiteral("test-key");
    expected.userId = QStringLiteral("user-7");
    expected.apiBaseUrl = backend.baseUrl();
    EXPECT_EQ(keysOf(host), expected);
    EXPECT_EQ(host.container().read(moduleKeysManagerProvider.notifier()).generation(), generation + 1)
        << "a new user did not end the previous user's work";
    EXPECT_EQ(host.container().read(selectedWorkoutIdProvider), 4);
    const QStringList mentions = log.lines().filter(QStringLiteral("configuration"));
    ASSERT_EQ(mentions.size(), 1) << mentions.join('\n').toStdString();
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^plyx\\.api: GET /api/v1/sdk_configuration failed after \\d+ ms: ") +
                    QRegularExpression::escape(QString::fromUtf8(p.warning)) + '$')
                    .match(mentions.first())
                    .hasMatch())
        << mentions.first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    ConfigurationIntake, EndpointFailures,
    ::testing::Values(
        FailingBackend{"ServerError", {{"status", 500}, {"body", R"({"result":{}})"}}, "status 500"},
        FailingBackend{"Unavailable", {{"status", 503}}, "status 503"},
        FailingBackend{
            "ConnectionClosed", {{"close_connection", true}}, "Connection closed before the answer"},
        FailingBackend{"WrongType",
                       {{"body", R"({"result":{"startingPage":5}})"}},
                       "unreadable answer: result.startingPage: expected a string, got an integer"},
        FailingBackend{"DashboardNumber",
                       {{"body", R"({"result":{"dashboard_items":["minis",1]}})"}},
                       "unreadable answer: result.dashboard_items[1]: expected a string, got an integer"},
        FailingBackend{
            "Malformed", {{"body", R"({"result":)"}}, "unreadable answer: malformed JSON at byte 11"},
        FailingBackend{"ResultNotObject",
                       {{"body", R"({"result":[]})"}},
                       "unreadable answer: result: expected an object, got an array"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigurationIntakeOffline, AnUnreachableBackendStillBringsTheIdentity) {
    ModuleHarness host;
    ASSERT_TRUE(host.sendConfiguration(R"({"apiKey":"old","startingPage":"minis"})").ok);
    ModuleKeys expected = keysOf(host);
    const auto url = QStringLiteral("http://127.0.0.1:%1").arg(FixtureBackend::deadPort());
    // The reply comes once the failed fetch has been dealt with.
    EXPECT_TRUE(host.sendConfiguration(fetchMessage(url)).ok);
    expected.apiKey = QStringLiteral("test-key");
    expected.userId = QStringLiteral("user-7");
    expected.apiBaseUrl = url;
    EXPECT_EQ(keysOf(host), expected);
}

struct NewerMessage {
    const char* name;
    const char* text;
    // Whether the late answer of the fetch is a failure (500) rather than the backend's configuration.
    bool fetchFails;
    // The keys once the fetch has ended: the newer message's when it was accepted, else what the fetch
    // brings.
    const char* apiKey;
    const char* userId;
    const char* startingPage;
};

class LateAnswers : public EndpointPath, public ::testing::WithParamInterface<NewerMessage> {};

// The fetch is sent without waiting for it; once the backend holds its request (4 s: a loaded machine under
// AddressSanitizer took more than 1.5 s to see the request), a newer message comes. A late answer, or a late
// failure, of a fetch overtaken by an accepted newer message applies nothing at all: the keys and the
// generation stay exactly as the newer message left them. A refused newer message does not cancel the fetch,
// which then brings its settings, or only its identity when it fails.
TEST_P(LateAnswers, OnlyAnAcceptedNewerMessageWinsOverTheFetch) {
    const NewerMessage& newer = GetParam();
    nlohmann::ordered_json fault = {
        {"method", "GET"}, {"path", "/api/v1/sdk_configuration"}, {"delay_ms", 4000}};
    if (newer.fetchFails)
        fault["status"] = 500;
    backend.setFault(fault);
    ModuleHarness host;
    auto fetchEnded = std::make_shared<bool>(false);
    [](channel::Endpoint& hostSide, QString text, std::shared_ptr<bool> ended) -> QCoro::Task<> {
        try {
            co_await hostSide.send(QString::fromLatin1(kHostChannelName),
                                   {QStringLiteral("getResult"), text});
        } catch (...) {
        }
        *ended = true;
    }(host.messenger().hostSide(), fetchMessage(backend.baseUrl()), fetchEnded);
    ASSERT_TRUE(waitUntil([&] { return !backend.requests().empty(); }));
    ASSERT_FALSE(*fetchEnded);

    const bool accepted = host.sendConfiguration(QString::fromUtf8(newer.text)).ok;
    const ModuleKeys afterNewer = keysOf(host);
    const quint64 generation = host.container().read(moduleKeysManagerProvider.notifier()).generation();
    ASSERT_TRUE(waitUntil([&] { return *fetchEnded; }));
    EXPECT_EQ(keysOf(host).apiKey, newer.apiKey);
    EXPECT_EQ(keysOf(host).userId, newer.userId);
    EXPECT_EQ(keysOf(host).startingPage, newer.startingPage);
    if (accepted) {
        EXPECT_EQ(keysOf(host), afterNewer) << "the dropped fetch changed the keys";
        EXPECT_EQ(host.container().read(moduleKeysManagerProvider.notifier()).generation(), generation)
            << "the dropped fetch ended the work of the newer message";
    }
}

INSTANTIATE_TEST_SUITE_P(
    ConfigurationIntake, LateAnswers,
    ::testing::Values(
        NewerMessage{"Accepted", R"({"apiKey":"newer","userId":"newer-user","startingPage":"prescriptions"})",
                     false, "newer", "newer-user", "prescriptions"},
        NewerMessage{"AcceptedBeforeAFailure",
                     R"({"apiKey":"newer","userId":"newer-user","startingPage":"prescriptions"})", true,
                     "newer", "newer-user", "prescriptions"},
        // The backend's sample configuration names the directory.
        NewerMessage{"Malformed", R"({"apiKey":"newer","startingPage":)", false, "test-key", "user-7",
                     "directory"},
        NewerMessage{"MalformedBeforeAFailure", R"({"apiKey":"newer","startingPage":)", true, "test-key",
                     "user-7", "splash-page"},
        NewerMessage{"WrongKind", R"({"apiKey":"newer","assessmentId":"7"})", false, "test-key", "user-7",
                     "directory"},
        NewerMessage{"TooDeep",
                     "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
                     false, "test-key", "user-7", "directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// A configuration answer is the backend's text, which may echo what it was sent: whether it is refused or
// read, and whatever of it is unusable (a charset, a value of the wrong kind, a colour, a text style), no
// line the module logs quotes it.
TEST_F(EndpointPath, NoLogLineQuotesTheAnswer) {
    const std::string echoed = "Echoed-Key-5521";
    struct Answer {
        const char* name;
        nlohmann::ordered_json fault;
    };
    const std::vector<Answer> answers = {
        {"a charset",
         {{"status", 200},
          {"body", R"({"result":{}})"},
          {"content_type", R"(application/json; charset=x",g")" + echoed + "\"x"}}},
        {"a value of the wrong kind", {{"body", R"({"result":{"assessmentId":")" + echoed + R"("}})"}}},
        {"a refused body", {{"status", 500}, {"body", echoed}}},
        {"unusable settings",
         {{"body", R"({"result":{"primaryColor":")" + echoed + R"(","theme":{"colors":{"plyxNavy":")" +
                       echoed + R"("},"text_styles":{"headline_large":{"font":[")" + echoed + R"("]}}}}})"}}},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.name);
        nlohmann::ordered_json fault = answer.fault;
        fault["method"] = "GET";
        fault["path"] = "/api/v1/sdk_configuration";
        backend.setFault(fault);
        ModuleHarness host;
        LogRecorder log(/*everyModuleLine=*/true);
        // The reply comes once the fetched answer has been dealt with; the theme is then built from it.
        ASSERT_TRUE(host.sendConfiguration(fetchMessage(backend.baseUrl())).ok);
        (void)host.container().read(colorThemeNotifierProvider);
        (void)host.container().read(textThemeNotifierProvider);
        ASSERT_TRUE(runQueuedWork());
        const QString lines = log.lines().join('\n');
        EXPECT_FALSE(lines.contains(QString::fromStdString(echoed), Qt::CaseInsensitive))
            << lines.toStdString();
    }
}

// The same nesting in the backend's configuration answer is a failed fetch: the settings stay.
TEST_F(EndpointPath, DeeplyNestedAnswerIsIgnored) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    backend.setFault({{"method", "GET"},
                      {"path", "/api/v1/sdk_configuration"},
                      {"body", R"({"result":{"startingPage":"minis","workout_categories":)" + deep + "}}"}});
    ModuleHarness host;
    ASSERT_TRUE(host.sendConfiguration(R"({"apiKey":"old","startingPage":"prescriptions"})").ok);
    ModuleKeys expected = keysOf(host);
    EXPECT_TRUE(host.sendConfiguration(fetchMessage(backend.baseUrl())).ok);
    EXPECT_FALSE(backend.requests().empty());
    expected.apiKey = QStringLiteral("test-key");
    expected.userId = QStringLiteral("user-7");
    expected.apiBaseUrl = backend.baseUrl();
    EXPECT_EQ(keysOf(host), expected);
}

TEST(ConfigurationIntake, DeeplyNestedMessageIsRefused) {
    ModuleHarness host;
    ASSERT_TRUE(host.sendConfiguration(R"({"apiKey":"old","startingPage":"prescriptions"})").ok);
    const ModuleKeys before = keysOf(host);
    const QString deep = QString(100000, QLatin1Char('[')) + QString(100000, QLatin1Char(']'));
    for (const QString& where :
         {QStringLiteral(R"({"theme":{"colors":%1}})"), QStringLiteral(R"({"theme":{"text_styles":%1}})"),
          QStringLiteral(R"({"workout_categories":%1})"),
          QStringLiteral(R"({"dashboard_items":["minis",%1]})")}) {
        const HostReply reply = host.sendConfiguration(where.arg(deep));
        EXPECT_FALSE(reply.ok);
        EXPECT_EQ(reply.message, "malformed JSON: nested deeper than 64 levels");
    }
    EXPECT_EQ(keysOf(host), before);
}
