// The prescriptions list through the desktop host against the fixture backend: the one request it sends
// for the user.
#include "host_session.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

using plyx::testing::FixtureBackend;
using plyx::testing::HostSession;

namespace {

constexpr auto kKey = "host-list-key";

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

TEST(HostPrescriptionsList, SendsOneRequestForTheUser) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kKey));
    HostSession host(
        QStringLiteral(
            R"({"apiKey":"%1","userId":"host user","apiBaseUrl":"%2","startingPage":"prescriptions"})")
            .arg(kKey, backend.baseUrl()));
    ASSERT_TRUE(host.waitForTrace(QRegularExpression(QStringLiteral("navigation: prescriptions$"))))
        << host.traceLines().join('\n').toStdString();
    // The cards ask for their pictures once the list has arrived: by then a second request for the list
    // would have been sent.
    ASSERT_TRUE(plyx::testing::waitUntil([&] {
        return requestLines(backend).contains("GET /media/bridge.jpg");
    })) << requestLines(backend).join('\n').toStdString();
    EXPECT_EQ(
        requestLines(backend).filter(QStringLiteral("/api/")).join('\n').toStdString(),
        "GET /api/v1/body_segments/body_segment_exercises?user_id=host+user&exclude_all_equipment=true");
}
