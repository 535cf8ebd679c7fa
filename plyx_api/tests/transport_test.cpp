// The default transport against a real socket on 127.0.0.1: what goes on the wire and how answers come back.
#include "plyx_api.h"
#include "test_support.h"

#include <plyx/json/reader.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

namespace plyx::api {
namespace {

using namespace std::chrono_literals;
using testing::BreakingServer;
using testing::LocalHttpServer;
using testing::LogCapture;
using testing::rawResponse;
using testing::run;

const QString kKey = QStringLiteral("wire-key");

// The header lines of a raw request, names lower-cased.
QList<QByteArray> headerLines(const QByteArray& request) {
    QList<QByteArray> lines;
    const QList<QByteArray> all = request.left(request.indexOf("\r\n\r\n")).split('\n');
    for (qsizetype i = 1; i < all.size(); ++i) {
        const QByteArray line = all[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        lines.append(line.left(colon).toLower() + line.mid(colon));
    }
    return lines;
}

// One call of each resource that goes over the wire, by its method and path.
struct Call {
    QString request;
    std::function<QCoro::Task<>(PlyxApi&)> call;
};

const std::vector<Call>& resourceCalls() {
    static const std::vector<Call> calls = {
        {QStringLiteral("GET /api/v1/assessments"),
         [](PlyxApi& api) -> QCoro::Task<> { co_await api.assessmentsResource().getAssessments(); }},
        {QStringLiteral("GET /api/v1/sdk_configuration"),
         [](PlyxApi& api) -> QCoro::Task<> { co_await api.configurationResource().getConfiguration(); }},
        {QStringLiteral("POST /api/v1/assessment_values"),
         [](PlyxApi& api) -> QCoro::Task<> {
             AssessmentValueMap values;
             values.set(12, QStringLiteral("3"));
             co_await api.assessmentsResource().submitAssessmentValue(values, QStringLiteral("u"));
         }},
        {QStringLiteral("POST /api/v1/events"),
         [](PlyxApi& api) -> QCoro::Task<> {
             co_await api.eventsResource().submitEvent(
                 {QStringLiteral("u"), QStringLiteral("workout_started")});
         }},
        {QStringLiteral("POST /api/v1/relief/:reliefId/next_page"),
         [](PlyxApi& api) -> QCoro::Task<> { co_await api.reliefResource().nextPage({}, 1, 2); }},
    };
    return calls;
}

// A call's method and path as sent: the relief id in place of its placeholder.
QString sentAs(const QString& request) {
    return QString(request).replace(QStringLiteral(":reliefId"), QStringLiteral("2"));
}

TEST(Transport, getSendsTheEncodedQueryAndTheKeyHeader) {
    LocalHttpServer server(rawResponse(200, R"({"ok":1})", {"Content-Type: application/json"}));
    QUrl base = server.url();
    base.setPath(QStringLiteral("/ignored"));
    base.setQuery(QStringLiteral("dropped=1"));
    auto api = std::make_shared<PlyxApi>(kKey, base.toString());

    const Response response = run(api->get(QStringLiteral("/api/v1/assessment_values"),
                                           QueryParameters{{"user_id", "a b"}, {"q", "+&=[]é"}}));

    ASSERT_EQ(server.requests().size(), 1);
    const QByteArray& request = server.requests().first();
    EXPECT_TRUE(
        request.startsWith("GET /api/v1/assessment_values?user_id=a+b&q=%2B%26%3D%5B%5D%C3%A9 HTTP/1.1\r\n"))
        << request.toStdString();
    EXPECT_TRUE(headerLines(request).contains("authorization: Apikey wire-key")) << request.toStdString();
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, QByteArray(R"({"ok":1})"));
    EXPECT_EQ(response.header("content-type"), QByteArray("application/json"));
}

TEST(Transport, postSendsJsonContentTypeOnceAndTheBody) {
    LocalHttpServer server(rawResponse(200, ""));
    QUrl base = server.url();
    base.setQuery(QStringLiteral("kept=1"));
    auto api = std::make_shared<PlyxApi>(QString(), base.toString());

    run(api->post(QStringLiteral("/api/v1/events"), QStringLiteral(R"({"name":"é"})")));

    ASSERT_EQ(server.requests().size(), 1);
    const QByteArray& request = server.requests().first();
    EXPECT_TRUE(request.startsWith("POST /api/v1/events?kept=1 HTTP/1.1\r\n")) << request.toStdString();
    const QList<QByteArray> headers = headerLines(request);
    EXPECT_TRUE(headers.contains("authorization: Apikey")) << request.toStdString();
    EXPECT_EQ(std::count_if(headers.begin(), headers.end(),
                            [](const QByteArray& h) { return h.startsWith("content-type:"); }),
              1);
    EXPECT_TRUE(headers.contains("content-type: application/json")) << request.toStdString();
    EXPECT_TRUE(request.endsWith("\r\n\r\n" + QByteArray(R"({"name":"é"})")));
}

// Also a 307 or 308 to a POST, whose body Qt rewinds to keep it for the redirect.
TEST(Transport, httpErrorStatusesAndRedirectsAreAnswersNotFailures) {
    for (const bool post : {false, true}) {
        for (const int status : {301, 302, 307, 308, 400, 401, 404, 409, 500, 503}) {
            SCOPED_TRACE(std::string(post ? "POST " : "GET ") + std::to_string(status));
            LocalHttpServer server(
                rawResponse(status, "body " + QByteArray::number(status), {"Location: /api/v1/elsewhere"}));
            const QUrl url = server.url().resolved(QUrl(QStringLiteral("/api/v1/x")));
            const Response response =
                run(post ? sendPost(url, {{"content-type", "application/json"}}, "{}") : sendGet(url, {}));
            EXPECT_EQ(response.status, status);
            EXPECT_EQ(response.body, "body " + QByteArray::number(status));
            EXPECT_EQ(server.requests().size(), 1) << "a redirect was followed";
        }
    }
}

// Qt sends a request again on its own when its connection closes before the answer is whole. A call sends one
// request whatever the connection does: one that closes before the answer, without a byte of it or in the
// middle of its head, fails the call with one warning.
TEST(Transport, eachCallSendsOneRequestWhenTheConnectionClosesBeforeTheAnswer) {
    LocalHttpServer unanswered(QByteArray{}, {}, true);
    LocalHttpServer halfHead("HTTP/1.1 200 OK\r\nContent-Le");
    struct Server {
        const char* name;
        LocalHttpServer& server;
    };
    for (const Server& server :
         {Server{"closed unanswered", unanswered}, Server{"closed mid-head", halfHead}}) {
        for (const Call& call : resourceCalls()) {
            SCOPED_TRACE(std::string(server.name) + ", " + call.request.toStdString());
            const qsizetype before = server.server.requests().size();
            PlyxApi api(kKey, server.server.url().toString());
            LogCapture log;
            std::string error = "<no error>";
            try {
                run(call.call(api));
            } catch (const HttpClientError& failure) {
                error = failure.what();
            }
            // The call has ended: a request sent again would have gone before it failed.
            EXPECT_EQ(server.server.requests().size(), before + 1);
            const QString request = sentAs(call.request);
            EXPECT_EQ(
                error,
                (request + QStringLiteral(" failed: Connection closed before the answer")).toStdString());
            const QStringList warnings = log.warnings();
            ASSERT_EQ(warnings.size(), 1) << log.all().toStdString();
            EXPECT_TRUE(QRegularExpression(
                            QStringLiteral("^%1 failed after \\d+ ms: Connection closed before the answer$")
                                .arg(QRegularExpression::escape(request)))
                            .match(warnings.first())
                            .hasMatch())
                << warnings.first().toStdString();
        }
    }
}

TEST(Transport, failuresOfTheTransportAreHttpClientErrors) {
    QUrl refused;
    {
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        refused = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
    }
    LocalHttpServer silent(QByteArray{});

    struct Case {
        const char* name;
        std::function<QCoro::Task<Response>()> request;
        const char* textPart;
    };
    const Case cases[] = {
        {"connection refused",
         [&] { return PlyxApi(kKey, refused.toString()).get(QStringLiteral("/api/v1/sdk_configuration")); },
         "failed"},
        {"no host (the default empty base URL)",
         [] { return PlyxApi(kKey, QString()).get(QStringLiteral("/api/v1/sdk_configuration")); },
         "the address has no HTTP host"},
        {"no answer in time",
         [&] {
             return sendGet(silent.url(), {{"Authorization", "Apikey wire-key"}}, 200ms);
         },
         "transfer time-out (200 ms)"},
    };
    for (const Case& c : cases) {
        try {
            run(c.request());
            ADD_FAILURE() << c.name << ": no error";
        } catch (const HttpClientError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find(c.textPart), std::string::npos) << c.name << ": " << text;
            EXPECT_EQ(text.find(kKey.toStdString()), std::string::npos) << c.name << ": " << text;
        }
    }
}

// A request given up for its time-out has waited at least as long as its limit: the time its warning gives
// and the limit are measured from the same start. A timer of the network layer may fire early (a coarse timer
// rounds its end by up to 5 %, to a boundary that depends on the moment it starts), so limits of several
// sizes run side by side, each ending at another moment.
TEST(Transport, aTimedOutRequestHasWaitedAtLeastItsLimit) {
    LocalHttpServer silent(QByteArray{});
    const QUrl url = silent.url().resolved(QUrl(QStringLiteral("/api/v1/x")));
    const int limits[] = {410, 460, 520, 590, 640, 730, 780, 860, 910, 990};
    LogCapture log;
    auto errors = std::make_shared<QStringList>();
    for (const int limit : limits) {
        [](QUrl url, int limit, std::shared_ptr<QStringList> errors) -> QCoro::Task<> {
            try {
                co_await sendGet(url, {}, std::chrono::milliseconds(limit));
                errors->append(QStringLiteral("<answered> %1").arg(limit));
            } catch (const HttpClientError& error) {
                errors->append(QString::fromUtf8(error.what()));
            }
        }(url, limit, errors);
    }
    ASSERT_TRUE(
        plyx::testing::waitUntil([&] { return errors->size() == qsizetype(std::size(limits)); }, 20000));
    const QRegularExpression line(
        QStringLiteral("^GET /api/v1/x failed after (\\d+) ms: transfer time-out \\((\\d+) ms\\)$"));
    const QStringList warnings = log.warnings();
    ASSERT_EQ(warnings.size(), qsizetype(std::size(limits))) << log.all().toStdString();
    QList<int> given;
    for (const QString& warning : warnings) {
        const QRegularExpressionMatch match = line.match(warning);
        ASSERT_TRUE(match.hasMatch()) << warning.toStdString();
        EXPECT_GE(match.captured(1).toInt(), match.captured(2).toInt()) << warning.toStdString();
        given.append(match.captured(2).toInt());
    }
    std::sort(given.begin(), given.end());
    EXPECT_EQ(given, QList<int>(std::begin(limits), std::end(limits)));
    for (const int limit : limits) {
        EXPECT_TRUE(
            errors->contains(QStringLiteral("GET /api/v1/x failed: transfer time-out (%1 ms)").arg(limit)))
            << errors->join('\n').toStdString();
    }
}

// A request that runs into its time-out, or whose connection breaks, ends as that request's failure alone:
// an HttpClientError naming the method and the path, and one warning under "plyx.api" with the time taken;
// a request sent beside it, still waiting for its answer when the other fails, gets its answer. The caller's
// coroutines end (and free the request) right where the request ends, as a page's holder does; the network
// objects must outlive that.
TEST(Transport, aRequestThatTimesOutOrBreaksFailsAloneAndIsLoggedOnce) {
    // Answers a moment after the failing request's time-out.
    LocalHttpServer healthy(rawResponse(200, R"({"result":{"theme":"beside"}})"), 350ms);
    LocalHttpServer silent(QByteArray{});
    // Headers and the first bytes of a longer body, then the connection closes.
    LocalHttpServer halfBody("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 4000\r\n"
                             "Connection: close\r\n\r\n{\"result\": [");
    BreakingServer breaking;
    struct Server {
        const char* name;
        QUrl url;
        QString reason; // the end of the error text; empty where the network layer words it
    };
    const Server servers[] = {
        {"no answer", silent.url(), QStringLiteral("transfer time-out (300 ms)")},
        {"closed on accept", breaking.url(), {}},
        {"closed mid-body", halfBody.url(), {}},
    };
    for (const Server& server : servers) {
        for (const Call& call : resourceCalls()) {
            SCOPED_TRACE(std::string(server.name) + ", " + call.request.toStdString());
            // User information and a query on the base address, which requests without parameters keep.
            QUrl base = server.url;
            base.setUserInfo(QStringLiteral("someone:hunter2"));
            base.setQuery(QStringLiteral("token=q-secret"));
            auto api = std::make_shared<PlyxApi>(kKey, base.toString());
            api->setTransferTimeout(300ms);

            LogCapture log;
            struct Outcome {
                bool done = false;
                std::string error;
            };
            auto outcome = std::make_shared<Outcome>();
            auto besideOutcome = std::make_shared<Outcome>();
            [](std::shared_ptr<PlyxApi> api, std::shared_ptr<Outcome> out) -> QCoro::Task<> {
                try {
                    const auto configuration = co_await api->configurationResource().getConfiguration();
                    out->error = configuration ? json::dump(*configuration).toStdString() : "<nothing>";
                } catch (const std::exception& failure) {
                    out->error = failure.what();
                }
                out->done = true;
            }(std::make_shared<PlyxApi>(kKey, healthy.url().toString()), besideOutcome);
            [](std::shared_ptr<PlyxApi> api, const Call& call,
               std::shared_ptr<Outcome> out) -> QCoro::Task<> {
                QCoro::Task<> request = call.call(*api);
                api.reset(); // as a page that goes: the request runs on without its client
                try {
                    co_await request;
                } catch (const HttpClientError& error) {
                    out->error = error.what();
                } catch (const std::exception& other) {
                    out->error = std::string("<not an HttpClientError> ") + other.what();
                }
                out->done = true;
            }(std::move(api), call, outcome);
            ASSERT_TRUE(plyx::testing::waitUntil([&] { return outcome->done; }, 10000));
            ASSERT_TRUE(plyx::testing::waitUntil([&] { return besideOutcome->done; }, 10000));
            EXPECT_EQ(besideOutcome->error, R"({"theme":"beside"})");
            plyx::testing::settle(); // the network objects go now

            const QString request = sentAs(call.request);
            EXPECT_TRUE(
                QString::fromStdString(outcome->error).startsWith(request + QStringLiteral(" failed: ")))
                << outcome->error;
            if (!server.reason.isEmpty()) {
                EXPECT_TRUE(QString::fromStdString(outcome->error).endsWith(server.reason)) << outcome->error;
            }
            const QStringList warnings = log.warnings();
            ASSERT_EQ(warnings.size(), 1) << log.all().toStdString();
            EXPECT_EQ(log.warnings(QStringLiteral("plyx.api")), warnings);
            const QRegularExpression line(
                QStringLiteral("^%1 failed after (\\d+) ms: .+$").arg(QRegularExpression::escape(request)));
            const QRegularExpressionMatch match = line.match(warnings.first());
            ASSERT_TRUE(match.hasMatch()) << warnings.first().toStdString();
            if (!server.reason.isEmpty()) {
                EXPECT_GE(match.captured(1).toInt(), 250) << warnings.first().toStdString();
                EXPECT_TRUE(warnings.first().endsWith(server.reason)) << warnings.first().toStdString();
            }
            for (const char* secret : {"wire-key", "hunter2", "someone", "q-secret", "127.0.0.1"}) {
                EXPECT_EQ(outcome->error.find(secret), std::string::npos) << secret << ": " << outcome->error;
                EXPECT_FALSE(log.all().contains(QLatin1String(secret)))
                    << secret << ": " << log.all().toStdString();
            }
        }
    }
}

// A backend may echo what it was sent, the key included, anywhere in its answer. Whatever the answer holds
// and wherever the reading fails (the network layer, the charset, the status, the JSON, a record), the call's
// error text and the log name the kind of failure and quote nothing of the answer.
TEST(Transport, noErrorTextOrLogLineQuotesTheAnswer) {
    const QByteArray echoed = "Echoed-Key-5521";
    for (const testing::HostileAnswer& answer : testing::hostileAnswers(echoed)) {
        LocalHttpServer server(answer.raw);
        for (const Call& call : resourceCalls()) {
            SCOPED_TRACE(std::string(answer.name) + ", " + call.request.toStdString());
            PlyxApi api(QString::fromLatin1(echoed), server.url().toString());
            LogCapture log;
            QString error;
            try {
                run(call.call(api));
            } catch (const std::exception& failure) {
                error = QString::fromUtf8(failure.what());
            }
            EXPECT_FALSE(error.contains(QLatin1String(echoed), Qt::CaseInsensitive)) << error.toStdString();
            EXPECT_FALSE(log.all().contains(QLatin1String(echoed), Qt::CaseInsensitive))
                << log.all().toStdString();
        }
        EXPECT_EQ(server.requests().size(), qsizetype(resourceCalls().size()));
    }
}

TEST(Transport, requestFinishesAfterItsClientIsDestroyed) {
    LocalHttpServer server(rawResponse(200, R"({"result":{"theme":"dark"}})"), 100ms);
    auto api = std::make_shared<PlyxApi>(kKey, server.url().toString());
    auto request = api->configurationResource().getConfiguration();
    api.reset();
    const auto configuration = run(std::move(request));
    ASSERT_TRUE(configuration.has_value());
    EXPECT_EQ(json::dump(*configuration), QByteArray(R"({"theme":"dark"})"));
}

} // namespace
} // namespace plyx::api
