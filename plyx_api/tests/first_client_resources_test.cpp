// The assessments, prescriptions and relief resources over a replaced transport: the exact request of each
// operation, and what each makes of every kind of answer.

#include "plyx_api.h"
#include "test_support.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstring>

#include <functional>

namespace plyx::api {
namespace {

using testing::run;

// The outcome of one call as one line of text.
std::string outcomeOf(const std::function<std::string()>& call) {
    // Only ApiClientError becomes text; an exception of any other type leaves this function and
    // fails the test.
    try {
        return call();
    } catch (const ApiClientError& error) {
        return "ApiClientError: " + error.message.toStdString();
    }
}

// One request as the transport saw it: "METHOD address" and the body.
struct Sent {
    std::string request;
    // The POST body as sent; empty for a GET.
    std::string body;
};

// A client whose transport records the request and gives `answer`.
std::shared_ptr<PlyxApi> answering(Response answer, Sent& sent) {
    // The base URL carries a path and a query so the tests show what becomes of each. The endpoint
    // path replaces "/base", and "keep=1" stays only when the operation gives no query parameters
    // of its own.
    auto api = std::make_shared<PlyxApi>(QStringLiteral("k"), QStringLiteral("http://h:81/base?keep=1"));
    // Each call overwrites `sent`, so after several calls it holds only the latest request. The
    // headers are ignored.
    api->setGetFunction([answer, &sent](QUrl url, Headers) -> QCoro::Task<Response> {
        sent = {"GET " + url.toEncoded().toStdString(), {}};
        co_return answer;
    });
    api->setPostFunction([answer, &sent](QUrl url, Headers, QString body) -> QCoro::Task<Response> {
        sent = {"POST " + url.toEncoded().toStdString(), body.toStdString()};
        co_return answer;
    });
    return api;
}

// The count and the first record's own text, e.g. "1 Assessment"; an empty list gives "0 ".
template <typename T> std::string describe(const QList<T>& records) {
    return std::to_string(records.size()) + " " +
           (records.isEmpty() ? "" : records.first().toString().toStdString());
}

// A found record shows both its text and its JSON dump, so a prefix such as "Assessment {"id":7,"
// proves the record was read. A 404 gives "none".
template <typename T> std::string describe(const std::optional<T>& record) {
    return record ? record->toString().toStdString() + " " + json::dump(record->toJson()).toStdString()
                  : "none";
}

// One single answer and one bilateral answer. Submitted, they appear as
// {"12":"3","42":{"left_value":"8","right_value":"6"}}.
AssessmentValueMap sampleValues() {
    AssessmentValueMap values;
    values.set(12, QStringLiteral("3"));
    values.set(42, BilateralAnswer{QStringLiteral("8"), QStringLiteral("6")});
    return values;
}

// Complete records that the single reads' 200 answers wrap in "result" (see okBodyOf).
const char* const kAssessment =
    R"({"id": 7, "partner_id": 1, "label": "Squat", "assessment_type": "Drop-down",
    "cues": [], "description": "d", "available_assessment_values": [], "is_bilateral": false})";
const char* const kExercise =
    R"({"id": 9, "name": "Plank", "is_bilateral": false, "exercise_cues": [], "recommended_duration": 40})";

// One row of the table: how to call an operation, the request and body it must send, and the
// outcome expected for each kind of answer.
struct Operation {
    const char* name;
    std::function<std::string(PlyxApi&)> call;
    const char* request;
    const char* body;
    const char* okBody; // a 200 answer the operation reads
    // Compared only as a prefix of the outcome of the okBody answer.
    const char* okOutcome;
    const char* notFound;    // outcome of a 404 answering "gone"
    const char* serverError; // outcome of a 500 answering "boom"
    const char* badBody;     // a 200 answer it cannot read (nullptr for the submissions)
    const char* badOutcome;
};

// Every operation of the assessments, prescriptions and relief resources. ResourceOperations runs
// each of them through the same set of answers.
const Operation kOperations[] = {
    {"getAssessments", [](PlyxApi& api) { return describe(run(api.assessmentsResource().getAssessments())); },
     "GET http://h:81/api/v1/assessments?keep=1", "",
     R"({"result": [)"
     "{\"id\": 1, \"partner_id\": 1, \"label\": \"a\", \"assessment_type\": \"Drop-down\", "
     "\"cues\": [], \"description\": \"d\", \"available_assessment_values\": [], \"is_bilateral\": true}]}",
     "1 Assessment",
     R"(ApiClientError: GET /assessments returned status 404 with the following response: (4 bytes))",
     R"(ApiClientError: GET /assessments returned status 500 with the following response: (4 bytes))",
     R"({"result": {}})", R"(ApiClientError: GET /assessments returned invalid response (14 bytes))"},
    {"getAssessment", [](PlyxApi& api) { return describe(run(api.assessmentsResource().getAssessment(7))); },
     "GET http://h:81/api/v1/assessments/7?keep=1", "", nullptr, // okBody filled below
     "Assessment {\"id\":7,", "none",
     R"(ApiClientError: GET /assessments/7 returned status 500 with the following response: (4 bytes))",
     R"({"result": []})", R"(ApiClientError: GET /assessments/7 returned invalid response (14 bytes))"},
    {"getUserAssessmentsValues",
     [](PlyxApi& api) {
         // The space and the plus in the user id test the query's encoding: the expected address
         // carries "a+b%2Bc".
         return describe(run(api.assessmentsResource().getUserAssessmentsValues(QStringLiteral("a b+c"))));
     },
     "GET http://h:81/api/v1/assessment_values?user_id=a+b%2Bc", "",
     R"({"result": [{"id": 1, "user_id": "a b+c", "plyx_user_id": 2, "partner_id": 1, "assessment_id": 7},
                    {"id": 2, "user_id": "a b+c", "plyx_user_id": 2, "partner_id": 1, "assessment_id": 8}]})",
     "2 UserAssessmentValue",
     R"(ApiClientError: GET /api/v1/assessment_values returned status 404 with the following response: (4 bytes))",
     R"(ApiClientError: GET /api/v1/assessment_values returned status 500 with the following response: (4 bytes))",
     R"({"result": [{"id": 1}]})",
     R"(ApiClientError: GET /api/v1/assessment_values returned invalid response (23 bytes))"},
    {"getAssessmenstDimensions",
     [](PlyxApi& api) {
         // Dimensions have no describe overload, so the outcome is the record's JSON. Its member
         // order differs from the answer's.
         const AssessmentsDimensions d = run(api.assessmentsResource().getAssessmenstDimensions());
         return json::dump(d.toJson()).toStdString();
     },
     "GET http://h:81/api/v1/assessments_dimensions?keep=1", "",
     R"({"result": {"assessment_categories": [], "assessment_series": []}})",
     R"({"assessment_series":[],"assessment_categories":[]})",
     R"(ApiClientError: GET /api/v1/assessments_dimensions returned status 404 with the following response: (4 bytes))",
     R"(ApiClientError: GET /api/v1/assessments_dimensions returned status 500 with the following response: (4 bytes))",
     R"({"result": [], "success": true})",
     R"(ApiClientError: GET /api/v1/assessments_dimensions returned invalid response (31 bytes))"},
    {"submitAssessmentValue",
     [](PlyxApi& api) {
         // A submission yields nothing, so a completed call gives "done". Its okBody is not even
         // JSON, because the body is never read.
         run(api.assessmentsResource().submitAssessmentValue(sampleValues(), QStringLiteral("user 1")));
         return std::string("done");
     },
     "POST http://h:81/api/v1/assessment_values?keep=1",
     R"([{"user_id":"user 1","assessment_values":{"12":"3","42":{"left_value":"8","right_value":"6"}}}])",
     "not read, not even JSON", "done",
     R"(ApiClientError: POST /api/v1/assessment_values returned status 404 with the following response: (4 bytes))",
     R"(ApiClientError: POST /api/v1/assessment_values returned status 500 with the following response: (4 bytes))",
     nullptr, nullptr},
    {"getBodySegmentExercises",
     [](PlyxApi& api) {
         // The good answer spells the key "prescribed_execises". The bad body differs only in that
         // key and is refused, so the reader takes the key as the good answer spells it.
         return describe(run(api.prescriptionsResource().getBodySegmentExercises(QStringLiteral("u 1"))));
     },
     "GET http://h:81/api/v1/body_segments/body_segment_exercises?user_id=u+1&exclude_all_equipment=true", "",
     R"({"result": [{"body_segment_id": 1, "status": "s", "label": "Knees", "prescribed_execises": []}]})",
     "1 BodySegmentExercise",
     R"(ApiClientError: GET /body_segments/body_segment_exercises returned status 404 with the following response: (4 bytes))",
     R"(ApiClientError: GET /body_segments/body_segment_exercises returned status 500 with the following response: (4 bytes))",
     R"({"result": [{"body_segment_id": 1, "status": "s", "label": "Knees", "prescribed_exercises": []}]})",
     R"(ApiClientError: GET /body_segments/body_segment_exercises returned invalid response (97 bytes))"},
    {"getPrescribedExercise",
     [](PlyxApi& api) { return describe(run(api.prescriptionsResource().getPrescribedExercise(9))); },
     "GET http://h:81/api/v1/partner_exercises/9?keep=1", "", nullptr, // okBody filled below
     "PrescribedExercise {\"id\":9,", "none",
     R"(ApiClientError: GET /api/v1/partner_exercises/9 returned status 500 with the following response: (4 bytes))",
     R"({"result": null})",
     R"(ApiClientError: GET /api/v1/partner_exercises/9 returned invalid response (16 bytes))"},
    {"nextPage",
     [](PlyxApi& api) {
         // Node 4, relief 3: the path carries the relief id and the body carries the node. The bad
         // body differs only in the case of the page type, so that type is matched exactly.
         const ReliefResponse r = run(api.reliefResource().nextPage(sampleValues(), 4, 3));
         return json::dump(r.toJson()).toStdString();
     },
     "POST http://h:81/api/v1/relief/3/next_page?keep=1",
     R"({"current_node":4,"assessment_values":{"12":"3","42":{"left_value":"8","right_value":"6"}}})",
     R"({"result": {"node_id": 5, "page": {"type": "Infographic", "id": 2}}})",
     R"({"node_id":5,"page":{"type":"Infographic","id":2}})",
     R"(ApiClientError: POST /api/v1/relief/:reliefId/next_page returned status 404 with the following response: (4 bytes))",
     R"(ApiClientError: POST /api/v1/relief/:reliefId/next_page returned status 500 with the following response: (4 bytes))",
     R"({"result": {"node_id": 5, "page": {"type": "infographic", "id": 2}}})",
     R"(ApiClientError: POST /api/v1/relief/:reliefId/next_page returned invalid response (68 bytes))"},
};

// The single reads answer one record; their okBody is built from the record texts above.
QByteArray okBodyOf(const Operation& op) {
    // Rows with their own okBody use it as given.
    if (op.okBody != nullptr) {
        return op.okBody;
    }
    // For getAssessment this gives {"result": {"id": 7, ...}}. Any other row without an okBody
    // falls to kExercise, and in this table that is only getPrescribedExercise.
    return QByteArray(R"({"result": )") +
           (std::string(op.name) == "getAssessment" ? kAssessment : kExercise) + "}";
}

// Lets gtest name a failing row by its operation instead of printing the struct's bytes.
void PrintTo(const Operation& op, std::ostream* out) {
    *out << op.name;
}

class ResourceOperations : public ::testing::TestWithParam<Operation> {};

// Each row gets a 200, 404, 500 and 201 answer, plus an unreadable 200 answer for the reads. Each
// answer goes to a new client.
TEST_P(ResourceOperations, sendTheirRequestAndReadEveryAnswerAsTheRulesSay) {
    const Operation& op = GetParam();
    Sent sent;

    const std::string ok =
        outcomeOf([&] { return op.call(*answering(testing::response(200, okBodyOf(op)), sent)); });
    // Only the start is compared, because the full text also holds the rest of the record's JSON.
    EXPECT_EQ(ok.substr(0, std::string(op.okOutcome).size()), op.okOutcome) << ok;
    EXPECT_EQ(sent.request, op.request);
    EXPECT_EQ(sent.body, op.body);

    // Both the 404 and the 500 answers have 4-byte bodies, reported as "(4 bytes)". The single
    // reads give "none" for 404 instead of an error.
    EXPECT_EQ(outcomeOf([&] { return op.call(*answering(testing::response(404, "gone"), sent)); }),
              op.notFound);
    EXPECT_EQ(outcomeOf([&] { return op.call(*answering(testing::response(500, "boom"), sent)); }),
              op.serverError);
    // 201 and other 2xx statuses are not success either.
    EXPECT_NE(outcomeOf([&] {
                  // Only the status part of the text is searched for, so one check fits every
                  // operation name.
                  return op.call(*answering(testing::response(201, okBodyOf(op)), sent));
              }).find(" returned status 201 with the following response: "),
              std::string::npos);
    // Submissions have no unreadable 200 answer, since they never read the body.
    if (op.badBody != nullptr) {
        EXPECT_EQ(outcomeOf([&] { return op.call(*answering(testing::response(200, op.badBody), sent)); }),
                  op.badOutcome);
    }
}

// Names each instance after its row, e.g.
// FirstClient/ResourceOperations.sendTheirRequestAndReadEveryAnswerAsTheRulesSay/getAssessment.
INSTANTIATE_TEST_SUITE_P(FirstClient, ResourceOperations, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

// A 200 answer that cannot be read fails its call and leaves exactly one warning: the method, the path, the
// time taken and the reader's reason, never the body (each body holds a password that must stay out).
TEST(FirstClientResources, anUnreadableAnswerLeavesOneWarningWithoutItsBody) {
    // An Assessment object left open. Each row closes it itself, either with "}" or with one more
    // member first. The label's text is what the log must never show.
    const QByteArray record =
        R"({"id": 1, "partner_id": 1, "label": "PW-31337", "assessment_type": "Drop-down", "cues": [],)"
        R"( "description": "d", "available_assessment_values": [], "is_bilateral": true)";
    struct Row {
        const char* name;
        QByteArray body;
        std::optional<QByteArray> contentType;
        const char* reason;
    };
    // The rows fail at different stages: the parser (depth, NaN, range), the record reader (a
    // wrong or unknown value) or the decoding of the body (the charset). Each reason is expected
    // word for word.
    const Row rows[] = {
        {"a deep document",
         R"({"x": "PW-31337", "result": )" + QByteArray(100, '[') + QByteArray(100, ']') + "}", std::nullopt,
         "malformed JSON: nested deeper than 64 levels"},
        {"NaN", "{\"result\": [" + record + R"(, "order": NaN}]})", std::nullopt,
         "malformed JSON at byte 191"},
        {"a number out of range", "{\"result\": [" + record + R"(, "order": 1e999}]})", std::nullopt,
         "malformed JSON: number out of range"},
        {"a wrong type", R"({"result": [{"id": "PW-31337"}]})", std::nullopt,
         "result[0].id: expected an integer, got a string"},
        {"an unknown type", "{\"result\": [" + QByteArray(record).replace("Drop-down", "PW-31337") + "}]}",
         std::nullopt, "result[0].assessment_type: unknown assessment type"},
        {"an unknown charset", "{\"result\": [" + record + "}]}", "application/json; charset=PW-31337",
         "Unsupported charset in the response's content type"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Sent sent;
        testing::LogCapture log;
        auto api = answering(testing::response(200, row.body, row.contentType), sent);
        // The test expects std::exception rather than ApiClientError because the charset row fails
        // in decoding, which rethrows the DecodingError itself.
        EXPECT_THROW(run(api->assessmentsResource().getAssessments()), std::exception);
        const QStringList warnings = log.warnings();
        ASSERT_EQ(warnings.size(), 1) << log.all().toStdString();
        // The reason is escaped because some reasons hold regular-expression characters such as
        // "[" and ".". The "\d+ ms" part accepts any time taken.
        const QRegularExpression line(QStringLiteral("^GET /api/v1/assessments failed after \\d+ ms: "
                                                     "unreadable answer: %1$")
                                          .arg(QRegularExpression::escape(QString::fromUtf8(row.reason))));
        EXPECT_TRUE(line.match(warnings.first()).hasMatch()) << warnings.first().toStdString();
        // Every warning is under the "plyx.api" category and under no other.
        EXPECT_EQ(log.warnings(QStringLiteral("plyx.api")), warnings);
        // The search ignores case, so no form of the text from the body may reach a message of any
        // level.
        EXPECT_FALSE(log.all().contains(QStringLiteral("PW-31337"), Qt::CaseInsensitive))
            << log.all().toStdString();
    }
}

// Each body below is a 200 answer that the list converter refuses: a null result, no result at all
// (read as null), a null element, a non-object element after a valid one, and a top-level array.
TEST(FirstClientResources, listReadsRefuseAnythingButAnArrayOfValidObjects) {
    Sent sent;
    for (
        const char* body :
        {R"({"result": null})", R"({"data": []})", R"({"result": [null]})",
         R"({"result": [{"body_segment_id": 1, "status": "s", "label": "K", "prescribed_execises": []}, 3]})",
         R"([])"}) {
        // The expected length is the body's own byte count, because the error reports only that.
        EXPECT_EQ(outcomeOf([&] {
                      auto api = answering(testing::response(200, body), sent);
                      // An empty user id, {}, is passed here.
                      return describe(run(api->prescriptionsResource().getBodySegmentExercises({})));
                  }),
                  "ApiClientError: GET /body_segments/body_segment_exercises returned invalid response (" +
                      std::to_string(std::strlen(body)) + " bytes)");
    }
    // The empty user id is still sent.
    EXPECT_EQ(
        sent.request,
        "GET http://h:81/api/v1/body_segments/body_segment_exercises?user_id=&exclude_all_equipment=true");
}

} // namespace
} // namespace plyx::api
