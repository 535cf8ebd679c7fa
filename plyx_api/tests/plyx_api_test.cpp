/*
 * These tests cover PlyxApi without a server. They check the refusal of bad keys and base URLs,
 * the address and headers of each request, the lifetime of resource objects, and how long a
 * running request keeps its transport. Most tests replace the GET and POST transport with
 * recordingClient, whose lambdas store the last request in a SeenRequest and answer 200. The
 * address cases form a parameterized table, so each base URL and query pair reports as its own
 * named test. The last test swaps in a delayed transport to show that a request keeps working
 * after its client is gone.
 */
#include "plyx_api.h"
#include "test_support.h"

#include <plyx/json/reader.h>

#include <QCoroTimer>

#include <gtest/gtest.h>

namespace plyx::api {
namespace {

using namespace std::chrono_literals;
using testing::run;

// The key is distinctive so that the construction test can search error messages for it.
const QString kKey = QStringLiteral("s3cr3t-key");

// There are two malformed base URLs (a space in the host, an unclosed bracket) and two keys
// carrying a line break or carriage return. Each must throw std::invalid_argument with a non-empty
// message that does not contain the key.
TEST(PlyxApiConstruction, refusesBadInputWithoutShowingTheKey) {
    struct Case {
        QString key;
        QString baseUrl;
    };
    for (const Case& c :
         {Case{kKey, QStringLiteral("http://exa mple.com")}, Case{kKey, QStringLiteral("http://[::1")},
          Case{kKey + QStringLiteral("\nX-Injected: 1"), QStringLiteral("http://example.com")},
          Case{kKey + QStringLiteral("\r"), QStringLiteral("http://example.com")}}) {
        try {
            PlyxApi api(c.key, c.baseUrl);
            // The message names the base URL only, because printing the key would defeat the test.
            ADD_FAILURE() << "accepted " << c.baseUrl.toStdString();
        } catch (const std::invalid_argument& error) {
            EXPECT_FALSE(std::string(error.what()).empty());
            EXPECT_EQ(std::string(error.what()).find(kKey.toStdString()), std::string::npos) << error.what();
        }
    }
    // The default keys before any configuration: both empty. Construction succeeds; requests fail later.
    EXPECT_NO_THROW(PlyxApi(QString(), QString()));
}

// What one replaced GET saw.
struct SeenRequest {
    // The address is kept as a QUrl and compared in encoded form, so percent-encoding shows in
    // failures.
    QUrl url;
    Headers headers;
    QString body;
};

// `seen` is captured by reference, so it must outlive every request the client runs. Each request
// overwrites it, so only the last one is kept. GET answers {"result": {}} and POST answers an
// empty body, both with status 200.
std::shared_ptr<PlyxApi> recordingClient(const QString& key, const QString& baseUrl, SeenRequest& seen) {
    auto api = std::make_shared<PlyxApi>(key, baseUrl);
    api->setGetFunction([&seen](QUrl url, Headers headers) -> QCoro::Task<Response> {
        seen = {url, headers, {}};
        co_return testing::response(200, R"({"result": {}})");
    });
    api->setPostFunction([&seen](QUrl url, Headers headers, QString body) -> QCoro::Task<Response> {
        seen = {url, headers, body};
        co_return testing::response(200, "");
    });
    return api;
}

struct AddressCase {
    const char* name;
    const char* baseUrl;
    // std::nullopt means get is called without a parameter argument. An empty QueryParameters
    // still replaces the base query, which the last row shows.
    std::optional<QueryParameters> query;
    const char* expected;
};

const QString kPath = QStringLiteral("/api/v1/assessment_values");

// The rules shown are these. The base path is always replaced by kPath, and the fragment, user
// info and scheme stay. The base query stays only when no parameters are given. In parameters, a
// space becomes "+", while "+", "&", "=", brackets, "/", "?", "#", "%" and "*" are
// percent-encoded. Non-ASCII text is encoded as UTF-8, and "-._~" are kept.
const AddressCase kAddressCases[] = {
    {"base path and query stay without parameters", "http://127.0.0.1:8080/base/path?x=1&y=2#frag",
     std::nullopt, "http://127.0.0.1:8080/api/v1/assessment_values?x=1&y=2#frag"},
    {"parameters replace the base query", "http://127.0.0.1:8080/base/path?x=1#frag",
     QueryParameters{{"user_id", "a b"}}, "http://127.0.0.1:8080/api/v1/assessment_values?user_id=a+b#frag"},
    {"user info and https stay", "https://user:pw@host.example/prefix/", std::nullopt,
     "https://user:pw@host.example/api/v1/assessment_values"},
    {"base without a path", "http://host.example", QueryParameters{{"a", "1"}, {"b", "2"}},
     "http://host.example/api/v1/assessment_values?a=1&b=2"},
    {"reserved characters are percent-encoded", "http://h",
     QueryParameters{{"q", "a+b&c=d[e]"}, {"p", "x/y?z#w%"}},
     "http://h/api/v1/assessment_values?q=a%2Bb%26c%3Dd%5Be%5D&p=x%2Fy%3Fz%23w%25"},
    {"non-ASCII as UTF-8 and unreserved characters kept", "http://h", QueryParameters{{"é", "ü-._~*"}},
     "http://h/api/v1/assessment_values?%C3%A9=%C3%BC-._~%2A"},
    {"an empty parameter list drops the base query", "http://h/?x=1", QueryParameters{},
     "http://h/api/v1/assessment_values"},
};

class AddressTable : public ::testing::TestWithParam<AddressCase> {};

// Only the address is checked here. Headers are covered by the post and authorization tests.
TEST_P(AddressTable, getBuildsTheAddress) {
    const AddressCase& c = GetParam();
    SeenRequest seen;
    auto api = recordingClient(kKey, QString::fromUtf8(c.baseUrl), seen);
    run(api->get(kPath, c.query));
    EXPECT_EQ(seen.url.toEncoded().toStdString(), c.expected);
}

// With this, gtest prints a failing parameter by its case name instead of raw bytes.
void PrintTo(const AddressCase& c, std::ostream* out) {
    *out << c.name;
}

// gtest names must be identifiers, so every non-alphanumeric character becomes "_". For example,
// "user info and https stay" becomes "user_info_and_https_stay".
INSTANTIATE_TEST_SUITE_P(PlyxApi, AddressTable, ::testing::ValuesIn(kAddressCases), [](const auto& info) {
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
});

TEST(PlyxApi, postKeepsTheBaseQueryAndSendsJsonContentType) {
    SeenRequest seen;
    // The base has a port, a path "/p" and a query. The path is replaced while the query x=1 stays
    // on a POST too.
    auto api = recordingClient(kKey, QStringLiteral("http://h:81/p?x=1"), seen);
    run(api->post(QStringLiteral("/api/v1/events"), QStringLiteral(R"({"a":"é"})")));
    EXPECT_EQ(seen.url.toEncoded(), QByteArray("http://h:81/api/v1/events?x=1"));
    // A POST sends exactly these two headers in this order: the key, then the JSON content type.
    // The body goes through unchanged, including the non-ASCII character.
    EXPECT_EQ(seen.headers,
              (Headers{{"Authorization", "Apikey s3cr3t-key"}, {"content-type", "application/json"}}));
    EXPECT_EQ(seen.body, QStringLiteral(R"({"a":"é"})"));
}

TEST(PlyxApi, authorizationHeaderCarriesTheKeyEvenWhenEmpty) {
    for (const auto& [key, expected] :
         {std::pair{kKey, QByteArray("Apikey s3cr3t-key")}, std::pair{QString(), QByteArray("Apikey ")}}) {
        SeenRequest seen;
        auto api = recordingClient(key, QStringLiteral("http://h"), seen);
        run(api->get(kPath));
        EXPECT_EQ(seen.headers, (Headers{{"Authorization", expected}}));
    }
}

// Each accessor returns the same object every time, so references to a resource stay valid as long
// as the client lives.
TEST(PlyxApi, resourcesAreMadeOnceAndKept) {
    PlyxApi api(kKey, QStringLiteral("http://h"));
    EXPECT_EQ(&api.configurationResource(), &api.configurationResource());
    EXPECT_EQ(&api.eventsResource(), &api.eventsResource());
    EXPECT_EQ(&api.assessmentsResource(), &api.assessmentsResource());
    EXPECT_EQ(&api.prescriptionsResource(), &api.prescriptionsResource());
    EXPECT_EQ(&api.reliefResource(), &api.reliefResource());
}

// The client goes away while a request runs: the request still finishes with its answer, using the transport
// function (and what it captured) as it was when the request started.
TEST(PlyxApi, requestOutlivesItsClient) {
    auto api = std::make_shared<PlyxApi>(kKey, QStringLiteral("http://h"));
    // The body is shared with the transport lambda, so the weak_ptr shows exactly how long the
    // lambda is kept alive.
    auto body = std::make_shared<QByteArray>(R"({"result": {"from": "first transport"}})");
    api->setGetFunction([body](QUrl, Headers) -> QCoro::Task<Response> {
        // The delay keeps the request pending while the client and the outer reference to the body
        // are dropped.
        co_await QCoro::sleepFor(20ms);
        co_return testing::response(200, *body);
    });
    // The task is created while the client still exists and is only run after the client is
    // destroyed.
    auto request = api->configurationResource().getConfiguration();
    std::weak_ptr<QByteArray> bodyAlive = body;
    body.reset();
    api.reset();
    // The body can only still be alive through the lambda copy that the pending request holds.
    ASSERT_FALSE(bodyAlive.expired()) << "the running request does not hold its transport";
    const auto configuration = run(std::move(request));
    ASSERT_TRUE(configuration.has_value());
    EXPECT_EQ(json::dump(*configuration), QByteArray(R"({"from":"first transport"})"));
    // Once the request has finished, nothing may still hold the transport.
    EXPECT_TRUE(bodyAlive.expired()) << "the request kept the transport beyond its end";
}

} // namespace
} // namespace plyx::api
