// The pre-generated sessions through the desktop host against the fixture backend: the two list requests
// the starting page "minis" sends, in their order.
#include "host_session.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

using plyx::testing::FixtureBackend;
using plyx::testing::HostSession;
using plyx::testing::requestLines;

namespace {

constexpr auto kKey = "host-minis-key";

} // namespace

TEST(HostMinis, AsksForTheRecommendedListThenTheFullList) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kKey));
    HostSession host(QStringLiteral(R"({"apiKey":"%1","userId":"host user","apiBaseUrl":"%2",)"
                                    R"("startingPage":"minis","workout_categories":[{"name":"Strength",)"
                                    R"("tags":["strength"]}]})")
                         .arg(kKey, backend.baseUrl()));
    // The pattern ends at the line's end, so it matches only while "minis" is the whole stack, not
    // a page pushed over it.
    ASSERT_TRUE(host.waitForTrace(QRegularExpression(QStringLiteral("navigation: minis$"))))
        << host.traceLines().join('\n').toStdString();
    const QString full = QStringLiteral("GET /api/v1/workout_templates/list?user_id=host+user");
    // The full list is the later of the two requests, so once it has arrived both are in the
    // backend's record and the comparison below sees the final set.
    ASSERT_TRUE(plyx::testing::waitUntil([&] { return requestLines(backend).contains(full); }))
        << requestLines(backend).join('\n').toStdString();
    // Exactly two API requests in this order: the recommended list, marked by its tag, ahead of
    // the full list, with no other API request.
    EXPECT_EQ(requestLines(backend).filter(QStringLiteral("/api/")),
              QStringList({"GET /api/v1/workout_templates/list?user_id=host+user&tags=recommended", full}));
}
