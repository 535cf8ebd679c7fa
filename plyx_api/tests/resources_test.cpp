/*
 * Tests the configuration and events resources by giving a PlyxApi stubbed GET and POST functions
 * that return one canned Response, then turning each call's result or thrown error into one line
 * of text that a table row states exactly. The table tests cover status handling, charset decoding
 * and the shape of the "result" field. Further tests check the event JSON and URL, how UserEvent
 * compares and hashes, the warning logged for a refused request without quoting the body, and how
 * ApiClientError prints.
 */
#include "plyx_api.h"
#include "test_support.h"

#include <plyx/json/reader.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace plyx::api {
namespace {

using testing::LogCapture;
using testing::run;

// The outcome of one call as one line of text, so a table can state it exactly.
template <typename Call> std::string outcomeOf(Call&& call) {
    // Only ApiClientError and DecodingError become text. Any other exception escapes and fails the
    // test as an error rather than as a mismatch. The call must return std::string.
    try {
        return call();
    } catch (const ApiClientError& error) {
        return "ApiClientError: " + error.message.toStdString();
    } catch (const DecodingError& error) {
        // DecodingError's text comes from what(), while ApiClientError's comes from its message
        // field.
        return std::string("DecodingError: ") + error.what();
    }
}

// Both stubs return the same answer, but only for their own endpoint path. Any other path gets a
// 599 whose text names the path, so a resource that calls the wrong URL fails the row's
// expectation instead of passing on the canned answer.
std::shared_ptr<PlyxApi> answering(Response answer) {
    auto api = std::make_shared<PlyxApi>(QStringLiteral("k"), QStringLiteral("http://h"));
    api->setGetFunction([answer](QUrl url, Headers) -> QCoro::Task<Response> {
        if (url.path() != u"/api/v1/sdk_configuration") {
            co_return testing::response(599, "wrong path " + url.path().toUtf8());
        }
        co_return answer;
    });
    api->setPostFunction([answer](QUrl url, Headers, QString) -> QCoro::Task<Response> {
        if (url.path() != u"/api/v1/events") {
            co_return testing::response(599, "wrong path " + url.path().toUtf8());
        }
        co_return answer;
    });
    return api;
}

// One table row. contentType is passed to testing::response unchanged, and the nullopt rows are
// the "no content type" cases. expected is the exact outcomeOf text.
struct ReadCase {
    const char* name;
    int status;
    std::optional<QByteArray> contentType;
    QByteArray body;
    std::string expected;
};

// The ë is two UTF-8 bytes in the source, so this body is 28 bytes, which is the count the 201 row
// expects.
const QByteArray kZoe = R"({"result": {"name": "Zoë"}})"; // UTF-8 bytes

// Byte counts are of the raw body, whatever the charset. For example, server "down" is 13 bytes
// and {"result": null} is 16. Reading kZoe as Latin-1 turns the two bytes of ë into the two
// characters Ã«, while the single byte 0xEB under latin1 reads as ë. Only 404 gives none; every
// other non-200 status gives the status form without decoding the body.
const ReadCase kConfigurationCases[] = {
    {"no charset is read as UTF-8", 200, "application/json", kZoe, R"(value: {"name":"Zoë"})"},
    {"no content type at all is UTF-8", 200, std::nullopt, kZoe, R"(value: {"name":"Zoë"})"},
    {"quoted upper-case UTF-8", 200, "application/json; Charset=\"UTF-8\"", kZoe, R"(value: {"name":"Zoë"})"},
    {"Latin-1 reads each byte as a character", 200, "application/json; charset=ISO-8859-1", kZoe,
     R"(value: {"name":"ZoÃ«"})"},
    {"latin1 by its short name", 200, "application/json;charset=latin1",
     "{\"result\": {\"name\": \"Zo\xeb\"}}", R"(value: {"name":"Zoë"})"},
    {"US-ASCII refuses a high byte", 200, "application/json; charset=us-ascii", kZoe,
     "DecodingError: The response body is not valid US-ASCII"},
    {"unknown charset", 200, "application/json; charset=shift_jis", kZoe,
     "DecodingError: Unsupported charset in the response's content type"},
    {"invalid UTF-8", 200, "application/json", "{\"result\": {\"name\": \"\xff\"}}",
     "DecodingError: The response body is not valid UTF-8"},
    {"truncated UTF-8 at the end", 200, "application/json", "{\"result\": {}}\xc3",
     "DecodingError: The response body is not valid UTF-8"},
    {"404 means none", 404, "text/plain", "not here", "none"},
    {"500 is the status form", 500, "text/plain", "server \"down\"",
     R"(ApiClientError: GET /api/v1/sdk_configuration returned status 500 with the following response: (13 bytes))"},
    {"201 is not accepted", 201, std::nullopt, kZoe,
     R"(ApiClientError: GET /api/v1/sdk_configuration returned status 201 with the following response: (28 bytes))"},
    {"a redirect is not followed", 302, std::nullopt, "",
     R"(ApiClientError: GET /api/v1/sdk_configuration returned status 302 with the following response: (0 bytes))"},
    {"an error body is counted in bytes, not decoded", 500, "text/plain; charset=iso-8859-1", "Zo\xeb",
     R"(ApiClientError: GET /api/v1/sdk_configuration returned status 500 with the following response: (3 bytes))"},
    {"an undecodable error body still gives the status form", 500, "text/plain", "\xfe",
     R"(ApiClientError: GET /api/v1/sdk_configuration returned status 500 with the following response: (1 byte))"},
    {"null result", 200, std::nullopt, R"({"result": null})",
     R"(ApiClientError: GET /api/v1/sdk_configuration returned invalid response (16 bytes))"},
    {"missing result", 200, std::nullopt, R"({"data": {}})",
     R"(ApiClientError: GET /api/v1/sdk_configuration returned invalid response (12 bytes))"},
    {"result of another kind", 200, std::nullopt, R"({"result": [1]})",
     R"(ApiClientError: GET /api/v1/sdk_configuration returned invalid response (15 bytes))"},
    {"top level is not an object", 200, std::nullopt, R"([{"result": {}}])",
     R"(ApiClientError: GET /api/v1/sdk_configuration returned invalid response (16 bytes))"},
    {"body is not JSON", 200, "text/html", "<html>",
     R"(ApiClientError: GET /api/v1/sdk_configuration returned invalid response (6 bytes))"},
};

// Lets gtest name a failing row by its name alone rather than dumping the raw body bytes.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

// gtest parameter names allow only letters, digits and underscores, so every other character
// becomes '_'. For example, "404 means none" becomes 404_means_none.
std::string caseName(const ::testing::TestParamInfo<ReadCase>& info) {
    std::string name = info.param.name;
    // The cast avoids passing a negative char to isalnum.
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
}

class ConfigurationTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ConfigurationTable, readsStatusCharsetAndResult) {
    const ReadCase& c = GetParam();
    auto api = answering(testing::response(c.status, c.body, c.contentType));
    const std::string outcome = outcomeOf([&] {
        // run drives the coroutine to completion. An empty optional prints as none, and a value
        // prints as compact JSON.
        const auto configuration = run(api->configurationResource().getConfiguration());
        return configuration ? "value: " + json::dump(*configuration).toStdString() : std::string("none");
    });
    EXPECT_EQ(outcome, c.expected);
}

INSTANTIATE_TEST_SUITE_P(ConfigurationResource, ConfigurationTable, ::testing::ValuesIn(kConfigurationCases),
                         caseName);

// A POST accepts only 200 and never decodes the body, so even a 0xFF body yields done. Unlike the
// configuration read, a POST treats 404 as refused.
const ReadCase kEventCases[] = {
    {"200 is done and the body is not read", 200, "application/json", "\xff not even text", "done"},
    {"201 is refused", 201, "text/plain", "created",
     R"(ApiClientError: POST /api/v1/events returned status 201 with the following response: (7 bytes))"},
    {"404 is refused", 404, "text/plain", "",
     R"(ApiClientError: POST /api/v1/events returned status 404 with the following response: (0 bytes))"},
};

class EventsTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(EventsTable, acceptsOnly200) {
    const ReadCase& c = GetParam();
    auto api = answering(testing::response(c.status, c.body, c.contentType));
    const std::string outcome = outcomeOf([&] {
        // Only the user id and name are given; the other fields keep their defaults.
        run(api->eventsResource().submitEvent({QStringLiteral("u"), QStringLiteral("workout_started")}));
        return std::string("done");
    });
    EXPECT_EQ(outcome, c.expected);
}

INSTANTIATE_TEST_SUITE_P(EventsResource, EventsTable, ::testing::ValuesIn(kEventCases), caseName);

TEST(EventsResource, postsTheEventJson) {
    // The base has a path and a query. The expected URL shows that the endpoint path replaces
    // /base while the query x=1 is kept.
    PlyxApi api(QStringLiteral("k"), QStringLiteral("http://h/base?x=1"));
    QString sentBody;
    QUrl sentUrl;
    api.setPostFunction([&](QUrl url, Headers, QString body) -> QCoro::Task<Response> {
        sentUrl = url;
        sentBody = body;
        co_return testing::response(200, {});
    });
    // An empty user id is written as "", not null.
    run(api.eventsResource().submitEvent({QString(), QStringLiteral("assessment_started")}));
    EXPECT_EQ(sentUrl.toEncoded(), QByteArray("http://h/api/v1/events?x=1"));
    EXPECT_EQ(
        sentBody,
        QStringLiteral(
            R"({"user_id":"","name":"assessment_started","ref_type":null,"ref_id":null,"properties":null})"));
}

// All five keys are always written in this order, and unset optional fields are written as null.
// The properties keep insertion order, so b stays before a rather than being sorted.
TEST(UserEvent, writesAllFiveKeysInOrder) {
    UserEvent event{QStringLiteral("user-é"), QStringLiteral("workout_completed")};
    EXPECT_EQ(
        json::dump(event.toJson()),
        QByteArray(
            R"({"user_id":"user-é","name":"workout_completed","ref_type":null,"ref_id":null,"properties":null})"));
    event.refType = "workout";
    event.refId = 7;
    event.properties = {{"b", 1}, {"a", 2}};
    EXPECT_EQ(
        json::dump(event.toJson()),
        QByteArray(
            R"({"user_id":"user-é","name":"workout_completed","ref_type":"workout","ref_id":7,"properties":{"b":1,"a":2}})"));
    // toString gives only the type name, not the field values.
    EXPECT_EQ(event.toString(), QStringLiteral("UserEvent"));
}

// Equality and qHash ignore the properties. Changing any of the other four fields makes the events
// unequal.
TEST(UserEvent, equalityIgnoresOnlyTheProperties) {
    const UserEvent base{QStringLiteral("u"), QStringLiteral("assessment_started")};
    UserEvent withProperties = base;
    withProperties.properties = {{"x", 1}};
    EXPECT_EQ(base, withProperties);
    EXPECT_EQ(qHash(base), qHash(withProperties));

    UserEvent otherUser = base;
    otherUser.userId = QStringLiteral("v");
    UserEvent otherName = base;
    otherName.name = QStringLiteral("assessment_submitted");
    UserEvent otherRefType = base;
    otherRefType.refType = "assessment";
    UserEvent otherRefId = base;
    otherRefId.refId = 3;
    for (const UserEvent& other : {otherUser, otherName, otherRefType, otherRefId}) {
        EXPECT_NE(base, other);
    }
}

// A status the operation refuses is a failed request: one warning under "plyx.api" with the method, the path,
// the status and the time taken; so is a 200 whose body cannot be read, with the reader's reason. A 404 that
// a single-record read takes as none is an answer, not a failed request. No error text and no log line quotes
// the body, which may echo the key and credentials.
TEST(ResponseReading, aRefusedStatusIsLoggedOnceAndNoBodyIsQuoted) {
    // Each fragment of this 54-byte body is later checked to appear in neither the error nor the
    // log.
    const QByteArray secret = R"({"error":"invalid Apikey k-77 for user admin:PW-7731"})";
    // 200 × 1024 = 204800 padding bytes plus the 54-byte secret gives the 204854 in the messages.
    // Because the body starts with 'x', JSON parsing fails at byte 1.
    const QByteArray large = QByteArray(200 * 1024, 'x') + secret;
    using Call = std::function<void(PlyxApi&)>;
    const Call getConfiguration = [](PlyxApi& api) {
        (void)run(api.configurationResource().getConfiguration());
    };
    const Call postEvent = [](PlyxApi& api) {
        run(api.eventsResource().submitEvent({QStringLiteral("u"), QStringLiteral("workout_started")}));
    };
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        Call call;
        QString error;   // the error text; empty for none
        QString warning; // the one warning, "<n>" standing for the milliseconds; empty for none
    };
    const QString configuration = QStringLiteral("GET /api/v1/sdk_configuration");
    // Each row's warning uses the same method and path as its error. Status rows report only the
    // status, while unreadable 200 rows report the reader's reason.
    const Case cases[] = {
        {"500", 500, secret, getConfiguration,
         configuration + QStringLiteral(" returned status 500 with the following response: (54 bytes)"),
         configuration + QStringLiteral(" failed after <n> ms: status 500")},
        {"401 with a large body", 401, large, getConfiguration,
         configuration + QStringLiteral(" returned status 401 with the following response: (204854 bytes)"),
         configuration + QStringLiteral(" failed after <n> ms: status 401")},
        {"404 taken as none", 404, secret, getConfiguration, {}, {}},
        {"an unreadable 200", 200, secret, getConfiguration,
         configuration + QStringLiteral(" returned invalid response (54 bytes)"),
         configuration +
             QStringLiteral(" failed after <n> ms: unreadable answer: result: expected an object, "
                            "got null")},
        {"a large unreadable 200", 200, large, getConfiguration,
         configuration + QStringLiteral(" returned invalid response (204854 bytes)"),
         configuration + QStringLiteral(" failed after <n> ms: unreadable answer: malformed JSON at byte 1")},
        {"403 to a post", 403, secret, postEvent,
         QStringLiteral("POST /api/v1/events returned status 403 with the following response: (54 bytes)"),
         QStringLiteral("POST /api/v1/events failed after <n> ms: status 403")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh api and LogCapture for each case keep warnings from earlier cases out of this
        // case's count.
        auto api = answering(testing::response(c.status, c.body, "application/json"));
        LogCapture log;
        QString error;
        try {
            c.call(*api);
        } catch (const ApiClientError& e) {
            error = e.message;
            // status() is set exactly when the message is in the status form, and invalid-response
            // errors carry no status.
            EXPECT_EQ(e.status().has_value(), c.error.contains(QStringLiteral(" returned status ")));
        }
        EXPECT_EQ(error, c.error);
        QStringList warnings = log.warnings();
        // The elapsed milliseconds vary between runs, so they are replaced before the exact
        // comparison.
        warnings.replaceInStrings(QRegularExpression(QStringLiteral("after \\d+ ms")),
                                  QStringLiteral("after <n> ms"));
        EXPECT_EQ(warnings, c.warning.isEmpty() ? QStringList() : QStringList{c.warning})
            << log.all().toStdString();
        // Every captured warning must belong to the "plyx.api" category.
        EXPECT_EQ(log.warnings(QStringLiteral("plyx.api")).size(), warnings.size());
        // "xxxx" would catch any quoted excerpt of the large body's padding.
        for (const char* part : {"k-77", "admin", "PW-7731", "xxxx"}) {
            EXPECT_FALSE(error.contains(QLatin1String(part))) << part;
            EXPECT_FALSE(log.all().contains(QLatin1String(part))) << part;
        }
    }
}

TEST(ApiClientError, printsAsItsTypeNameAndCarriesItsMessage) {
    // A count of 1 gives the singular "byte", while other counts such as 0 or 13 give "bytes".
    const ApiClientError error = ApiClientError::invalidResponse(QStringLiteral("GET /x"), 1);
    EXPECT_EQ(error.toString(), QStringLiteral("ApiClientError"));
    EXPECT_EQ(error.message, QStringLiteral(R"(GET /x returned invalid response (1 byte))"));
    EXPECT_STREQ(error.what(), R"(GET /x returned invalid response (1 byte))");
}

} // namespace
} // namespace plyx::api
