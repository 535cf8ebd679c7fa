// The assessment flows through the desktop host, clicked from outside its process, against the fixture
// backend: what the backend receives and what the host prints.
#include "host_session.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

using plyx::testing::FixtureBackend;
using plyx::testing::HostSession;
using plyx::testing::requestLines;

namespace {

constexpr auto kKey = "host-flow-key";

QString configuration(const FixtureBackend& backend, const QString& startingPage, const QString& extra = {}) {
    return QStringLiteral(R"({"apiKey":"%1","userId":"host user","apiBaseUrl":"%2","startingPage":"%3"%4})")
        .arg(kKey, backend.baseUrl(), startingPage, extra);
}

} // namespace

TEST(HostAssessmentFlows, TheListSendsItsFourRequestsInOrder) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kKey));
    HostSession host(configuration(backend, QStringLiteral("assessments")));
    ASSERT_TRUE(host.waitForTrace(QRegularExpression(QStringLiteral("navigation: assessments$"))))
        << host.traceLines().join('\n').toStdString();
    ASSERT_TRUE(plyx::testing::waitUntil([&] { return requestLines(backend).size() >= 4; }));
    EXPECT_EQ(requestLines(backend).mid(0, 4).join('\n').toStdString(),
              "GET /api/v1/assessments\n"
              "GET /api/v1/assessment_values?user_id=host+user\n"
              "GET /api/v1/assessments_dimensions\n"
              "GET /api/v1/assessment_values?user_id=host+user");
}

// Started on one assessment: pick an answer, confirm, and leave with "All Done".
TEST(HostAssessmentFlows, OneAssessmentAnsweredAndSubmittedThenAllDone) {
    using plyx::testing::waitUntil;
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kKey));
    HostSession host(
        configuration(backend, QStringLiteral("assessment"), QStringLiteral(R"(,"assessmentId":12)")));
    ASSERT_TRUE(host.waitForTrace(QRegularExpression(QStringLiteral("navigation: assessment$"))));
    ASSERT_TRUE(waitUntil([&] { return requestLines(backend).contains("GET /api/v1/assessments/12"); }));

    auto posts = [&] {
        QStringList bodies;
        for (const auto& request : backend.requests()) {
            if (request["method"] == "POST" && request["path"] == "/api/v1/assessment_values")
                bodies.append(QString::fromStdString(request["body"].is_string()
                                                         ? request["body"].get<std::string>()
                                                         : request["body"].dump()));
        }
        return bodies;
    };
    // The first panel ("No discomfort", value 1) once the page is drawn and still (the list lays its panels
    // out under the question as the question takes its height, so an earlier click may find another panel
    // there), then the confirm button, which is there only once an answer is chosen.
    ASSERT_TRUE(host.clickUntilViewChanges(195, 260));
    ASSERT_TRUE(host.clickUntil(195, 810, [&] { return !posts().isEmpty(); }));
    ASSERT_TRUE(host.waitForTrace(QRegularExpression(QStringLiteral("dialog: \\w+ opened"))))
        << host.traceLines().join('\n').toStdString();
    EXPECT_EQ(posts(), QStringList{R"([{"user_id":"host user","assessment_values":{"12":"1"}}])"});

    // "All Done", once the dialog has come in; the module leaves once, however often it is pressed.
    for (int attempt = 0; attempt < 6 && host.running(); ++attempt) {
        ASSERT_TRUE(host.click(195, 802));
        host.waitForExit(2500);
    }
    ASSERT_TRUE(host.waitForExit()) << host.traceLines().join('\n').toStdString();
    EXPECT_EQ(host.exitCode(), 0);
    const QStringList results = host.outputLines();
    ASSERT_EQ(results.size(), 1) << host.outputLines().join('\n').toStdString();
    EXPECT_TRUE(results.first().contains(QStringLiteral(R"("assessmentsSubmitted":1)")))
        << results.first().toStdString();
    EXPECT_TRUE(results.first().contains(QStringLiteral(R"("assessmentsStarted":0)")))
        << results.first().toStdString();
    EXPECT_EQ(posts().size(), 1);
}

// User A's answer is held by the backend for 4 s; meanwhile the host configures the module for user B on the
// assessments list. When A's answer is stored, nothing of B's session hears of it: B's list is loaded once,
// no usage event carries B's id, and B leaves with no submission counted.
TEST(HostAssessmentFlows, AnAnswerStoredAfterTheNextUsersConfigurationCountsNothingForThem) {
    using plyx::testing::waitUntil;
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kKey));
    constexpr int kHeldMs = 4000;
    backend.setFault({{"method", "POST"}, {"path", "/api/v1/assessment_values"}, {"delay_ms", kHeldMs}});
    const QString userA =
        QStringLiteral(R"({"apiKey":"%1","userId":"user-a","apiBaseUrl":"%2","startingPage":"assessment",)"
                       R"("assessmentId":12})")
            .arg(kKey, backend.baseUrl());
    const QString userB =
        QStringLiteral(R"({"apiKey":"%1","userId":"user-b","apiBaseUrl":"%2","startingPage":"assessments"})")
            .arg(kKey, backend.baseUrl());
    // The module's info lines say when A's answer has come back.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("plyx.components.info=true"));
    HostSession host(userA, {}, environment);
    ASSERT_TRUE(host.waitForTrace(QRegularExpression(QStringLiteral("navigation: assessment$"))));
    ASSERT_TRUE(waitUntil([&] { return requestLines(backend).contains("GET /api/v1/assessments/12"); }));

    const auto posted = [&] { return requestLines(backend).count("POST /api/v1/assessment_values"); };
    // "No discomfort" once the page is drawn and still, then Confirm, until the answer has reached the
    // backend.
    ASSERT_TRUE(host.clickUntilViewChanges(195, 260));
    ASSERT_TRUE(host.clickUntil(195, 810, [&] { return posted() > 0; }));
    ASSERT_EQ(posted(), 1);
    ASSERT_TRUE(host.send(userB));
    ASSERT_TRUE(host.waitForStack(QStringLiteral("assessments")))
        << host.traceLines().join('\n').toStdString();

    // Once A's answer has come back, B leaves through the list's back button.
    ASSERT_TRUE(host.waitForTrace(
        QRegularExpression(QStringLiteral("an assessment submission ended after a new configuration")),
        kHeldMs + 15000))
        << host.traceLines().join('\n').toStdString();
    for (int attempt = 0; attempt < 5 && host.running(); ++attempt) {
        ASSERT_TRUE(host.click(41, 73));
        host.waitForExit(2500);
    }
    ASSERT_TRUE(host.waitForExit()) << host.traceLines().join('\n').toStdString();
    const QStringList results = host.outputLines();
    ASSERT_EQ(results.size(), 1) << results.join('\n').toStdString();
    EXPECT_TRUE(results.first().contains(QStringLiteral(R"("assessmentsSubmitted":0)")))
        << results.first().toStdString();
    for (const auto& event : backend.postedEvents())
        EXPECT_EQ(event.dump().find(R"("user-b")"), std::string::npos) << event.dump();
    EXPECT_EQ(requestLines(backend).count("GET /api/v1/assessments"), 1)
        << requestLines(backend).join('\n').toStdString();
    EXPECT_EQ(posted(), 1);
}
