// The assessment flows through the desktop host, clicked from outside its process, against the fixture
// backend: what the backend receives and what the host prints.
#include "host_session.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

using plyx::testing::FixtureBackend;
using plyx::testing::HostSession;

namespace {

constexpr auto kKey = "host-flow-key";

QString configuration(const FixtureBackend& backend, const QString& startingPage, const QString& extra = {}) {
    return QStringLiteral(R"({"apiKey":"%1","userId":"host user","apiBaseUrl":"%2","startingPage":"%3"%4})")
        .arg(kKey, backend.baseUrl(), startingPage, extra);
}

// The backend's requests as "METHOD path?query" lines.
QStringList requestLines(FixtureBackend& backend) {
    QStringList lines;
    for (const auto& request : backend.requests()) {
        QString line = QString::fromStdString(request["method"].get<std::string>() + " " +
                                              request["path"].get<std::string>());
        const std::string query = request["query"].is_string() ? request["query"].get<std::string>() : "";
        if (!query.empty())
            line += '?' + QString::fromStdString(query);
        lines.append(line);
    }
    return lines;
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
