// The assessments repository over a replaced transport: the sections and rows it builds, the order of its
// requests, which failures it wraps, and the body it posts.

#include "features/assessments/data/assessments_repository.h"
#include "test_support.h"

#include <QCoroTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>

namespace plyx::assessments {
namespace {

using api::ApiClientError;
using api::Headers;
using api::PlyxApi;
using api::Response;
using api::testing::jsonList;
using api::testing::resultBody;
using api::testing::run;

// Assessments as the backend sends them; `thumb` empty for none, `series` 0 for none.
std::string assessment(qint64 id, const char* thumb, qint64 series) {
    // Builds the JSON by concatenation: `thumb` goes into "assessment_thumbnail" as given and
    // `series` 0 becomes null. For example, assessment(2, "", 0) gives id 2, label "A2", an empty
    // thumbnail and a null series id.
    return "{\"id\": " + std::to_string(id) + R"(, "partner_id": 1, "label": "A)" + std::to_string(id) +
           R"(", "assessment_type": "Drop-down", "cues": [], "description": "d", "available_assessment_values": [],
           "is_bilateral": false, "assessment_thumbnail": ")" +
           thumb + "\", \"assessment_series_id\": " + (series ? std::to_string(series) : "null") + "}";
}

// Name "S<id>" with the given order. The "orders against backend order" case shows the order field
// has no effect on the rows.
std::string series(qint64 id, int order) {
    return "{\"id\": " + std::to_string(id) + ", \"name\": \"S" + std::to_string(id) +
           "\", \"order\": " + std::to_string(order) + R"(, "description": "", "thumbnail_url": "s.jpg"})";
}

// Every value field is null and only assessment_id varies. The cases expect a stored value to mark
// its assessment completed anyway, as "a2*" shows for storedValue(2).
std::string storedValue(qint64 assessmentId) {
    return R"({"id": 1, "user_id": "u", "plyx_user_id": 1, "partner_id": 1, "assessment_id": )" +
           std::to_string(assessmentId) + R"(, "value": null, "left_value": null, "right_value": null})";
}

// A backend behind the client's transport: answers by path, records every request, and answers each one
// a moment later so that overlapping requests would show.
class FakeBackend {
public:
    // Keyed by path only, so the query is ignored. Both values requests, which differ only in
    // their user_id query from other users, get the same answer.
    std::map<QString, Response> answers;          // by path
    // Checked before `answers`, after the delay, so a path present in both fails.
    std::map<QString, std::exception_ptr> throws; // by path: the transport fails
    // Method, path and query, in the order the requests arrive.
    QStringList log;
    // One entry per request, empty for GETs, so an index counts every request and not just the
    // posts.
    QStringList bodies;
    int inFlight = 0;
    // The peak of `inFlight`. It stays 1 only if each request finishes its sleep before the next
    // starts.
    int maxInFlight = 0;

    // Status 200, no headers, the payload wrapped by resultBody.
    void answer(const QString& path, const std::string& payload) {
        answers[path] = {200, {}, resultBody(payload)};
    }

    // The lambdas capture `this`, so the backend must outlive the client and every task that uses
    // it.
    std::shared_ptr<PlyxApi> client() {
        auto api = std::make_shared<PlyxApi>(QStringLiteral("k"), QStringLiteral("http://h:81"));
        api->setGetFunction([this](QUrl url, Headers) { return serve("GET", url, {}); });
        api->setPostFunction([this](QUrl url, Headers, QString body) { return serve("POST", url, body); });
        return api;
    }

private:
    // Records the request before suspending, so `log` keeps arrival order even when requests
    // overlap.
    QCoro::Task<Response> serve(QString method, QUrl url, QString body) {
        log.append(method + ' ' + url.path() + (url.hasQuery() ? '?' + url.query() : QString()));
        bodies.append(body);
        maxInFlight = std::max(maxInFlight, ++inFlight);
        // The pause keeps a request open long enough that a second one started without awaiting
        // the first would raise maxInFlight to 2.
        co_await QCoro::sleepFor(std::chrono::milliseconds(2));
        --inFlight;
        // Rethrown inside the coroutine, so the failure reaches whoever awaits the request.
        if (auto thrown = throws.find(url.path()); thrown != throws.end())
            std::rethrow_exception(thrown->second);
        auto found = answers.find(url.path());
        // An unknown path gets 404 with body "gone". getAssessment(404) relies on this.
        co_return found != answers.end() ? found->second : Response{404, {}, "gone"};
    }
};

// Compared against url.path(), which excludes the query, so the constants carry none.
const QString kAssessments = QStringLiteral("/api/v1/assessments");
const QString kValues = QStringLiteral("/api/v1/assessment_values");
const QString kDimensions = QStringLiteral("/api/v1/assessments_dimensions");

// The sections as one line each: "<id> '<name>': <row> <row> ...", a row being "a<id>" or "s<id>[members]",
// with "*" after a completed one.
std::string describe(const QList<AssessmentCategory>& sections) {
    // Example: category 9 "C" with series 6 holding assessment 2, then series 5 holding 3 and 1
    // with one completed, gives "9 'C': s6[2] s5[3,1]*\n".
    std::string out;
    for (const AssessmentCategory& section : sections) {
        out += std::to_string(section.id) + " '" + section.name.toStdString() + "':";
        for (const AssessmentInfo& row : section.items) {
            if (row.isSeries()) {
                // Dereferences seriesId for series rows and assessmentId for the others, so each
                // row is expected to have the optional that matches its kind.
                out += " s" + std::to_string(*row.seriesId) + "[";
                for (const api::Assessment& member : row.assessments)
                    out += (out.back() == '[' ? "" : ",") + std::to_string(member.id);
                out += "]";
            } else {
                out += " a" + std::to_string(*row.assessmentId);
            }
            // The mark follows the closing bracket for series rows.
            if (row.completed)
                out += "*";
        }
        out += "\n";
    }
    return out;
}

struct SectionCase {
    const char* name;
    std::string assessments;
    std::string categories;
    // Answered only after the dimensions request; before that, the values answer marks ids 1 to 9.
    std::string values; // the second stored values; the first ones are always empty
    const char* expected;
};

// Lets gtest print a parameter as its name instead of its raw bytes.
void PrintTo(const SectionCase& c, std::ostream* os) {
    *os << c.name;
}

class Sections : public ::testing::TestWithParam<SectionCase> {};

TEST_P(Sections, AreBuiltInBackendOrderAndMarkedByTheSecondStoredValues) {
    const SectionCase& c = GetParam();
    // The first stored values mark every assessment; only the second answer, after the dimensions, may
    // decide the marks.
    auto dimensionsAsked = std::make_shared<bool>(false);
    // Its own client rather than FakeBackend, because the values answer depends on whether the
    // dimensions were already asked.
    auto client = std::make_shared<PlyxApi>(QStringLiteral("k"), QStringLiteral("http://h:81"));
    // The flag is held in a shared_ptr so every copy of the lambda sees the same state.
    client->setGetFunction([c, dimensionsAsked](QUrl url, Headers) -> QCoro::Task<Response> {
        // Each request suspends before answering, as the transport would.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (url.path() == kAssessments)
            co_return Response{200, {}, resultBody(c.assessments)};
        if (url.path() == kDimensions) {
            *dimensionsAsked = true;
            co_return Response{
                200,
                {},
                resultBody(R"({"assessment_series": [], "assessment_categories": )" + c.categories + "}")};
        }
        // Any request other than assessments and dimensions counts as a values request. If the
        // first values answer set the marks, every assessment would carry "*", which no expected
        // string shows.
        if (*dimensionsAsked)
            co_return Response{200, {}, resultBody(c.values)};
        // A stored value for each id from 1 to 9, so every assessment the cases use has one.
        std::string everything = "[";
        for (int id = 1; id <= 9; ++id)
            everything += (id > 1 ? ", " : "") + storedValue(id);
        co_return Response{200, {}, resultBody(everything + "]")};
    });
    AssessmentsRepository repository(client);
    EXPECT_EQ(describe(run(repository.getAssessmentCategories(QStringLiteral("u")))), c.expected) << c.name;
}

// Second case traced: assessments 3 and 1 belong to series 5, and 2 belongs to series 6. The
// category lists 6 before 5, so the rows come out as s6[2] s5[3,1]. The stored values 1, 1 and an
// unknown 77 complete only s5, through member 1. In the third case, assessment 2 has no thumbnail
// and drops out of both categories, though the no-category case keeps it.
INSTANTIATE_TEST_SUITE_P(
    Repository, Sections,
    ::testing::Values(
        SectionCase{"no categories: one unnamed section with every assessment, thumbnail or not",
                    jsonList({assessment(1, "t.jpg", 7), assessment(2, "", 0), assessment(3, "t.jpg", 0)}),
                    "[]", jsonList({storedValue(2)}), "0 '': a1 a2* a3\n"},
        SectionCase{
            "a category with series: members by series id in backend order; one completed is enough",
            jsonList({assessment(3, "t.jpg", 5), assessment(1, "t.jpg", 5), assessment(2, "t.jpg", 6)}),
            R"([{"id": 9, "name": "C", "order": 1, "assessment_series": [)" + series(6, 1) + ", " +
                series(5, 2) + "]}]",
            jsonList({storedValue(1), storedValue(1), storedValue(77)}), "9 'C': s6[2] s5[3,1]*\n"},
        SectionCase{"two categories without series list the same assessments with a thumbnail",
                    jsonList({assessment(1, "t.jpg", 5), assessment(2, "", 0), assessment(3, "t.jpg", 0)}),
                    R"([{"id": 1, "name": "X", "assessment_series": []},
                        {"id": 2, "name": "Y", "order": 0, "assessment_series": []}])",
                    "[]", "1 'X': a1 a3\n2 'Y': a1 a3\n"},
        SectionCase{"a series without members keeps its row, not completed",
                    jsonList({assessment(1, "t.jpg", 0)}),
                    R"([{"id": 4, "name": "", "assessment_series": [)" + series(8, 0) + "]}]",
                    jsonList({storedValue(1)}), "4 '': s8[]\n"},
        SectionCase{"orders against backend order change nothing",
                    jsonList({assessment(2, "t.jpg", 0), assessment(1, "t.jpg", 0)}),
                    R"([{"id": 2, "name": "Late", "order": 9, "assessment_series": []},
                        {"id": 1, "name": "Early", "order": 1, "assessment_series": [)" +
                        series(3, 9) + ", " + series(4, 1) + "]}]",
                    "[]", "2 'Late': a2 a1\n1 'Early': s3[] s4[]\n"},
        // 2^53 and 2^53 + 1 are one double; 2^32 + 1 and 1 are one 32-bit integer.
        SectionCase{"ids past 32 bits and past 2^53 keep their series and marks apart",
                    jsonList({assessment(4294967297, "t.jpg", 9007199254740993),
                              assessment(1, "t.jpg", 9007199254740992), assessment(2, "t.jpg", 4294967297),
                              assessment(3, "t.jpg", 1)}),
                    R"([{"id": 9, "name": "C", "assessment_series": [)" + series(9007199254740993, 1) + ", " +
                        series(9007199254740992, 2) + ", " + series(4294967297, 3) + ", " + series(1, 4) +
                        "]}]",
                    jsonList({storedValue(4294967297)}),
                    "9 'C': s9007199254740993[4294967297]* s9007199254740992[1] s4294967297[2] s1[3]\n"}),
    [](const ::testing::TestParamInfo<SectionCase>& info) { return "case" + std::to_string(info.index); });

// Expects assessments, then values, then dimensions, then values again, each awaited before the
// next starts.
TEST(Repository, SendsFourRequestsOneAfterAnother) {
    FakeBackend backend;
    backend.answer(kAssessments, jsonList({assessment(1, "t.jpg", 0)}));
    backend.answer(kDimensions, R"({"assessment_series": [], "assessment_categories": []})");
    backend.answer(kValues, "[]");
    AssessmentsRepository repository(backend.client());
    // The space in the user id is sent as '+' and the '+' as %2B, as the expected query shows.
    run(repository.getAssessmentCategories(QStringLiteral("user 1+2")));
    EXPECT_EQ(backend.log,
              (QStringList{"GET /api/v1/assessments", "GET /api/v1/assessment_values?user_id=user+1%2B2",
                           "GET /api/v1/assessments_dimensions",
                           "GET /api/v1/assessment_values?user_id=user+1%2B2"}));
    EXPECT_EQ(backend.maxInFlight, 1);
}

// The call is obtained, then the repository destroyed, then run. The test passes only if the
// running call still reaches the client and makes all four requests.
TEST(Repository, KeepsItsClientWhenTheRepositoryGoesDuringACall) {
    FakeBackend backend;
    backend.answer(kAssessments, jsonList({assessment(1, "t.jpg", 0)}));
    backend.answer(kDimensions, R"({"assessment_series": [], "assessment_categories": []})");
    backend.answer(kValues, "[]");
    auto repository = std::make_unique<AssessmentsRepository>(backend.client());
    QCoro::Task<QList<AssessmentCategory>> call = repository->getAssessmentCategories(QStringLiteral("u"));
    repository.reset(); // a configuration message replaced the client and the repository
    EXPECT_EQ(describe(run(std::move(call))), "0 '': a1\n");
    // All four requests still go out after the reset.
    EXPECT_EQ(backend.log.size(), 4);
}

// What reaches the caller when one request fails: the wrapping happens only for the client's own error.
struct FailureCase {
    const char* name;
    QString path;   // the failing request's path
    int occurrence; // which request of that path fails (1 or 2)
    int status;     // the failing answer's status, 0 for a transport failure, -1 for a body that is not text
    const char* kind; // what the caller gets
};

// Returns "none" when the call succeeds. The first matching catch names the kind, so a type that
// would also match a later clause is reported by the earlier one. An exception none of the clauses
// match leaves the function and fails the test.
std::string kindOf(const std::function<void()>& call) {
    try {
        call();
        return "none";
    } catch (const GetAssessmentsFailure&) {
        return "GetAssessmentsFailure";
    } catch (const GetAssessmentCategoriesFailure&) {
        return "GetAssessmentCategoriesFailure";
    } catch (const GetAssessmentFailure&) {
        return "GetAssessmentFailure";
    } catch (const SubmitAssessmentValue&) {
        return "SubmitAssessmentValue";
    } catch (const ApiClientError&) {
        return "ApiClientError";
    } catch (const api::HttpClientError&) {
        return "HttpClientError";
    } catch (const api::DecodingError&) {
        return "DecodingError";
    }
}

// A 500 on the assessments or first values request becomes GetAssessmentsFailure. A 500 on
// dimensions or the second values request becomes GetAssessmentCategoriesFailure. Transport and
// decoding errors reach the caller unwrapped.
TEST(Repository, WrapsOnlyTheClientsOwnErrors) {
    const FailureCase cases[] = {
        {"assessments 500", kAssessments, 1, 500, "GetAssessmentsFailure"},
        {"first values 500", kValues, 1, 500, "GetAssessmentsFailure"},
        {"dimensions 500", kDimensions, 1, 500, "GetAssessmentCategoriesFailure"},
        {"second values 500", kValues, 2, 500, "GetAssessmentCategoriesFailure"},
        {"assessments unreachable", kAssessments, 1, 0, "HttpClientError"},
        {"dimensions unreachable", kDimensions, 1, 0, "HttpClientError"},
        {"second values undecodable", kValues, 2, -1, "DecodingError"},
    };
    for (const FailureCase& c : cases) {
        // Each case gets a new backend, client and counters, so no case sees another's requests.
        FakeBackend backend;
        std::shared_ptr<PlyxApi> client = backend.client();
        auto seen = std::make_shared<std::map<QString, int>>();
        // Replaces only the GET function. The backend's POST function stays but is not used here.
        client->setGetFunction([c, seen](QUrl url, Headers) -> QCoro::Task<Response> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            // Because of &&, the counter moves only on the failing path. For example, with kValues
            // and occurrence 2, the first values request counts 1 and gets "[]", and the second
            // counts 2 and fails.
            if (url.path() == c.path && ++(*seen)[url.path()] == c.occurrence) {
                if (c.status == 0)
                    throw api::HttpClientError("connection refused");
                if (c.status == -1)
                    co_return Response{200, {}, QByteArray("\xff\xfe not text")};
                co_return Response{c.status, {}, "boom"};
            }
            if (url.path() == kAssessments)
                co_return Response{200, {}, resultBody(jsonList({assessment(1, "t.jpg", 0)}))};
            if (url.path() == kDimensions)
                co_return Response{
                    200, {}, resultBody(R"({"assessment_series": [], "assessment_categories": []})")};
            // Any other path, meaning the values requests, gets an empty list.
            co_return Response{200, {}, resultBody("[]")};
        });
        AssessmentsRepository repository(client);
        EXPECT_EQ(kindOf([&] { (void)run(repository.getAssessmentCategories(QStringLiteral("u"))); }), c.kind)
            << c.name;
    }
}

TEST(Repository, OneAssessmentAndTheSubmission) {
    FakeBackend backend;
    backend.answer(QStringLiteral("/api/v1/assessments/7"), assessment(7, "t.jpg", 0));
    // Set directly rather than through answer(), so the 500 and its body stay unwrapped.
    backend.answers[QStringLiteral("/api/v1/assessments/8")] = {500, {}, "boom"};
    // A 200 whose body is not wrapped by resultBody. The two submissions below pass with it, so a
    // 200 submission is not failed on its body.
    backend.answers[kValues] = {200, {}, "ignored"};
    AssessmentsRepository repository(backend.client());

    const api::Assessment seven = run(repository.getAssessment(7));
    EXPECT_EQ(seven.id, 7);
    // A single fetched assessment comes back not completed.
    EXPECT_FALSE(seven.completed);
    EXPECT_EQ(kindOf([&] { (void)run(repository.getAssessment(404)); }), "GetAssessmentFailure");
    EXPECT_EQ(kindOf([&] { (void)run(repository.getAssessment(8)); }), "GetAssessmentFailure");

    api::AssessmentValueMap single;
    single.set(12, QStringLiteral("5"));
    api::AssessmentValueMap bilateral;
    bilateral.set(19, api::BilateralAnswer{QStringLiteral("2"), QStringLiteral("4")});
    run(repository.submitAssessmentValue(QStringLiteral("demo-user"), single));
    run(repository.submitAssessmentValue(QStringLiteral("demo-user"), bilateral));
    // The three getAssessment GETs recorded empty bodies at indexes 0 to 2, so the two posts sit
    // at 3 and 4.
    ASSERT_EQ(backend.bodies.size(), 5);
    // A one-element array whose assessment id is a string key. The bilateral answer becomes an
    // object with left_value and right_value.
    EXPECT_EQ(backend.bodies[3], R"([{"user_id":"demo-user","assessment_values":{"12":"5"}}])");
    EXPECT_EQ(backend.bodies[4],
              R"([{"user_id":"demo-user","assessment_values":{"19":{"left_value":"2","right_value":"4"}}}])");

    // A 201 is wrapped as SubmitAssessmentValue even with an empty body.
    backend.answers[kValues] = {201, {}, ""};
    EXPECT_EQ(kindOf([&] { run(repository.submitAssessmentValue(QStringLiteral("u"), single)); }),
              "SubmitAssessmentValue");
    // `throws` is checked before `answers`, so the 201 set above is never reached and the
    // transport error passes through unwrapped.
    backend.throws[kValues] = std::make_exception_ptr(api::HttpClientError("no route"));
    EXPECT_EQ(kindOf([&] { run(repository.submitAssessmentValue(QStringLiteral("u"), single)); }),
              "HttpClientError");
}

} // namespace
} // namespace plyx::assessments
