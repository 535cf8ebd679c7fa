// Base URLs that are not an http or https address with a host, most carrying a user name and a password, in
// the shapes a host gets wrong: no scheme, a leading space, one slash, no colon, a space in the scheme. Both
// clients fail every request unsent, in the same words, and no log line or error text of either client or of
// the configuration fetch holds anything taken from the base URL: only the endpoint's own path.
#include "module_harness.h"

#include <persistence/api_client_provider.h>
#include <plyx/testing/fixture_backend.h>
#include <plyx/testing/requests.h>
#include <plyx_api.h>
#include <services/second_client.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace plyx;
using namespace plyx::testing;

namespace {

const QString kKey = QStringLiteral("K-4471");

// The text of the error a request ends with.
std::string errorOf(QCoro::Task<api::Response> request) {
    try {
        (void)run(std::move(request));
    } catch (const std::exception& error) {
        return error.what();
    }
    return "<no error>";
}

QString configuration(const QString& baseUrl, const char* startingPage) {
    return QStringLiteral(R"({"apiKey":"%1","userId":"u-1","apiBaseUrl":"%2","startingPage":"%3"})")
        .arg(kKey, baseUrl, QLatin1String(startingPage));
}

} // namespace

TEST(MalformedBaseUrl, NothingIsSentAndNoTextHoldsAnythingOfTheAddress) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kKey));
    const QString port = QString::number(backend.port());
    ModuleHarness host;
    const QRegularExpression failedLine(QStringLiteral(
        "^plyx\\.api: (GET|POST) /api/v1/[a-z_/]+ failed after \\d+ ms: the address has no HTTP host$"));

    // The last has no host, but the second client's address joined from it would: "http://api/v1/...".
    for (const char* shape :
         {"user:s3cret@127.0.0.1:%1", " http://user:s3cret@127.0.0.1:%1", "http:/user:s3cret@127.0.0.1:%1",
          "http//user:s3cret@127.0.0.1:%1", "htt p://user:s3cret@127.0.0.1:%1", "http:/"}) {
        const QString base = QString::fromLatin1(shape).replace(QStringLiteral("%1"), port);
        SCOPED_TRACE(base.toStdString());
        LogRecorder log(/*everyModuleLine=*/true);
        QStringList texts; // every error text and reply

        // A page of each client: its requests fail unsent, each with one warning.
        for (const auto& [page, path] : {std::pair{"assessments", "/api/v1/assessments"},
                                         std::pair{"minis", "/api/v1/workout_templates/list"}}) {
            const HostReply reply = host.sendConfiguration(configuration(base, page));
            EXPECT_TRUE(reply.ok) << reply.message.toStdString();
            const QString line = QStringLiteral("plyx.api: GET %1 failed after").arg(QLatin1String(path));
            EXPECT_TRUE(waitUntil([&] { return !log.lines().filter(line).isEmpty(); })) << page;
        }

        // Both clients of the keys in force, on the same endpoint: the same failure, in the same words.
        const QString path = QStringLiteral("/api/v1/workout_templates/list");
        const std::string first = errorOf(host.container().read(apiClientProvider)->get(path));
        const std::string second = errorOf(host.container().read(dioProvider).get(path));
        EXPECT_EQ(first, "GET /api/v1/workout_templates/list failed: the address has no HTTP host");
        EXPECT_EQ(second, first);
        texts << QString::fromStdString(first) << QString::fromStdString(second);

        // The configuration fetch: refused when the address does not parse, else a failed fetch.
        const HostReply fetched = host.sendConfiguration(
            QStringLiteral(R"({"fetchConfiguration":true,"apiKey":"%1","apiBaseUrl":"%2"})").arg(kKey, base));
        texts << fetched.message;
        if (!fetched.ok) {
            EXPECT_EQ(fetched.message, QStringLiteral("Invalid base URL: it does not parse"));
        }

        // Every request the pages set off has failed and been logged.
        ASSERT_TRUE(requestsEnded());
        const QStringList lines = log.lines();
        ASSERT_FALSE(lines.isEmpty());
        for (const QString& text : lines + texts) {
            for (const QString& secret : {QStringLiteral("s3cret"), QStringLiteral("user:"),
                                          QStringLiteral("127.0.0.1"), QStringLiteral(":") + port, kKey})
                EXPECT_FALSE(text.contains(secret)) << secret.toStdString() << " in: " << text.toStdString();
        }
        // Every failed request is one line in one form, naming its method and endpoint path alone.
        for (const QString& line : lines.filter(QStringLiteral(" failed")))
            EXPECT_TRUE(
                failedLine.match(line).hasMatch() ||
                line.startsWith(QStringLiteral("plyx.components: the backend configuration could not be "
                                               "used")))
                << line.toStdString();
    }
    EXPECT_TRUE(backend.requests().empty()) << backend.requests().dump();
}
