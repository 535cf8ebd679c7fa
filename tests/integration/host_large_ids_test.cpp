// Ids beyond what a QML number holds, through the desktop host against the fixture backend: every route and
// every tap that carries an id, each walked in one host run for the four sizes (past a 32-bit int, equal to
// 12 in its low 32 bits, past 2^53, the largest signed 64-bit integer), configurations sent one after the
// other on the host's standard input. The backend's answers that carry the ids are the fixture's own
// records with their ids replaced, so every page lays out as it does with the fixture's data; what the
// backend then receives must name every id whole.
#include "host_session.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <QImage>
#include <QRect>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using nlohmann::ordered_json;
using plyx::testing::FixtureBackend;
using plyx::testing::HostSession;
using plyx::testing::kSessionBuilderSteps;
using plyx::testing::requestLines;
using plyx::testing::SessionBuilderStep;
using plyx::testing::settle;
using plyx::testing::waitUntil;

namespace {

constexpr auto kKey = "host-ids-key";
constexpr int kCentreX = 195;

// 2^31, 2^32 + 12, 2^53 + 1 and 2^63 - 1.
constexpr qint64 kIds[] = {2147483648LL, 4294967308LL, 9007199254740993LL, 9223372036854775807LL};

QString text(qint64 id) {
    return QString::number(id);
}

// A configuration line for `user`, with `extra` keys appended (written as `,"key":value`).
QString configuration(const FixtureBackend& backend, const QString& startingPage, const QString& extra = {},
                      const QString& user = QStringLiteral("ids user")) {
    return QStringLiteral(R"({"apiKey":"%1","userId":"%5","apiBaseUrl":"%2","startingPage":"%3"%4})")
        .arg(kKey, backend.baseUrl(), startingPage, extra, user);
}

// The fixture's own answer to a GET, as the module would read it.
ordered_json fetched(FixtureBackend& backend, const QString& pathAndQuery) {
    const plyx::testing::HttpResult reply =
        backend.send("GET", pathAndQuery, {{"Authorization", QByteArray("Apikey ") + kKey}});
    return ordered_json::parse(reply.body.toStdString());
}

// Answers `method path` with `body` from now on, in place of the fixture's own answer.
void serve(FixtureBackend& backend, const char* method, const std::string& path, const ordered_json& body) {
    backend.setFault({{"method", method}, {"path", path}, {"body", body.dump()}});
}

// The bodies the backend received with `method path`, parsed, in order.
std::vector<ordered_json> bodies(FixtureBackend& backend, const std::string& method,
                                 const std::string& path) {
    std::vector<ordered_json> found;
    for (const ordered_json& request : backend.requests()) {
        if (request["method"] == method && request["path"] == path)
            found.push_back(request["body"].is_string()
                                ? ordered_json::parse(request["body"].get<std::string>(), nullptr, false)
                                : request["body"]);
    }
    return found;
}

// What the backend received so far, for failure messages.
std::string received(FixtureBackend& backend) {
    return requestLines(backend).filter(QStringLiteral("/api/")).join('\n').toStdString();
}

// Waits until the backend has received `line` ("METHOD path?query").
::testing::AssertionResult receives(FixtureBackend& backend, const QString& line, int timeoutMs = 15000) {
    if (waitUntil([&] { return requestLines(backend).contains(line); }, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "never received " << line.toStdString() << " but:\n"
                                         << received(backend);
}

// The host started on the splash page, taken back there between two routes: every configuration that
// names another starting page builds the frame anew, so each route starts from its first page.
class HostIds : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(backend.start(kKey));
        host = std::make_unique<HostSession>(configuration(backend, QStringLiteral("splash-page")));
        ASSERT_TRUE(host->waitForStack(QStringLiteral("splash-page"))) << trace();
    }

    // Sends a configuration and waits until its first page is the whole stack.
    ::testing::AssertionResult open(const QString& startingPage, const QString& stack,
                                    const QString& extra = {},
                                    const QString& user = QStringLiteral("ids user")) {
        if (!host->send(configuration(backend, startingPage, extra, user)))
            return ::testing::AssertionFailure() << "the configuration could not be sent";
        if (!host->waitForStack(stack))
            return ::testing::AssertionFailure() << "no " << stack.toStdString() << ":\n" << trace();
        return ::testing::AssertionSuccess();
    }

    // Back on the splash page, with the previous frame gone: its pages are deleted, and the holders only they
    // watched themselves released, on the passes of the event loop after the new frame came, so the next
    // route starts from holders of its own once the module has answered a message sent after that. A holder
    // watched only through other holders goes a pass after each of them (see the session builder's).
    ::testing::AssertionResult backToSplash() {
        const ::testing::AssertionResult opened = open("splash-page", "splash-page");
        if (!opened)
            return opened;
        const auto replies = [&] {
            host->readOutput();
            return host->traceLines().filter(QStringLiteral("getResult: ok")).size();
        };
        const qsizetype before = replies();
        if (!host->send(configuration(backend, QStringLiteral("splash-page"))) ||
            !waitUntil([&] { return replies() > before; }))
            return ::testing::AssertionFailure() << "the module did not answer on the splash page:\n"
                                                 << trace();
        return ::testing::AssertionSuccess();
    }

    std::string trace() const { return host->traceLines().join('\n').toStdString(); }

    FixtureBackend backend;
    std::unique_ptr<HostSession> host;
};

// The starting pages "assessment" and "workout" fetch the assessment and the template they were given.
TEST_F(HostIds, StartingPagesFetchTheirIdsWhole) {
    for (const qint64 id : kIds) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(open("assessment", "assessment", QStringLiteral(R"(,"assessmentId":%1)").arg(id)));
        ASSERT_TRUE(receives(backend, "GET /api/v1/assessments/" + text(id)));
        ASSERT_TRUE(open("workout", "quorix-session-loading", QStringLiteral(R"(,"workoutId":%1)").arg(id)));
        ASSERT_TRUE(receives(backend, "GET /api/v1/workout_templates/" + text(id) +
                                          "/generate_workout?user_id=ids+user"));
    }
    // Nothing else was asked for: no id arrived cut or rounded.
    QStringList expected;
    for (const qint64 id : kIds)
        expected << "GET /api/v1/assessments/" + text(id)
                 << "GET /api/v1/workout_templates/" + text(id) + "/generate_workout?user_id=ids+user";
    EXPECT_EQ(requestLines(backend).filter(QRegularExpression("assessments/|workout_templates/")), expected);
}

// The relief flow of a large id asks its next page under that id; its assessment step, whose page id is
// large, fetches that assessment, and the answer goes back under the assessment's id.
TEST_F(HostIds, ReliefFlowAndItsAssessmentStepKeepTheirIds) {
    constexpr int kGetStartedY = 819;
    constexpr int kFirstChoiceY = 252; // "Past my toes", value "3"
    constexpr int kConfirmY = 811;
    const ordered_json sample = fetched(backend, "/api/v1/assessments/15");
    for (const qint64 id : kIds) {
        SCOPED_TRACE(id);
        const std::string nextPage = "/api/v1/relief/" + std::to_string(id) + "/next_page";
        ordered_json assessment = sample;
        assessment["result"]["id"] = id;
        for (ordered_json& value : assessment["result"]["available_assessment_values"])
            value["assessment_id"] = id;
        serve(backend, "GET", "/api/v1/assessments/" + std::to_string(id), assessment);
        serve(backend, "POST", nextPage,
              {{"result", {{"node_id", 1}, {"page", {{"type", "Assessment"}, {"id", id}}}}}});

        ASSERT_TRUE(open("relief", "relief", QStringLiteral(R"(,"reliefId":%1)").arg(id)));
        ASSERT_TRUE(host->clickUntil(kCentreX, kGetStartedY, [&] {
            return host->stack() == QStringLiteral("relief > relief-flow");
        })) << trace();
        ASSERT_TRUE(receives(backend, "GET /api/v1/assessments/" + text(id)));
        // The answer once the step is drawn and still, then the confirm button, which is there only once an
        // answer is chosen, until the flow asks for its next page again.
        ASSERT_TRUE(host->clickUntilViewChanges(kCentreX, kFirstChoiceY)) << trace();
        ASSERT_TRUE(host->clickUntil(kCentreX, kConfirmY, [&] {
            return bodies(backend, "POST", nextPage).size() >= 2;
        })) << received(backend);
        const ordered_json answered = {{"current_node", 1},
                                       {"assessment_values", {{std::to_string(id), "3"}}}};
        EXPECT_EQ(bodies(backend, "POST", nextPage),
                  (std::vector<ordered_json>{
                      {{"current_node", 0}, {"assessment_values", ordered_json::object()}}, answered}));
        ASSERT_TRUE(backToSplash());
    }
}

// A prescription card of a large id opens the player on that exercise.
TEST_F(HostIds, PrescriptionCardsOpenTheirExercises) {
    constexpr int kFirstCardX = 90; // the first card of the first segment
    constexpr int kFirstCardY = 280;
    const std::string listPath = "/api/v1/body_segments/body_segment_exercises";
    const ordered_json sample = fetched(backend, QString::fromStdString(listPath) + "?user_id=ids+user");
    for (const qint64 id : kIds) {
        SCOPED_TRACE(id);
        ordered_json list = sample;
        list["result"][0]["prescribed_execises"][0]["id"] = id;
        serve(backend, "GET", listPath, list);
        ASSERT_TRUE(open("prescriptions", "prescriptions"));
        ASSERT_TRUE(host->clickUntil(kFirstCardX, kFirstCardY, [&] {
            return requestLines(backend).contains("GET /api/v1/partner_exercises/" + text(id));
        })) << received(backend);
        ASSERT_TRUE(backToSplash());
    }
    EXPECT_EQ(requestLines(backend).filter("partner_exercises").size(), qsizetype(std::size(kIds)))
        << received(backend);
}

// A template of a large id tapped on "minis" is the workout that the loading page fetches.
TEST_F(HostIds, PreGeneratedSessionsFetchTheTappedTemplate) {
    constexpr int kTileX = 283; // "Desk Break Stretch", the fourth tile of the grid of every template
    constexpr int kTileY = 434;
    const std::string listPath = "/api/v1/workout_templates/list";
    const ordered_json sample = fetched(backend, QString::fromStdString(listPath) + "?user_id=ids+user");
    for (const qint64 id : kIds) {
        SCOPED_TRACE(id);
        ordered_json list = sample;
        for (ordered_json& workoutTemplate : list["result"]) {
            if (workoutTemplate["name"] == "Desk Break Stretch")
                workoutTemplate["id"] = id;
        }
        serve(backend, "GET", listPath, list);
        ASSERT_TRUE(open("minis", "minis"));
        ASSERT_TRUE(host->clickUntil(kTileX, kTileY, [&] {
            return host->stack() == QStringLiteral("minis > quorix-session-loading");
        })) << trace();
        ASSERT_TRUE(receives(backend, "GET /api/v1/workout_templates/" + text(id) +
                                          "/generate_workout?user_id=ids+user"));
        ASSERT_TRUE(backToSplash());
    }
    EXPECT_EQ(requestLines(backend).filter("/generate_workout").size(), qsizetype(std::size(kIds)))
        << received(backend);
}

// An equipment answer of a large id is asked for as "available_equipment[ID]=ID".
TEST_F(HostIds, SessionBuilderAsksForTheChosenEquipment) {
    constexpr int kBuildSessionY = 818;
    constexpr int kFirstTileY = 150; // inside the first tile, white once loaded
    const std::string equipmentPath = "/api/v1/exercises/equipment";
    const ordered_json sample = fetched(backend, QString::fromStdString(equipmentPath));
    for (const qint64 id : kIds) {
        SCOPED_TRACE(id);
        ordered_json equipment = sample;
        for (ordered_json& piece : equipment["result"]) {
            if (piece["label"] == "Mat")
                piece["id"] = id;
        }
        serve(backend, "GET", equipmentPath, equipment);
        const QString equipmentRequest = "GET " + QString::fromStdString(equipmentPath);
        const qsizetype asked = requestLines(backend).count(equipmentRequest);
        // Each size under a user of its own, so its builder asks for the questions anew. The previous
        // builder's questions are released a few passes of the event loop after its page, one holder after
        // the other, and a builder that comes before the last of them has gone takes them over as they are:
        // under the same user, with the previous size's equipment.
        const QString user = QStringLiteral("ids user %1").arg(id);
        ASSERT_TRUE(open("session-builder", "session-builder", {}, user));
        // The tiles take taps once the questions have arrived and the white tiles stand in the grey
        // placeholder's place.
        ASSERT_TRUE(waitUntil([&] { return requestLines(backend).count(equipmentRequest) > asked; }, 30000))
            << received(backend) << "\n"
            << trace();
        ASSERT_TRUE(waitUntil(
            [&] {
                const QImage view = host->view();
                return !view.isNull() && view.pixel(kCentreX, kFirstTileY) == qRgb(255, 255, 255);
            },
            30000))
            << "the questions did not show";
        // Each tile opened by its header, an answer chosen in it. The page has come to rest, so every tap is
        // taken and each is made once.
        ASSERT_TRUE(host->cameToRest());
        for (const SessionBuilderStep& step : kSessionBuilderSteps) {
            ASSERT_TRUE(host->clickOnce(kCentreX, step.headerY)) << step.what;
            ASSERT_TRUE(host->clickOnce(step.answerX, step.answerY)) << step.what;
        }
        ASSERT_TRUE(host->clickUntil(kCentreX, kBuildSessionY, [&] {
            return host->stack() == QStringLiteral("session-builder > quorix-session-loading");
        })) << trace();
        const QString idText = text(id);
        ASSERT_TRUE(
            receives(backend, "GET /api/v1/workout_templates/generate_workout_from_attributes?duration=10&"
                              "area_of_body=Core&modality=Mobility&user_id=" +
                                  QString(user).replace(' ', '+') + "&available_equipment%5B" + idText +
                                  "%5D=" + idText));
        // The loading step has made the builder, still under it, ask for its questions again.
        ASSERT_TRUE(
            waitUntil([&] { return requestLines(backend).count(equipmentRequest) > asked + 1; }, 30000))
            << received(backend);
        ASSERT_TRUE(host->waitForStack(QStringLiteral("session-builder > quorix-session-overview")))
            << trace();
        ASSERT_TRUE(backToSplash());
    }
}

// A series of a large id, whose one assessment has a large id too, opens from the list and submits its
// answer under the assessment's id.
TEST_F(HostIds, SeriesOpensAndSubmitsUnderItsAssessmentsId) {
    constexpr int kSeriesRowY = 240;   // "Lower body mobility", the first row
    constexpr int kFirstChoiceX = 111; // "Thighs below parallel"
    constexpr int kFirstChoiceY = 528;
    constexpr int kCompleteY = 810;
    const ordered_json assessments = fetched(backend, "/api/v1/assessments");
    const ordered_json dimensions = fetched(backend, "/api/v1/assessments_dimensions");
    const std::string submissions = "/api/v1/assessment_values";
    serve(backend, "POST", submissions, {{"result", nullptr}});
    for (const qint64 id : kIds) {
        SCOPED_TRACE(id);
        // Series 1 becomes series `id` with one member, the squat, whose id is `id` as well.
        ordered_json list = {{"result", ordered_json::array()}};
        for (ordered_json assessment : assessments["result"]) {
            if (assessment["id"] == 11)
                continue;
            if (assessment["id"] == 10) {
                assessment["id"] = id;
                assessment["assessment_series_id"] = id;
                for (ordered_json& value : assessment["available_assessment_values"])
                    value["assessment_id"] = id;
            }
            list["result"].push_back(assessment);
        }
        ordered_json seriesDimensions = dimensions;
        for (ordered_json& series : seriesDimensions["result"]["assessment_series"]) {
            if (series["id"] == 1)
                series["id"] = id;
        }
        for (ordered_json& category : seriesDimensions["result"]["assessment_categories"]) {
            for (ordered_json& series : category["assessment_series"]) {
                if (series["id"] == 1)
                    series["id"] = id;
            }
        }
        serve(backend, "GET", "/api/v1/assessments", list);
        serve(backend, "GET", "/api/v1/assessments_dimensions", seriesDimensions);

        // Each size under a user of its own: a retried tap of the previous size may still be posted late,
        // under the previous user.
        const QString user = QStringLiteral("ids user %1").arg(id);
        const auto submittedByUser = [&] {
            std::vector<ordered_json> found;
            for (const ordered_json& body : bodies(backend, "POST", submissions)) {
                if (body.is_array() && !body.empty() && body[0].value("user_id", "") == user.toStdString())
                    found.push_back(body);
            }
            return found;
        };
        ASSERT_TRUE(open("assessments", "assessments", {}, user));
        ASSERT_TRUE(host->clickUntil(kCentreX, kSeriesRowY, [&] {
            return host->stack() == QStringLiteral("assessments > assessment-series");
        })) << trace();
        // The answer once the page's foot stands still (the question above plays its video), which brings up
        // the button that completes the series; then that button.
        const QRect foot(0, kCompleteY - 40, 390, 80);
        ASSERT_TRUE(host->clickUntilViewChanges(kFirstChoiceX, kFirstChoiceY, 3, 5000, foot)) << trace();
        ASSERT_TRUE(host->clickUntil(kCentreX, kCompleteY, [&] { return !submittedByUser().empty(); }))
            << received(backend) << "\n"
            << trace();
        for (const ordered_json& body : submittedByUser()) {
            ASSERT_EQ(body.size(), 1u) << body.dump();
            ordered_json keys = ordered_json::array();
            for (const auto& [key, answer] : body[0]["assessment_values"].items())
                keys.push_back(key);
            EXPECT_EQ(keys, ordered_json::array({std::to_string(id)})) << body.dump();
        }
        ASSERT_TRUE(backToSplash());
    }
}

} // namespace
