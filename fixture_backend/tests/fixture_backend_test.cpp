// The fixture backend, driven through its launcher over real HTTP on 127.0.0.1.

#include "plyx/testing/event_loop.h"
#include "plyx/testing/fixture_backend.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace {

using nlohmann::ordered_json;
using plyx::testing::FixtureBackend;
using plyx::testing::HttpResult;
using plyx::testing::waitUntil;

// API key the shared fixture starts with; the log check further down searches the request log for
// this exact text to prove the header value is never recorded.
const QByteArray kKey = "s3cret-key-42";
const QList<QPair<QByteArray, QByteArray>> kAuth = {{"Authorization", "Apikey " + kKey}};

// Parses without throwing: text that is not JSON yields nlohmann's discarded value instead of an
// exception, so a comparison with it simply fails the expectation.
ordered_json parse(const QByteArray& text) {
    return ordered_json::parse(text.toStdString(), nullptr, false);
}

// Reads a file from the source data folder that the backend also serves, so tests can compare
// answers with the file itself; a missing or unreadable file gives null, which fails any
// comparison with a real answer.
ordered_json dataFile(const char* name) {
    QFile file(QStringLiteral(PLYX_FIXTURE_DATA_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return parse(file.readAll());
}

// A request written by hand, so that the path reaches the server exactly as given.
// Gives the status line, headers and body as received (empty when no complete answer came).
// extraHeaders: further header lines, each ending in "\r\n".
QByteArray rawGet(quint16 port, const QByteArray& target, const QByteArray& extraHeaders = {}) {
    // Blocking socket calls are used here, so no event loop is needed; each wait gives up after 3
    // s.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(3000))
        return {};
    // The target is written unchanged into the request line, so dot segments and percent escapes
    // reach the server without the normalisation an ordinary HTTP client would apply.
    socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders + "\r\n");
    QByteArray answer;
    // Reads until the headers are complete and the body has as many bytes as Content-Length says.
    // If the server closes the connection or is silent for 3 s first, the result is empty.
    while (socket.waitForReadyRead(3000)) {
        answer += socket.readAll();
        const qsizetype headerEnd = answer.indexOf("\r\n\r\n");
        // The header block is not complete yet, so read more.
        if (headerEnd < 0)
            continue;
        // An answer without Content-Length counts as having an empty body, so it is returned as
        // soon as its headers end.
        qsizetype length = 0;
        // Header names are matched without regard to case; mid(15) skips the 15 characters of
        // "content-length:".
        for (const QByteArray& line : answer.left(headerEnd).split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        // Example: headers ending at offset 100 followed by Content-Length 20 need at least 100 +
        // 4 + 20 = 124 bytes before the answer is returned.
        if (answer.size() >= headerEnd + 4 + length)
            return answer;
    }
    return {};
}

// Starts the backend on a free port with key "k" and `dataDir` as its data; the port, or 0 when it did not
// start.
quint16 startOwnBackend(QProcess& process, const QString& dataDir) {
    // Port 0 lets the backend take any free port. Closing the process's stdin later ends it, as
    // the tests below rely on with --watch-stdin.
    process.start(QStringLiteral(PLYX_FIXTURE_BACKEND_BINARY),
                  {"--port", "0", "--api-key", "k", "--data", dataDir, "--watch-stdin"});
    // The backend's first line on stdout is taken to be its port; without output within 10 s the
    // start counts as failed.
    if (!process.waitForStarted(5000) || !process.waitForReadyRead(10000))
        return 0;
    bool ok = false;
    // Output that is not a number makes ok false, so the caller gets 0.
    const auto port = static_cast<quint16>(process.readLine().trimmed().toUInt(&ok));
    return ok ? port : 0;
}

// Each test gets its own backend, started in SetUp with kKey, so faults, logs and key changes
// never leak from one test into another.
class FixtureBackendTest : public ::testing::Test {
protected:
    // An ASSERT that fails in SetUp skips the test body, so no test runs against a backend that
    // failed to start.
    void SetUp() override { ASSERT_TRUE(backend.start(QString::fromUtf8(kKey))); }

    // Authorised GET of the configuration endpoint, the request most tests use to probe the
    // backend's state.
    HttpResult getConfiguration() { return backend.send("GET", "/api/v1/sdk_configuration", kAuth); }

    FixtureBackend backend;
};

TEST_F(FixtureBackendTest, ApiRequestsNeedTheExactApiKeyHeader) {
    // Each case pairs the headers sent with the status expected; only the exact "Apikey " scheme
    // followed by the exact key gets 200.
    struct Case {
        const char* name;
        QList<QPair<QByteArray, QByteArray>> headers;
        int status;
    };
    const Case cases[] = {
        {"no header", {}, 401},
        {"wrong key", {{"Authorization", "Apikey other-key"}}, 401},
        {"key without scheme", {{"Authorization", kKey}}, 401},
        {"other scheme", {{"Authorization", "Bearer " + kKey}}, 401},
        {"key with suffix", {{"Authorization", "Apikey " + kKey + "x"}}, 401},
        {"right key", kAuth, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpResult result = backend.send("GET", "/api/v1/sdk_configuration", c.headers);
        ASSERT_EQ(result.status, c.status);
        if (c.status == 401) {
            EXPECT_EQ(parse(result.body),
                      (ordered_json{{"success", false}, {"error_message", "unauthorized"}}));
        } else {
            const ordered_json configuration = dataFile("sdk_configuration.json");
            ASSERT_TRUE(configuration.is_object());
            // A successful answer wraps the whole data file under "result" and nothing else;
            // compare the second client's envelope, which also has "success".
            EXPECT_EQ(parse(result.body), (ordered_json{{"result", configuration}}));
            EXPECT_TRUE(result.contentType.startsWith("application/json"));
        }
    }

    // Each attempt is logged with its verdict, never with the header itself.
    const ordered_json requests = backend.requests();
    // One log entry per request in send order, so entry i belongs to case i, including the
    // rejected ones.
    ASSERT_EQ(requests.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(requests[i]["path"], "/api/v1/sdk_configuration");
        EXPECT_EQ(requests[i]["authorization_ok"], cases[i].status == 200) << cases[i].name;
    }
    // The full key text appears nowhere in the dumped log, not even inside a stored header.
    EXPECT_EQ(requests.dump().find(kKey.toStdString()), std::string::npos);
}

// A replaced key is the only one authorised; a request received before keeps its verdict in the log; a reset
// takes the start key again.
TEST_F(FixtureBackendTest, AReplacedKeyIsTheOnlyOneAuthorisedUntilReset) {
    // The header that only the rotated key accepts.
    const QList<QPair<QByteArray, QByteArray>> rotated = {{"Authorization", "Apikey rotated-key"}};
    EXPECT_EQ(getConfiguration().status, 200);
    backend.setApiKey(QStringLiteral("rotated-key"));
    EXPECT_EQ(getConfiguration().status, 401);
    EXPECT_EQ(backend.send("GET", "/api/v1/sdk_configuration", rotated).status, 200);
    // The control endpoint answers 400 when the member is not named api_key or its value is not a
    // string, and the key in force stays unchanged.
    EXPECT_EQ(backend.send("POST", "/__control/api_key", {}, R"({"key":"x"})").status, 400);
    EXPECT_EQ(backend.send("POST", "/__control/api_key", {}, R"({"api_key":7})").status, 400);
    const ordered_json requests = backend.requests();
    // Only the three /api requests are logged; the two control requests are not.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0]["authorization_ok"], true);
    EXPECT_EQ(requests[1]["authorization_ok"], false);
    EXPECT_EQ(requests[2]["authorization_ok"], true);
    // reset brings back the key given at start, so the rotated key is refused again.
    backend.reset();
    EXPECT_EQ(getConfiguration().status, 200);
    EXPECT_EQ(backend.send("GET", "/api/v1/sdk_configuration", rotated).status, 401);
}

// Started with an empty key, only the scheme followed by a space is accepted; any text after it,
// or no header at all, gets 401.
TEST(FixtureBackendLauncher, EmptyKeyAcceptsBareSchemeOnly) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(""));
    EXPECT_EQ(backend.send("GET", "/api/v1/sdk_configuration", {{"Authorization", "Apikey "}}).status, 200);
    EXPECT_EQ(backend.send("GET", "/api/v1/sdk_configuration", {{"Authorization", "Apikey x"}}).status, 401);
    EXPECT_EQ(backend.send("GET", "/api/v1/sdk_configuration").status, 401);
}

TEST_F(FixtureBackendTest, PostedEventsAreKeptInOrderUntilReset) {
    // Bodies include one that is not JSON and one with an empty user_id; every body is accepted
    // and stored regardless of its content.
    const QList<QByteArray> bodies = {
        R"({"user_id":"u1","name":"assessment_started","ref_type":null,"ref_id":null,"properties":null})",
        "not json at all",
        R"({"user_id":"","name":"workout_completed","ref_type":null,"ref_id":null,"properties":null})",
    };
    for (const QByteArray& body : bodies) {
        auto headers = kAuth;
        headers.append(qMakePair(QByteArray("content-type"), QByteArray("application/json")));
        const HttpResult result = backend.send("POST", "/api/v1/events", headers, body);
        ASSERT_EQ(result.status, 200);
        EXPECT_EQ(parse(result.body), (ordered_json{{"result", nullptr}}));
    }
    // Without the key nothing is stored.
    EXPECT_EQ(backend.send("POST", "/api/v1/events", {}, R"({"name":"intruder"})").status, 401);

    const ordered_json events = backend.postedEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], parse(bodies[0]));
    // The events come back as ordered_json, so key order is preserved: the first key is still
    // user_id, as in the posted text.
    EXPECT_EQ(events[0].begin().key(), "user_id"); // order of keys kept
    // A body that does not parse is kept as a JSON string holding its raw text.
    EXPECT_EQ(events[1], "not json at all");
    EXPECT_EQ(events[2]["name"], "workout_completed");

    const ordered_json requests = backend.requests();
    ASSERT_EQ(requests.size(), 4u);
    // The log records the content type and the parsed body of each request.
    EXPECT_EQ(requests[0]["content_type"], "application/json");
    EXPECT_EQ(requests[0]["body"], parse(bodies[0]));

    // reset empties both the event list and the request log.
    backend.reset();
    EXPECT_EQ(backend.postedEvents(), ordered_json::array());
    EXPECT_EQ(backend.requests(), ordered_json::array());
}

TEST_F(FixtureBackendTest, FaultsReplaceTheAnswerUntilCleared) {
    // A fault names method and path and may replace status, body, content type, delay or the
    // connection itself.
    struct Case {
        const char* name;
        ordered_json fault;
        int status;
        QByteArray body;
        // Content type of the answer; empty means it is not checked.
        QByteArray contentType; // empty: not checked
    };
    const Case cases[] = {
        {"status only", {{"status", 404}}, 404, "", ""},
        {"malformed body", {{"body", "{\"result\": "}}, 200, "{\"result\": ", ""},
        {"status and body",
         {{"status", 500}, {"body", "boom"}, {"content_type", "text/plain"}},
         500,
         "boom",
         "text/plain"},
        {"content type only", {{"content_type", "application/json"}}, 200, "", "application/json"},
    };
    // Each case sets a new fault on the same method and path. The "content type only" case expects
    // 200 right after the 500 case, so a later fault must replace the earlier one, not merge with
    // it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ordered_json fault = {{"method", "GET"}, {"path", "/api/v1/sdk_configuration"}};
        // update() copies each member of the case over the base object, adding it to method and
        // path.
        fault.update(c.fault);
        backend.setFault(fault);
        const HttpResult result = getConfiguration();
        EXPECT_EQ(result.status, c.status);
        // When a fault gives a status or a body, the endpoint's answer is replaced entirely, so
        // "status only" has an empty body. A content-type-only fault keeps the real body.
        if (c.fault.contains("body") || c.fault.contains("status")) {
            EXPECT_EQ(result.body, c.body);
        } else {
            EXPECT_EQ(parse(result.body)["result"], dataFile("sdk_configuration.json"));
        }
        if (!c.contentType.isEmpty()) {
            EXPECT_EQ(result.contentType, c.contentType);
        }
    }

    // A fault only touches its own method and path, and still requires the key.
    backend.setFault({{"method", "GET"}, {"path", "/api/v1/sdk_configuration"}, {"status", 503}});
    // The key is checked before the fault applies: without it the answer is 401, not the fault's
    // 503.
    EXPECT_EQ(backend.send("GET", "/api/v1/sdk_configuration").status, 401);
    EXPECT_EQ(backend.send("POST", "/api/v1/events", kAuth, "{}").status, 200);

    backend.clearFaults();
    EXPECT_EQ(getConfiguration().status, 200);

    // reset also clears the faults that are set.
    backend.setFault({{"method", "GET"}, {"path", "/api/v1/sdk_configuration"}, {"status", 503}});
    backend.reset();
    EXPECT_EQ(getConfiguration().status, 200);
}

TEST_F(FixtureBackendTest, FaultCanServeAnEndpointTheBackendLacks) {
    EXPECT_EQ(backend.send("GET", "/api/v1/no_such_endpoint", kAuth).status, 404);
    backend.setFault({{"method", "GET"}, {"path", "/api/v1/no_such_endpoint"}, {"body", R"({"result":[]})"}});
    // Faults match on the path alone, so the query string does not stop the match; the log keeps
    // the query separately.
    const HttpResult result = backend.send("GET", "/api/v1/no_such_endpoint?x=1", kAuth);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, R"({"result":[]})");
    EXPECT_EQ(backend.requests().back()["query"], "x=1");
}

TEST_F(FixtureBackendTest, InvalidFaultIsRejected) {
    // setFault throws when the backend refuses the fault: here there is no path, the status is
    // given as text, or the delay is negative.
    EXPECT_THROW(backend.setFault({{"method", "GET"}}), std::runtime_error);
    EXPECT_THROW(backend.setFault({{"method", "GET"}, {"path", "/x"}, {"status", "404"}}),
                 std::runtime_error);
    EXPECT_THROW(backend.setFault({{"method", "GET"}, {"path", "/x"}, {"delay_ms", -1}}), std::runtime_error);
}

TEST_F(FixtureBackendTest, DelayedAnswerDoesNotHoldUpOtherRequests) {
    constexpr int kDelayMs = 700;
    // The delay holds back only this endpoint's answer, and its content stays the same.
    backend.setFault({{"method", "GET"}, {"path", "/api/v1/sdk_configuration"}, {"delay_ms", kDelayMs}});

    QNetworkAccessManager network;
    network.setProxy(QNetworkProxy::NoProxy);
    auto request = [&](const QString& path) {
        QNetworkRequest r(QUrl(backend.baseUrl() + path));
        r.setRawHeader("Authorization", "Apikey " + kKey);
        r.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        return r;
    };
    QElapsedTimer clock;
    clock.start();
    // Both requests are sent at once. The POST can only finish first if the backend answers it
    // while the delayed GET is still waiting.
    QNetworkReply* slow = network.get(request("/api/v1/sdk_configuration"));
    QNetworkReply* fast = network.post(request("/api/v1/events"), QByteArray("{}"));
    QStringList finishOrder;
    qint64 slowElapsed = 0;
    QObject::connect(fast, &QNetworkReply::finished, [&] { finishOrder << "fast"; });
    QObject::connect(slow, &QNetworkReply::finished, [&] {
        finishOrder << "slow";
        slowElapsed = clock.elapsed();
    });
    // Only the slow reply is awaited; the expected order then shows that the fast one had already
    // finished.
    waitUntil([&] { return slow->isFinished(); }, 5000);

    EXPECT_EQ(finishOrder, (QStringList{"fast", "slow"}));
    // 50 ms of slack allows for timer granularity while still proving that the delay was applied.
    EXPECT_GE(slowElapsed, kDelayMs - 50);
    EXPECT_EQ(slow->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_EQ(parse(slow->readAll())["result"], dataFile("sdk_configuration.json"));
    // The replies are deleted while the manager that created them still exists.
    delete slow;
    delete fast;
}

// A fault that closes the connection keeps the request among the requests, runs no endpoint and answers
// nothing: the connection closes, after delay_ms, without a byte. Written by hand, since Qt's own client
// sends a request again when its connection closes unanswered.
TEST_F(FixtureBackendTest, FaultCanCloseTheConnectionWithoutAnAnswer) {
    // With close_connection set, the delay of 300 ms passes before the connection is closed.
    backend.setFault(
        {{"method", "POST"}, {"path", "/api/v1/events"}, {"close_connection", true}, {"delay_ms", 300}});
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, backend.port());
    ASSERT_TRUE(socket.waitForConnected(3000));
    QElapsedTimer clock;
    clock.start();
    const QByteArray body = R"({"name":"assessment_started"})";
    socket.write("POST /api/v1/events HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Apikey " + kKey +
                 "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
                 "\r\n\r\n" + body);
    QByteArray answer;
    // Collects any bytes that arrive until the server closes the socket; the backend is expected
    // to send none at all.
    ASSERT_TRUE(waitUntil(
        [&] {
            answer += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        5000));
    answer += socket.readAll();
    EXPECT_EQ(answer, QByteArray());
    // The 250 ms bound leaves 50 ms of slack below the 300 ms delay.
    EXPECT_GE(clock.elapsed(), 250);
    const ordered_json requests = backend.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["path"], "/api/v1/events");
    // The request, body included, is still logged, but the events endpoint never ran, so no event
    // is stored.
    EXPECT_EQ(requests[0]["body"]["name"], "assessment_started");
    EXPECT_TRUE(backend.postedEvents().empty());

    // Another method of the path answers as usual; false turns the fault off.
    EXPECT_EQ(backend.send("GET", "/api/v1/events", kAuth).status, 404);
    backend.setFault({{"method", "POST"}, {"path", "/api/v1/events"}, {"close_connection", false}});
    // Setting close_connection to false for the same method and path turns the close off, and the
    // event is stored again.
    EXPECT_EQ(backend.send("POST", "/api/v1/events", kAuth, body).status, 200);
    EXPECT_EQ(backend.postedEvents().size(), 1u);
    // close_connection must be a JSON boolean; the text "yes" is refused.
    EXPECT_THROW(backend.setFault({{"method", "GET"}, {"path", "/x"}, {"close_connection", "yes"}}),
                 std::runtime_error);
}

TEST_F(FixtureBackendTest, ClientLeavingDuringDelayDoesNotHurtTheBackend) {
    backend.setFault({{"method", "GET"}, {"path", "/api/v1/sdk_configuration"}, {"delay_ms", 300}});
    // The last argument is a 50 ms client timeout, so the client gives up long before the 300 ms
    // delay ends.
    const HttpResult abandoned = backend.send("GET", "/api/v1/sdk_configuration", kAuth, {}, 50);
    EXPECT_TRUE(abandoned.timedOut);
    // A second late answer with the same delay, asked for later, comes after the backend has tried to
    // answer the client that left.
    EXPECT_EQ(getConfiguration().status, 200);
    backend.clearFaults();
    EXPECT_EQ(getConfiguration().status, 200);
}

// Media needs no key: none of these requests sends an Authorization header.
TEST_F(FixtureBackendTest, MediaServesFilesButNoPathOutsideItsFolder) {
    QFile svg(QStringLiteral(PLYX_FIXTURE_DATA_DIR "/media/sample.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const HttpResult result = backend.send("GET", "/media/sample.svg");
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.contentType, "image/svg+xml");
    EXPECT_EQ(result.body, svg.readAll());
    EXPECT_EQ(backend.send("GET", "/media/missing.png").status, 404);

    // Traversal attempts written plainly, percent-encoded in either case, with a backslash, and
    // after a file name; rawGet keeps them as written.
    const QByteArray targets[] = {
        "/media/../sdk_configuration.json",
        "/media/..%2Fsdk_configuration.json",
        "/media/%2e%2e%2fsdk_configuration.json",
        "/media/..%5Csdk_configuration.json",
        "/media/%2E%2E",
        "/media/..",
        "/media/sample.svg/../../sdk_configuration.json",
    };
    for (const QByteArray& target : targets) {
        SCOPED_TRACE(target.toStdString());
        const QByteArray answer = rawGet(backend.port(), target);
        // Each attempt must still get an HTTP answer rather than a dropped connection, just not a
        // successful one.
        ASSERT_TRUE(answer.startsWith("HTTP/1.1 ")) << answer.toStdString();
        EXPECT_FALSE(answer.startsWith("HTTP/1.1 200"));
        EXPECT_FALSE(answer.contains("startingPage"));
    }
}

// The generated sample media: each file under its type, byte for byte from the build tree, with
// the content its name promises; videos carry their index first so that playback can start while
// the rest still arrives.
TEST_F(FixtureBackendTest, GeneratedMediaIsServedWithItsType) {
    // The files come from the build's media folder, not the data folder, and each is compared with
    // what the backend serves.
    const QByteArray mp4 = "video/mp4", jpg = "image/jpeg", png = "image/png", mp3 = "audio/mpeg";
    const std::pair<const char*, QByteArray> files[] = {
        {"squat.mp4", mp4},      {"lunge.mp4", mp4},       {"plank.mp4", mp4},       {"stretch.mp4", mp4},
        {"bridge.mp4", mp4},     {"pushup.mp4", mp4},      {"big.mp4", mp4},         {"squat.jpg", jpg},
        {"lunge.jpg", jpg},      {"plank.jpg", jpg},       {"stretch.jpg", jpg},     {"bridge.jpg", jpg},
        {"pushup.jpg", jpg},     {"thumbnail_1.jpg", jpg}, {"thumbnail_2.jpg", jpg}, {"infographic.png", png},
        {"body_front.png", png}, {"cue_name.mp3", mp3},    {"cue_tip.mp3", mp3},     {"squat_name.mp3", mp3},
        {"lunge_name.mp3", mp3}, {"form_tip.mp3", mp3},
    };
    for (const auto& [name, type] : files) {
        SCOPED_TRACE(name);
        QFile file(QStringLiteral(PLYX_FIXTURE_MEDIA_DIR "/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const HttpResult result = backend.send("GET", QStringLiteral("/media/") + name);
        EXPECT_EQ(result.status, 200);
        EXPECT_EQ(result.contentType, type);
        // == is used instead of EXPECT_EQ so a mismatch prints only the two sizes, not megabytes
        // of media.
        EXPECT_TRUE(result.body == bytes)
            << "served " << result.body.size() << " of " << bytes.size() << " bytes";
        ASSERT_GT(bytes.size(), 1000);
        if (type == mp4) {
            // An MP4 file opens with a box whose 4-byte size is followed by its type, here ftyp.
            EXPECT_EQ(bytes.mid(4, 4), "ftyp");
            const qsizetype index = bytes.indexOf("moov"), data = bytes.indexOf("mdat");
            EXPECT_GT(index, 0);
            // moov (the index) must come before mdat (the media data), which lets playback start
            // while the rest is still arriving.
            EXPECT_LT(index, data);
        } else if (type == jpg) {
            EXPECT_TRUE(bytes.startsWith("\xFF\xD8\xFF"));
        } else if (type == png) {
            EXPECT_TRUE(bytes.startsWith("\x89PNG\r\n\x1A\n"));
        } else {
            // An MPEG audio frame header (11 sync bits) right away, no tag in front.
            EXPECT_TRUE(static_cast<uchar>(bytes[0]) == 0xFF &&
                        (static_cast<uchar>(bytes[1]) & 0xE0) == 0xE0);
        }
    }
    // The hand-made media still comes from the data folder.
    EXPECT_EQ(backend.send("GET", "/media/sample.svg").status, 200);
}

// Players seek and loop with Range requests; a range they cannot use gets the whole file.
TEST_F(FixtureBackendTest, MediaAnswersByteRanges) {
    // Ranges are tested on squat.mp4; n is its size and each case states the exact slice expected.
    QFile file(QStringLiteral(PLYX_FIXTURE_MEDIA_DIR "/squat.mp4"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const qsizetype n = bytes.size();
    const QByteArray size = QByteArray::number(n);
    struct Case {
        QByteArray range;
        int status;
        qsizetype first; // the body is bytes[first, last]
        qsizetype last;
        QByteArray contentRange; // "" when absent
    };
    const Case cases[] = {
        {"bytes=0-9", 206, 0, 9, "bytes 0-9/" + size},
        {"bytes=1541-", 206, 1541, n - 1, "bytes 1541-" + QByteArray::number(n - 1) + "/" + size},
        {"bytes=-100", 206, n - 100, n - 1,
         "bytes " + QByteArray::number(n - 100) + "-" + QByteArray::number(n - 1) + "/" + size},
        {"bytes=10-" + QByteArray::number(n + 500), 206, 10, n - 1,
         "bytes 10-" + QByteArray::number(n - 1) + "/" + size},
        {"bytes=-" + QByteArray::number(n + 500), 206, 0, n - 1,
         "bytes 0-" + QByteArray::number(n - 1) + "/" + size},
        {"bytes=" + size + "-", 416, 0, -1, "bytes */" + size},
        {"bytes=-0", 416, 0, -1, "bytes */" + size},
        {"", 200, 0, n - 1, ""},
        {"bytes=9-2", 200, 0, n - 1, ""},
        {"bytes=0-1,5-6", 200, 0, n - 1, ""},
        {"bytes=+1-2", 200, 0, n - 1, ""},
        {"items=0-9", 200, 0, n - 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range.toStdString());
        // rawGet is used because the Range header must be sent exactly as written.
        const QByteArray answer = rawGet(backend.port(), "/media/squat.mp4",
                                         c.range.isEmpty() ? QByteArray() : "Range: " + c.range + "\r\n");
        const qsizetype headerEnd = answer.indexOf("\r\n\r\n");
        ASSERT_GT(headerEnd, 0);
        const QList<QByteArray> lines = answer.left(headerEnd).split('\n');
        // Finds a header by name regardless of case; mid(name.size() + 1) drops the name and its
        // colon, and trimmed() removes the space and the "\r" left by splitting on "\n".
        auto header = [&lines](QByteArrayView name) {
            for (const QByteArray& line : lines) {
                if (line.toLower().startsWith(name.toByteArray().toLower() + ':'))
                    return line.mid(name.size() + 1).trimmed();
            }
            return QByteArray();
        };
        // The first 13 characters of the status line are "HTTP/1.1 ", three digits and a space,
        // e.g. "HTTP/1.1 206 ".
        EXPECT_EQ(lines[0].mid(0, 13).toStdString(), "HTTP/1.1 " + std::to_string(c.status) + " ");
        EXPECT_EQ(header("Content-Range").toStdString(), c.contentRange.toStdString());
        // A 416 answer is only checked for its Content-Range; its body and other headers are not
        // checked.
        if (c.status != 416) {
            EXPECT_EQ(header("Accept-Ranges").toStdString(), "bytes");
            EXPECT_EQ(header("Content-Type").toStdString(), "video/mp4");
            // The body holds exactly bytes first to last inclusive, so its length is last - first
            // + 1.
            EXPECT_TRUE(answer.mid(headerEnd + 4) == bytes.mid(c.first, c.last - c.first + 1));
        }
    }
}

// --media chooses the generated media's folder; a file there hides the data folder's, and a file
// in neither is missing.
TEST(FixtureBackendMediaOption, ChosenFolderComesBeforeTheDataFolder) {
    // A temporary folder standing in for the generated media: a fake squat.mp4 and its own
    // sample.svg.
    QTemporaryDir media;
    ASSERT_TRUE(media.isValid());
    QFile standIn(media.filePath("squat.mp4"));
    ASSERT_TRUE(standIn.open(QIODevice::WriteOnly));
    standIn.write("stand-in video");
    standIn.close();
    QFile svg(media.filePath("sample.svg"));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write("<svg/>");
    svg.close();

    QProcess process;
    // No --data is given, so sample.svg can only fall back to the default data folder.
    process.start(QStringLiteral(PLYX_FIXTURE_BACKEND_BINARY),
                  {"--port", "0", "--media", media.path(), "--watch-stdin"});
    ASSERT_TRUE(process.waitForStarted(5000));
    ASSERT_TRUE(process.waitForReadyRead(10000));
    bool ok = false;
    const auto port = static_cast<quint16>(process.readLine().trimmed().toUInt(&ok));
    ASSERT_TRUE(ok);

    // Returns the status start, e.g. "HTTP/1.1 200", and the body, which is empty when no header
    // end was found.
    auto get = [port](const QByteArray& target) {
        const QByteArray answer = rawGet(port, target);
        const qsizetype headerEnd = answer.indexOf("\r\n\r\n");
        return std::pair{answer.left(12), headerEnd < 0 ? QByteArray() : answer.mid(headerEnd + 4)};
    };
    EXPECT_EQ(get("/media/squat.mp4"), std::pair(QByteArray("HTTP/1.1 200"), QByteArray("stand-in video")));
    EXPECT_EQ(get("/media/sample.svg"), std::pair(QByteArray("HTTP/1.1 200"), QByteArray("<svg/>")));
    // Generated media is looked up only in the chosen folder, so lunge.mp4, which exists only in
    // the build tree, is missing.
    EXPECT_EQ(get("/media/lunge.mp4").first, "HTTP/1.1 404");
    // After the folder is removed, squat.mp4 gets 404 and sample.svg comes from the data folder,
    // so files are looked up on every request rather than cached.
    media.remove();
    EXPECT_EQ(get("/media/squat.mp4").first, "HTTP/1.1 404");
    EXPECT_TRUE(get("/media/sample.svg").second.contains("<svg"));

    // Closing stdin is how a --watch-stdin backend is told to exit.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(5000));
}

// The relief flows move node by node: the answer names the node reached and its page, a node without a page
// answers a null page, and a node without a next one ends the flow. The answers given so far choose a branch.
TEST_F(FixtureBackendTest, ReliefFlowsAnswerTheNextNodeAndItsPage) {
    // Each case posts to /api/v1/relief/<flow>/next_page with the current node and the answers so
    // far.
    struct Case {
        const char* name;
        int flow;
        ordered_json body;
        int status;
        const char* result; // the "result" member, or the error text
    };
    // current_node 0 asks for a flow's first node. A null node_id and page mean the flow has
    // ended. Errors are 400 for a bad node and 404 for an unknown flow.
    const Case cases[] = {
        {"start",
         4,
         {{"current_node", 0}, {"assessment_values", ordered_json::object()}},
         200,
         R"({"node_id":40,"page":{"type":"Assessment","id":15}})"},
        {"a prescription step",
         4,
         {{"current_node", 40}, {"assessment_values", {{"15", "3"}}}},
         200,
         R"({"node_id":41,"page":{"type":"Prescription","id":102}})"},
        {"the last step is an assessment",
         4,
         {{"current_node", 42}, {"assessment_values", {{"15", "1"}}}},
         200,
         R"({"node_id":null,"page":null})"},
        {"the last step is a prescription",
         5,
         {{"current_node", 52}},
         200,
         R"({"node_id":null,"page":null})"},
        {"a bilateral step",
         5,
         {{"current_node", 0}},
         200,
         R"({"node_id":50,"page":{"type":"Assessment","id":19}})"},
        {"an unknown assessment",
         6,
         {{"current_node", 0}},
         200,
         R"({"node_id":60,"page":{"type":"Assessment","id":999}})"},
        {"an unknown exercise",
         7,
         {{"current_node", 0}},
         200,
         R"({"node_id":70,"page":{"type":"Prescription","id":999}})"},
        {"a node without a page", 8, {{"current_node", 0}}, 200, R"({"node_id":80,"page":null})"},
        {"an answer choosing a branch",
         1,
         {{"current_node", 1}, {"assessment_values", {{"12", "3"}}}},
         200,
         R"({"node_id":4,"page":{"type":"Infographic","id":2}})"},
        {"an unknown node", 4, {{"current_node", 99}}, 400, "unknown node"},
        {"an unknown flow", 42, {{"current_node", 0}}, 404, "relief flow not found"},
        {"a node given as text", 4, {{"current_node", "0"}}, 400, R"("current_node" must be an integer)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpResult reply =
            backend.send("POST", QStringLiteral("/api/v1/relief/%1/next_page").arg(c.flow),
                         kAuth + QList<QPair<QByteArray, QByteArray>>{{"Content-Type", "application/json"}},
                         QByteArray::fromStdString(c.body.dump()));
        EXPECT_EQ(reply.status, c.status);
        const ordered_json answer = parse(reply.body);
        if (c.status == 200) {
            // The result is compared as dumped text, so key order matters as well: node_id must
            // come before page.
            EXPECT_EQ(answer["result"].dump(), c.result);
        } else {
            EXPECT_EQ(answer["error_message"], c.result);
        }
    }
}

// Every page of the relief flows names an assessment or an exercise of the data, except the two flows that
// name missing ones on purpose.
TEST(FixtureBackendData, ReliefPagesNameRecordsOfTheData) {
    // Collects every assessment id and every exercise id in the data, so page ids can be checked
    // against them.
    std::set<qint64> assessments;
    for (const ordered_json& assessment : dataFile("assessments.json"))
        assessments.insert(assessment["id"].get<qint64>());
    std::set<qint64> exercises;
    for (const ordered_json& segment : dataFile("body_segment_exercises.json")) {
        for (const ordered_json& exercise : segment["prescribed_execises"])
            exercises.insert(exercise["id"].get<qint64>());
    }
    int pages = 0;
    const ordered_json flows = dataFile("relief_flows.json");
    for (const auto& [flow, data] : flows.items()) {
        for (const auto& [node, content] : data["nodes"].items()) {
            SCOPED_TRACE("flow " + flow + ", node " + node);
            // A next node, when present, must be a key of the same flow's nodes; dump() turns a
            // numeric id such as 41 into the key text "41".
            const ordered_json next = content.value("next", ordered_json(nullptr));
            if (!next.is_null()) {
                EXPECT_TRUE(data["nodes"].contains(next.dump())) << "next " << next.dump();
            }
            // Pages without a page entry and infographic pages are skipped; only assessment and
            // exercise ids are checked.
            if (!content.contains("page") || content["page"]["type"] == "Infographic")
                continue;
            ++pages;
            const qint64 id = content["page"]["id"].get<qint64>();
            const bool known =
                content["page"]["type"] == "Assessment" ? assessments.count(id) > 0 : exercises.count(id) > 0;
            // Flows "6" and "7" must name ids the data lacks, and every other flow only ids it
            // has, so each side of the rule is checked.
            EXPECT_EQ(known, flow != "6" && flow != "7") << "id " << id;
        }
    }
    // The minimum count proves that the loop really checked pages and did not pass over an empty
    // or unreadable file.
    EXPECT_GE(pages, 14);
}

TEST(FixtureBackendLauncher, DeadPortRefusesConnectionsAndStopEndsTheBackend) {
    QTcpSocket socket;
    // deadPort() gives a port where nothing listens, so the connection is refused rather than left
    // waiting.
    socket.connectToHost(QHostAddress::LocalHost, FixtureBackend::deadPort());
    EXPECT_FALSE(socket.waitForConnected(2000));
    EXPECT_EQ(socket.error(), QAbstractSocket::ConnectionRefusedError);

    FixtureBackend backend;
    ASSERT_TRUE(backend.start());
    const quint16 port = backend.port();
    EXPECT_EQ(backend.baseUrl(), QStringLiteral("http://127.0.0.1:%1").arg(port));
    // stop() ends the backend, so its port refuses connections afterwards.
    backend.stop();
    QTcpSocket afterStop;
    afterStop.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_FALSE(afterStop.waitForConnected(2000));
}

} // namespace

// A data file or a posted body nested far deeper than any record is refused without bringing the backend
// down: the file gives a server error, the body is kept as text.
TEST(FixtureBackendData, DeepNestingIsRefusedAndTheBackendStaysUp) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    QFile deep(data.filePath("sdk_configuration.json"));
    ASSERT_TRUE(deep.open(QIODevice::WriteOnly));
    // 100000 nested brackets, far deeper than any real record; JSON text that parses but is too
    // deep to handle.
    deep.write("{\"result\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}");
    deep.close();

    QProcess process;
    const quint16 port = startOwnBackend(process, data.path());
    ASSERT_NE(port, 0);

    // The deep data file gives a 500 answer, and the backend keeps running.
    EXPECT_EQ(rawGet(port, "/api/v1/sdk_configuration", "Authorization: Apikey k\r\n").left(12),
              "HTTP/1.1 500");
    QTcpSocket post;
    post.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(post.waitForConnected(3000));
    // An unterminated run of 100000 opening braces as the posted event body.
    const QByteArray body = QByteArray(100000, '{');
    post.write("POST /api/v1/events HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Apikey k\r\n"
               "Content-Type: application/json\r\n"
               "Content-Length: " +
               QByteArray::number(body.size()) + "\r\n\r\n" + body);
    // Waits until the POST gets any answer or its connection ends; either way the backend has
    // handled the body.
    ASSERT_TRUE(waitUntil([&] {
        post.waitForReadyRead(50);
        return post.bytesAvailable() > 0 || post.state() != QAbstractSocket::ConnectedState;
    }));
    // Still serving, and the posted body was kept as its raw text.
    const QByteArray events = rawGet(port, "/__control/events");
    EXPECT_TRUE(events.startsWith("HTTP/1.1 200")) << events.left(200).toStdString();
    EXPECT_TRUE(events.contains("[\"{{{{")) << events.left(200).toStdString();
    EXPECT_EQ(process.state(), QProcess::Running);

    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(5000));
    // A normal exit after stdin closes shows that the deep input did not crash the process.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
}

namespace {

// A test may rewrite a data file while the backend runs: the next answer serves the file as it is then, even
// when the new text has the length of the old, and the answer's envelope is the backend's usual one.
TEST(FixtureBackendData, ARewrittenDataFileIsServedAsItIsNow) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // The file is rewritten in place; the lambda reports whether it opened and every byte was
    // written.
    const auto writeEquipment = [&](const QByteArray& text) {
        QFile file(data.filePath("equipment.json"));
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    };
    ASSERT_TRUE(writeEquipment(R"([{"id":1,"label":"Mat"}])"));

    QProcess process;
    const quint16 port = startOwnBackend(process, data.path());
    ASSERT_NE(port, 0);
    const auto body = [&] {
        const QByteArray answer = rawGet(port, "/api/v1/exercises/equipment", "Authorization: Apikey k\r\n");
        return answer.mid(answer.indexOf("\r\n\r\n") + 4);
    };

    // Asked twice with the file unchanged, the answer stays the same. The envelope is compact:
    // success first, then result.
    EXPECT_EQ(body(), R"({"success":true,"result":[{"id":1,"label":"Mat"}]})");
    EXPECT_EQ(body(), R"({"success":true,"result":[{"id":1,"label":"Mat"}]})");
    // "Box" has the same length as "Mat", so the backend must see the change even though the
    // file's size did not change.
    ASSERT_TRUE(writeEquipment(R"([{"id":2,"label":"Box"}])"));
    EXPECT_EQ(body(), R"({"success":true,"result":[{"id":2,"label":"Box"}]})");
    ASSERT_TRUE(writeEquipment(R"([])"));
    // An empty list is served as an empty result, not as a failure.
    EXPECT_EQ(body(), R"({"success":true,"result":[]})");

    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(5000));
}

} // namespace
