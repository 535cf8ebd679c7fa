// The assessments, prescriptions and relief resources against the fixture backend over real HTTP.

#include "plyx_api.h"
#include "test_support.h"

#include <plyx/testing/fixture_backend.h>

#include <gtest/gtest.h>

#include <set>

namespace plyx::api {
namespace {

using nlohmann::ordered_json;
using plyx::testing::FixtureBackend;
using testing::run;

// The same key is passed to backend->start and to every PlyxApi the fixture builds, so the client
// always sends the key the backend was started with.
const QString kKey = QStringLiteral("wire-key");

// One fixture backend serves the whole suite and each test gets a fresh client. The backend is
// reset before every test, so recorded requests and stored values never carry over between tests.
class FirstClientWire : public ::testing::Test {
protected:
    // The backend is created once for all tests, because starting it is the costly part. SetUp
    // still checks it for null before each test.
    static void SetUpTestSuite() {
        backend = new FixtureBackend;
        ASSERT_TRUE(backend->start(kKey));
    }
    // Nulling the pointer after the delete means a SetUp that runs after teardown fails on the
    // null check instead of using a freed backend.
    static void TearDownTestSuite() {
        delete backend;
        backend = nullptr;
    }
    // SetUp must call reset before the client is built, so that requestLines() in each test lists
    // only that test's requests. The order checks in several tests depend on this.
    void SetUp() override {
        ASSERT_NE(backend, nullptr);
        backend->reset();
        api = std::make_unique<PlyxApi>(kKey, backend->baseUrl());
    }

    // The requests the backend saw, as "METHOD path?query".
    static std::vector<std::string> requestLines() {
        // Each recorded request becomes one comparable line, in the order the backend recorded
        // them.
        std::vector<std::string> lines;
        for (const ordered_json& request : backend->requests()) {
            std::string line =
                request["method"].get<std::string>() + " " + request["path"].get<std::string>();
            // A "?" is added only when the query is non-empty. So a list fetch gives "GET
            // /api/v1/assessments" with no trailing "?", while the segment fetch gives "GET
            // /api/v1/body_segments/body_segment_exercises?user_id=demo-user&exclude_all_equipment=true".
            if (!request["query"].get<std::string>().empty()) {
                line += "?" + request["query"].get<std::string>();
            }
            lines.push_back(line);
        }
        return lines;
    }

    // This builds an absolute media address under the running backend's base URL. For example,
    // media("squat.mp4") gives baseUrl + "/media/squat.mp4", and media("") gives the bare prefix
    // that everyMediaAddressIsServed strips.
    QString media(const char* name) const { return backend->baseUrl() + QStringLiteral("/media/") + name; }

    // The pointer is inline static so it can be defined in the class. It is shared by the static
    // suite hooks and every test instance.
    static inline FixtureBackend* backend = nullptr;
    std::unique_ptr<PlyxApi> api;
};

// The list must hold every assessment type, at least one bilateral assessment and at least one
// without a video. None of them may come back completed, because the reader never sets that flag
// from backend data.
TEST_F(FirstClientWire, assessmentsComeInEveryInputKindAndOneCanBeMissing) {
    const QList<Assessment> assessments = run(api->assessmentsResource().getAssessments());
    ASSERT_GE(assessments.size(), 4);
    std::set<AssessmentType> types;
    bool bilateral = false;
    bool withoutVideo = false;
    for (const Assessment& a : assessments) {
        types.insert(a.assessmentType);
        bilateral = bilateral || a.isBilateral;
        withoutVideo = withoutVideo || a.assessmentVideo.isEmpty();
        EXPECT_FALSE(a.completed);
    }
    // Four distinct values in the set means each of the four AssessmentType values appears at
    // least once.
    EXPECT_EQ(types.size(), 4u);
    EXPECT_TRUE(bilateral);
    EXPECT_TRUE(withoutVideo);

    // Id 10 is the first listed assessment. Fetching it alone must give a record equal field for
    // field to the one in the list.
    const std::optional<Assessment> squat = run(api->assessmentsResource().getAssessment(10));
    ASSERT_TRUE(squat.has_value());
    EXPECT_EQ(squat->label, QStringLiteral("Deep squat"));
    EXPECT_EQ(squat->assessmentVideo, media("squat.mp4"));
    EXPECT_EQ(*squat, assessments.first());
    // An unknown id gives std::nullopt, not an error, and still costs one request.
    EXPECT_EQ(run(api->assessmentsResource().getAssessment(999)), std::nullopt);

    // The lines are compared in order: first the list, then the two single fetches. Each call
    // makes exactly one request.
    EXPECT_EQ(requestLines(),
              (std::vector<std::string>{"GET /api/v1/assessments", "GET /api/v1/assessments/10",
                                        "GET /api/v1/assessments/999"}));
}

TEST_F(FirstClientWire, dimensionsGroupTheSeriesIntoCategories) {
    const AssessmentsDimensions dimensions = run(api->assessmentsResource().getAssessmenstDimensions());
    ASSERT_EQ(dimensions.assessmentSeries.size(), 4);
    EXPECT_EQ(dimensions.assessmentSeries[0].thumbnailUrl, media("squat.jpg"));
    // This series has no order in the backend data, so the reader defaults the order to 0.
    EXPECT_EQ(dimensions.assessmentSeries[2].order, 0); // not given
    ASSERT_EQ(dimensions.assessmentCategories.size(), 4);
    EXPECT_EQ(dimensions.assessmentCategories[1].assessmentSeries.size(), 2);
    // Categories may hold no series. The last two come back as empty lists, not as missing values.
    EXPECT_TRUE(dimensions.assessmentCategories[2].assessmentSeries.isEmpty());
    EXPECT_TRUE(dimensions.assessmentCategories[3].assessmentSeries.isEmpty());
}

TEST_F(FirstClientWire, aSubmissionShowsInTheStoredValues) {
    // The space and the plus sign check query encoding. The space must go out as "+" and the plus
    // as "%2B", as the first recorded query below shows.
    const QString user = QStringLiteral("wire user+1");
    EXPECT_TRUE(run(api->assessmentsResource().getUserAssessmentsValues(user)).isEmpty());

    AssessmentValueMap values;
    values.set(10, QStringLiteral("3"));
    values.set(11, BilateralAnswer{QStringLiteral("8"), QStringLiteral("6")});
    // The submission is the second of the four requests counted further down, between the two
    // reads of stored values.
    run(api->assessmentsResource().submitAssessmentValue(values, user));

    const QList<UserAssessmentValue> stored = run(api->assessmentsResource().getUserAssessmentsValues(user));
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].userId, user);
    EXPECT_EQ(stored[0].assessmentId, 10);
    EXPECT_EQ(stored[0].value, QStringLiteral("3"));
    EXPECT_EQ(stored[1].assessmentId, 11);
    // A bilateral answer is stored as left and right values, so its single value reads back as
    // std::nullopt.
    EXPECT_EQ(stored[1].value, std::nullopt);
    EXPECT_EQ(stored[1].leftValue, QStringLiteral("8"));
    EXPECT_EQ(stored[1].rightValue, QStringLiteral("6"));
    // Another user sees none of them.
    EXPECT_TRUE(
        run(api->assessmentsResource().getUserAssessmentsValues(QStringLiteral("wire user"))).isEmpty());

    // The requests, in order, are: GET values (empty), POST submission, GET values, and GET values
    // for the other user.
    const ordered_json requests = backend->requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0]["query"], "user_id=wire+user%2B1");
    EXPECT_EQ(requests[1]["content_type"], "application/json");
    // The body is a one-element array holding the user id and the answers keyed by decimal
    // assessment id. A bilateral answer is written as an object with left_value and right_value.
    EXPECT_EQ(
        requests[1]["body"].dump(),
        R"([{"user_id":"wire user+1","assessment_values":{"10":"3","11":{"left_value":"8","right_value":"6"}}}])");

    // The backend refuses an answer for an assessment it does not know.
    AssessmentValueMap unknown;
    unknown.set(999, QStringLiteral("1"));
    // A normal return reaches ADD_FAILURE. Only the ApiClientError path passes.
    try {
        run(api->assessmentsResource().submitAssessmentValue(unknown, user));
        ADD_FAILURE() << "accepted an unknown assessment";
    } catch (const ApiClientError& error) {
        // Only the prefix is checked: the method, the path, status 400, and the opening
        // parenthesis of the response part.
        EXPECT_TRUE(error.message.startsWith(QStringLiteral(
            "POST /api/v1/assessment_values returned status 400 with the following response: (")))
            << error.message.toStdString();
    }
}

TEST_F(FirstClientWire, prescriptionsComeBySegmentAndOneAtATime) {
    const QList<BodySegmentExercise> segments =
        run(api->prescriptionsResource().getBodySegmentExercises(QStringLiteral("demo-user")));
    // Four segments come back. The third has no prescribed exercises and the second has at least
    // one.
    ASSERT_EQ(segments.size(), 4);
    EXPECT_EQ(segments[0].label, QStringLiteral("Lower back"));
    EXPECT_TRUE(segments[2].prescribedExercises.isEmpty());
    ASSERT_FALSE(segments[1].prescribedExercises.isEmpty());
    EXPECT_EQ(segments[1].prescribedExercises[0].exerciseVideo, media("lunge.mp4"));

    const std::optional<PrescribedExercise> squat =
        run(api->prescriptionsResource().getPrescribedExercise(104));
    ASSERT_TRUE(squat.has_value());
    // A null recommended duration in the backend data reads as 0.
    EXPECT_EQ(squat->recommendedDuration, 0); // null in the data
    // Exercise 104, fetched alone, must equal the second exercise of the second segment.
    EXPECT_EQ(*squat, segments[1].prescribedExercises[1]);
    EXPECT_EQ(run(api->prescriptionsResource().getPrescribedExercise(999)), std::nullopt);

    // The client adds exclude_all_equipment=true after the user id on the segment request. Single
    // exercises are fetched from the partner_exercises path.
    EXPECT_EQ(
        requestLines(),
        (std::vector<std::string>{
            "GET /api/v1/body_segments/body_segment_exercises?user_id=demo-user&exclude_all_equipment=true",
            "GET /api/v1/partner_exercises/104", "GET /api/v1/partner_exercises/999"}));
}

TEST_F(FirstClientWire, reliefFlowGoesNodeByNodeAndFollowsTheAnswers) {
    ReliefResource& relief = api->reliefResource();
    // Each step asks relief flow 1 for the page after `node`, with the given answers. It returns
    // the response's written JSON so that each step is compared as exact text.
    const auto step = [&](const AssessmentValueMap& values, qint64 node) {
        const ReliefResponse response = run(relief.nextPage(values, node, 1));
        return json::dump(response.toJson()).toStdString();
    };
    AssessmentValueMap answers;
    // With no answers, the flow runs 0 → 1 → 2 → 3 → end. The end is written as both node_id and
    // page null.
    EXPECT_EQ(step(answers, 0), R"({"node_id":1,"page":{"type":"Assessment","id":12}})");
    EXPECT_EQ(step(answers, 1), R"({"node_id":2,"page":{"type":"Prescription","id":101}})");
    EXPECT_EQ(step(answers, 2), R"({"node_id":3,"page":{"type":"Infographic","id":1}})");
    EXPECT_EQ(step(answers, 3), R"({"node_id":null,"page":null})");
    // Another answer to the first assessment takes the other branch.
    answers.set(12, QStringLiteral("3"));
    // Node 1 now leads to node 4, because the request carries the answer to assessment 12 (see the
    // body check that follows).
    EXPECT_EQ(step(answers, 1), R"({"node_id":4,"page":{"type":"Infographic","id":2}})");
    // The POST body carries the current node and the answers keyed by decimal id. The flow id goes
    // into the path instead.
    EXPECT_EQ(backend->requests().back()["body"].dump(),
              R"({"current_node":1,"assessment_values":{"12":"3"}})");
    EXPECT_EQ(backend->requests().back()["path"], "/api/v1/relief/1/next_page");

    // The last answer of flow 2 has no "node_id" key at all.
    EXPECT_EQ(json::dump(run(relief.nextPage({}, 12, 2)).toJson()),
              QByteArray(R"({"node_id":null,"page":null})"));

    // Flow 99 does not exist. The call must throw rather than return an empty response.
    try {
        (void)run(relief.nextPage({}, 0, 99));
        ADD_FAILURE() << "an unknown flow answered";
    } catch (const ApiClientError& error) {
        // The backend's answer is {"success":false,"error_message":"relief flow not found"}.
        EXPECT_EQ(error.message,
                  QStringLiteral(R"(POST /api/v1/relief/:reliefId/next_page returned status 404 )"
                                 R"(with the following response: (57 bytes))"));
    }
}

// A backend that closes the connection without answering receives one request per call, a GET and a POST
// alike, however often the call is made: each call fails once, with one warning, and stores nothing.
TEST_F(FirstClientWire, aConnectionClosedUnansweredReceivesOneRequestPerCall) {
    // Each entry pairs the method and path that the fault targets with a coroutine making the
    // matching client call.
    struct Call {
        std::string method;
        std::string path;
        std::function<QCoro::Task<>(PlyxApi&)> call;
    };
    // The three calls cover one GET and two POSTs, one of which is the events submission.
    const Call calls[] = {
        {"GET", "/api/v1/assessments",
         [](PlyxApi& client) -> QCoro::Task<> { co_await client.assessmentsResource().getAssessments(); }},
        {"POST", "/api/v1/assessment_values",
         [](PlyxApi& client) -> QCoro::Task<> {
             AssessmentValueMap values;
             values.set(10, QStringLiteral("3"));
             co_await client.assessmentsResource().submitAssessmentValue(values, QStringLiteral("u"));
         }},
        {"POST", "/api/v1/events",
         [](PlyxApi& client) -> QCoro::Task<> {
             co_await client.eventsResource().submitEvent(
                 {QStringLiteral("u"), QStringLiteral("assessment_submitted")});
         }},
    };
    // Per call, the backend is reset and a fault is set that closes the connection unanswered for
    // just that method and path.
    for (const Call& call : calls) {
        SCOPED_TRACE(call.method + " " + call.path);
        backend->reset();
        backend->setFault({{"method", call.method}, {"path", call.path}, {"close_connection", true}});
        // Two attempts show that repeating the call adds exactly one request each time. After
        // attempt n, the backend holds n identical lines.
        for (std::size_t attempt = 1; attempt <= 2; ++attempt) {
            // A new capture is made for each attempt, so the single-warning check applies to each
            // call on its own.
            testing::LogCapture log;
            // If the call returns without throwing, this sentinel stays and the message comparison
            // fails with a readable value.
            std::string error = "<no error>";
            try {
                run(call.call(*api));
            } catch (const HttpClientError& failure) {
                error = failure.what();
            }
            // The call has ended: a request sent again would have gone before it failed.
            EXPECT_EQ(error, call.method + " " + call.path + " failed: Connection closed before the answer");
            EXPECT_EQ(requestLines(), std::vector<std::string>(attempt, call.method + " " + call.path));
            EXPECT_EQ(log.warnings().size(), 1) << log.all().toStdString();
        }
        // Both POST cases also leave no event stored.
        EXPECT_TRUE(backend->postedEvents().empty());
        backend->clearFaults();
        // With the fault cleared, user "u" still has no stored values. This shows the failed
        // assessment_values POST stored nothing.
        EXPECT_TRUE(run(api->assessmentsResource().getUserAssessmentsValues(QStringLiteral("u"))).isEmpty());
    }
}

// Every media address in the first client's data is served by the backend, except the two that the
// prescriptions keep for the player's failure paths: a clip the backend answers with 404 and a video on a
// port where nothing listens.
TEST_F(FirstClientWire, everyMediaAddressIsServed) {
    // A set collects the addresses, so media shared between records is fetched only once.
    std::set<QString> addresses;
    for (const Assessment& a : run(api->assessmentsResource().getAssessments())) {
        addresses.insert(a.assessmentThumbnail);
        addresses.insert(a.assessmentVideo);
        for (const AvailableAssessmentValue& v : a.availableAssessmentValues) {
            addresses.insert(v.assessmentValueImage);
        }
    }
    for (const AssessmentSerie& s :
         run(api->assessmentsResource().getAssessmenstDimensions()).assessmentSeries) {
        addresses.insert(s.thumbnailUrl);
    }
    for (const BodySegmentExercise& s :
         run(api->prescriptionsResource().getBodySegmentExercises(QStringLiteral("u")))) {
        for (const PrescribedExercise& e : s.prescribedExercises) {
            for (const QString& address :
                 {e.exerciseVideo, e.exerciseImage, e.exerciseAudioCue, e.exerciseAudioName}) {
                addresses.insert(address);
            }
        }
    }
    // Records without a given medium hold an empty string. It is dropped so that only real
    // addresses are checked.
    addresses.erase(QString());
    // The address on port 1 must be present exactly once. It is then removed, since no server is
    // expected there.
    EXPECT_EQ(addresses.erase(QStringLiteral("http://127.0.0.1:1/dead_bug.mp4")), 1u);
    const QString missing = media("missing_tip.mp3");
    // The missing clip must be listed once and must answer 404. It is then taken out of the set
    // that must answer 200.
    EXPECT_EQ(addresses.erase(missing), 1u);
    EXPECT_EQ(backend->send("GET", QStringLiteral("/media/missing_tip.mp3")).status, 404);
    // At least ten distinct served addresses remain, so the loop cannot pass on an almost empty
    // set.
    EXPECT_GE(addresses.size(), 10u);
    const QString prefix = media("");
    // Every remaining address must lie under the backend's media prefix. The path sent is built by
    // stripping that prefix, and each request must answer 200 with a non-empty body.
    for (const QString& address : addresses) {
        ASSERT_TRUE(address.startsWith(prefix)) << address.toStdString();
        const auto result = backend->send("GET", QStringLiteral("/media/") + address.mid(prefix.size()));
        EXPECT_EQ(result.status, 200) << address.toStdString();
        EXPECT_FALSE(result.body.isEmpty()) << address.toStdString();
    }
}

} // namespace
} // namespace plyx::api
