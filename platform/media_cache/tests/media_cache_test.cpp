/*
 * Tests the cache against a local HTTP server that serves chosen bodies and status codes, can stop
 * partway through a body, and counts requests per path. Each test gets a fresh temporary directory
 * and cache. awaitDownload() waits for the cache's queued result signal for one address.
 * cacheFiles() and partialFiles() inspect the directory to prove that only complete files appear,
 * that partial files vanish and that eviction removes the right files.
 */
#include "plyx/media_cache/media_cache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using plyx::media_cache::MediaCache;

namespace {

// How the test server answers one path.
struct Route {
    // The body is sent whatever the status, so error answers also carry text.
    int status = 200;
    QByteArray body;
    // Sends only this many bytes of the body, then holds the connection until resume() or dropStalled().
    int stallAfter = -1;
    // Claims more bytes than it sends and closes the connection.
    bool truncate = false;
};

// An HTTP/1.1 server on 127.0.0.1, one answer per connection, that counts the requests per path.
class MediaServer : public QObject {
public:
    MediaServer() {
        // Listens on any free port; url() reads the port back, so no test depends on a fixed port.
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                // Parented to the server, so every socket is deleted with it, even a stalled
                // socket that is never resumed.
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, this, [this] { ++m_closedConnections; });
            }
        });
    }

    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    void route(const QByteArray& path, Route route) { m_routes[path] = std::move(route); }
    int requests(const QByteArray& path) const { return m_requests.value(path); }
    int totalRequests() const {
        int total = 0;
        for (int n : m_requests) {
            total += n;
        }
        return total;
    }
    // Bytes of stalled bodies sent so far.
    qint64 stalledBytesSent() const { return m_stalledBytes; }
    // Connections that have ended, by either side.
    int closedConnections() const { return m_closedConnections; }

    void resume() {
        for (const auto& [socket, rest] : std::as_const(m_stalled)) {
            // A stalled socket that has already been deleted is null through its QPointer and is
            // skipped.
            if (socket) {
                socket->write(rest);
                socket->disconnectFromHost();
            }
        }
        m_stalled.clear();
    }

private:
    void answer(QTcpSocket* socket) {
        // A request can arrive in pieces, so bytes are collected per socket until the blank line
        // that ends the headers.
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n")) {
            return;
        }
        // Takes the second word of the request line, the target. With the query cut off,
        // "/a.mp4?x=1" is counted as "/a.mp4".
        const QByteArray target = buffer.split(' ').value(1);
        const QByteArray path = target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
        ++m_requests[path];
        // Any path without a route gets a 404, which the cache treats as a failure.
        const Route route = m_routes.value(path, Route{404, "no such file", -1, false});
        // Announcing twice the real length and then closing makes the client see a short transfer,
        // for example 4096 bytes sent against 8192 announced.
        const qint64 announced = route.truncate ? route.body.size() * 2 : route.body.size();
        socket->write("HTTP/1.1 " + QByteArray::number(route.status) +
                      " X\r\nContent-Type: video/mp4\r\nContent-Length: " + QByteArray::number(announced) +
                      "\r\nConnection: close\r\n\r\n");
        if (route.stallAfter >= 0) {
            socket->write(route.body.left(route.stallAfter));
            m_stalledBytes += route.stallAfter;
            // Stored so that resume() can send the rest of the body and close the connection.
            m_stalled.append({QPointer<QTcpSocket>(socket), route.body.mid(route.stallAfter)});
            return;
        }
        socket->write(route.body);
        // Connection: close plus closing after the body marks the end of the body for the client.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QByteArray, Route> m_routes;
    QHash<QByteArray, int> m_requests;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<std::pair<QPointer<QTcpSocket>, QByteArray>> m_stalled;
    qint64 m_stalledBytes = 0;
    int m_closedConnections = 0;
};

QByteArray bytes(int size, char fill) {
    return QByteArray(size, fill);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class MediaCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        cache = std::make_unique<MediaCache>(dir.path());
    }

    // Waits for the download of `address` to end; true when the file was cached.
    bool awaitDownload(const QUrl& address, int timeoutMs = 5000) {
        return awaitDownload(*cache, address, timeoutMs);
    }
    // The spies only see signals emitted after they exist. The cache emits its result on a later
    // event-loop turn, and no test runs the loop between fetch() and this call, so a download
    // can't end unseen.
    static bool awaitDownload(MediaCache& cache, const QUrl& address, int timeoutMs = 5000) {
        QSignalSpy cached(&cache, &MediaCache::fileCached);
        QSignalSpy failed(&cache, &MediaCache::fetchFailed);
        // A failure also counts as an end, so a failed download returns at once instead of waiting
        // out the timeout.
        const bool ended = QTest::qWaitFor(
            [&] {
                return std::any_of(cached.begin(), cached.end(),
                                   [&](const auto& a) { return a.at(0).toUrl() == address; }) ||
                       std::any_of(failed.begin(), failed.end(),
                                   [&](const auto& a) { return a.at(0).toUrl() == address; });
            },
            timeoutMs);
        EXPECT_TRUE(ended) << "no end of the download of " << address.toString().toStdString();
        return std::any_of(cached.begin(), cached.end(),
                           [&](const auto& a) { return a.at(0).toUrl() == address; });
    }

    // Files in the cache directory itself (what a lookup could ever find), and partial files.
    QStringList cacheFiles() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QStringList partialFiles() const {
        return QDir(dir.path() + "/.partial").entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir dir;
    MediaServer server;
    std::unique_ptr<MediaCache> cache;
};

TEST_F(MediaCacheTest, FirstVisitMissesAndStartsOneDownloadThenTheFileIsFoundAlsoByANewCache) {
    const QByteArray body = bytes(64 * 1024, 'v');
    server.route("/videos/squat.mp4", {200, body});
    const QUrl address = server.url("/videos/squat.mp4");

    EXPECT_FALSE(cache->lookup(address));
    cache->fetch(address);
    // The second fetch finds the first one running and starts nothing; the request count of 1
    // below proves it.
    cache->fetch(address);
    EXPECT_TRUE(cache->isFetching(address));
    EXPECT_FALSE(cache->lookup(address)) << "nothing is found while it downloads";
    ASSERT_TRUE(awaitDownload(address));
    EXPECT_EQ(server.requests("/videos/squat.mp4"), 1);
    EXPECT_FALSE(cache->isFetching(address));

    const auto hit = cache->lookup(address);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->address, address);
    EXPECT_EQ(QFileInfo(hit->localPath).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_EQ(readFile(hit->localPath), body);

    // A second cache on the same directory shares no memory with the first, so finding the file
    // shows it was stored on disk under the name derived from the address.
    MediaCache later(dir.path());
    const auto again = later.lookup(address);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->localPath, hit->localPath);
    later.fetch(address);
    EXPECT_FALSE(later.isFetching(address)) << "a cached file is not fetched again";
    // A download asked for afterwards has ended: a request for the cached file would have come before it.
    server.route("/videos/after.mp4", {200, bytes(16, 'a')});
    later.fetch(server.url("/videos/after.mp4"));
    ASSERT_TRUE(awaitDownload(later, server.url("/videos/after.mp4")));
    EXPECT_EQ(server.requests("/videos/squat.mp4"), 1);
    EXPECT_TRUE(partialFiles().isEmpty());
}

TEST_F(MediaCacheTest, APartialFileIsNeverFound) {
    const QByteArray body = bytes(200 * 1024, 'p');
    // Sends 100 KiB of the 200 KiB body and then holds the connection.
    server.route("/slow.mp4", {200, body, 100 * 1024});
    const QUrl address = server.url("/slow.mp4");
    cache->fetch(address);

    // Wait until the first half has been written to disk.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList partial = partialFiles();
            return partial.size() == 1 &&
                   QFileInfo(dir.path() + "/.partial/" + partial.first()).size() == 100 * 1024;
        },
        5000));
    // The half-written file exists only under ".partial", so lookups from this cache and from
    // another one miss, and the cache directory holds no files.
    EXPECT_FALSE(cache->lookup(address));
    EXPECT_TRUE(cacheFiles().isEmpty());
    MediaCache other(dir.path());
    EXPECT_FALSE(other.lookup(address));

    server.resume();
    ASSERT_TRUE(awaitDownload(address));
    const auto hit = cache->lookup(address);
    ASSERT_TRUE(hit);
    EXPECT_EQ(readFile(hit->localPath), body);
    EXPECT_TRUE(partialFiles().isEmpty());
}

TEST_F(MediaCacheTest, AFailedDownloadLeavesNothingAndTheNextFetchTriesAgain) {
    struct Case {
        const char* name;
        Route route;
    };
    const QByteArray body = bytes(4096, 'r');
    // Every case must end in fetchFailed with no file left in either directory. The stalling case
    // sends 10 bytes and then goes silent.
    const Case cases[] = {
        {"not found", {404, "missing"}},
        {"server error", {500, "boom"}},
        {"body cut short", {200, body, -1, true}},
        {"empty body", {200, ""}},
        {"stalls past the transfer timeout", {200, body, 10}},
    };
    // A short timeout makes the stalled case fail within half a second instead of after the
    // default 30 s.
    cache->setTransferTimeout(std::chrono::milliseconds(500));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray path = "/fail/" + QByteArray(c.name).replace(' ', '-') + ".mp4";
        const QUrl address = server.url(QString::fromLatin1(path));
        server.route(path, c.route);
        cache->fetch(address);
        EXPECT_FALSE(awaitDownload(address));
        EXPECT_FALSE(cache->lookup(address));
        EXPECT_FALSE(cache->isFetching(address));
        EXPECT_TRUE(cacheFiles().isEmpty());
        EXPECT_TRUE(partialFiles().isEmpty());

        // The same address now gets a full answer, so the second fetch makes a second request.
        // This shows the failure left nothing behind that blocks a retry.
        server.route(path, {200, body});
        cache->fetch(address);
        EXPECT_TRUE(awaitDownload(address));
        EXPECT_EQ(server.requests(path), 2);
        const auto hit = cache->lookup(address);
        ASSERT_TRUE(hit);
        EXPECT_EQ(readFile(hit->localPath), body);
        // The file is removed so the next case starts its cacheFiles() check with an empty
        // directory.
        QFile::remove(hit->localPath);
    }

    // This fetch fails at the connection rather than at an HTTP answer, and it must still end in
    // fetchFailed with nothing left running.
    const QUrl unreachable(QStringLiteral("http://127.0.0.1:1/clip.mp4"));
    cache->fetch(unreachable);
    EXPECT_FALSE(awaitDownload(unreachable));
    EXPECT_FALSE(cache->isFetching(unreachable));
}

TEST_F(MediaCacheTest, LeastRecentlyUsedFilesAreRemovedBeyondTheLimit) {
    // Trace with 100-byte files: a completes while the tally is unknown, so the directory is
    // listed and holds 100. b brings the tally to 200 without a listing. The lookup renews a. c
    // would make 300, so evict() lists b, a, c oldest first and removes b, leaving 200.
    cache->setMaxBytes(250);
    for (const char* name : {"a", "b", "c", "d"}) {
        server.route(QByteArray("/") + name + ".mp4", {200, bytes(100, name[0])});
    }
    // These 1000 bytes don't match the cache-name pattern. If they counted, the total would always
    // be over 250 and every file would be removed.
    QFile foreign(dir.path() + "/notes.txt");
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write(bytes(1000, 'x'));
    foreign.close();

    auto fetched = [&](const char* name) {
        const QUrl address = server.url(QStringLiteral("/%1.mp4").arg(QLatin1String(name)));
        cache->fetch(address);
        return awaitDownload(address);
    };
    auto cached = [&](const char* name) {
        return QFile::exists(
            dir.path() + "/" +
            MediaCache::fileNameFor(server.url(QStringLiteral("/%1.mp4").arg(QLatin1String(name)))));
    };
    ASSERT_TRUE(fetched("a"));
    ASSERT_TRUE(fetched("b"));
    ASSERT_TRUE(cache->lookup(server.url("/a.mp4"))) << "a is now used more recently than b";
    ASSERT_TRUE(fetched("c"));
    EXPECT_TRUE(cached("a"));
    EXPECT_FALSE(cached("b"));
    EXPECT_TRUE(cached("c"));

    // A limit below one file keeps only the file just completed.
    cache->setMaxBytes(50);
    ASSERT_TRUE(fetched("d"));
    EXPECT_FALSE(cached("a"));
    EXPECT_FALSE(cached("c"));
    EXPECT_TRUE(cached("d"));
    EXPECT_TRUE(QFile::exists(foreign.fileName())) << "files the cache did not write are never removed";

    // A cache made without a limit uses kDefaultMaxBytes, 500 MiB.
    EXPECT_EQ(MediaCache(QTemporaryDir().path()).maxBytes(), 500LL * 1024 * 1024);
}

TEST_F(MediaCacheTest, FilesAreNamedByAHashOfTheAddressAndStayInTheCacheDirectory) {
    const QUrl plain(QStringLiteral("https://cdn.test/videos/Squat.MP4?token=abc"));
    // The expected name is the SHA-256 of the exact address text including its query, plus the
    // path's extension in lower case. Changing one letter of the query changes the name.
    EXPECT_EQ(
        MediaCache::fileNameFor(plain),
        QCryptographicHash::hash("https://cdn.test/videos/Squat.MP4?token=abc", QCryptographicHash::Sha256)
                .toHex() +
            ".mp4");
    EXPECT_NE(MediaCache::fileNameFor(plain),
              MediaCache::fileNameFor(QUrl("https://cdn.test/videos/Squat.MP4?token=abd")));

    // A name may hold only hex digits and a short lowercase suffix, so no name can contain a slash
    // or "..".
    const QRegularExpression hashName(QStringLiteral("^[0-9a-f]{64}(\\.[a-z0-9]{1,5})?$"));
    const struct {
        const char* address;
        const char* extension;
    } cases[] = {
        {"https://cdn.test/a/b/../../../../etc/passwd", ""},
        {"https://cdn.test/..%2F..%2Fescape.mp4", ".mp4"},
        {"https://cdn.test/clip.verylong", ""},
        {"https://cdn.test/clip.sh%3Brm", ""},
        {"https://cdn.test/clip.mp4%00.sh", ".sh"},
        {"https://cdn.test/dir.mp4/", ""},
        {"https://cdn.test/", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const QString name = MediaCache::fileNameFor(QUrl(QString::fromLatin1(c.address)));
        EXPECT_TRUE(hashName.match(name).hasMatch()) << name.toStdString();
        EXPECT_TRUE(name.endsWith(QLatin1String(c.extension)) && name.size() == 64 + int(strlen(c.extension)))
            << name.toStdString();
    }

    // A real download of an address full of path tricks lands in the cache directory under its hash.
    server.route("/..%2F..%2Fescape.mp4", {200, "escaped?"});
    const QUrl tricky = server.url(QStringLiteral("/..%2F..%2Fescape.mp4"));
    cache->fetch(tricky);
    ASSERT_TRUE(awaitDownload(tricky));
    // The cache directory holds exactly the hashed name, and nothing named like the path appears
    // one level up.
    EXPECT_EQ(cacheFiles(), QStringList{MediaCache::fileNameFor(tricky)});
    EXPECT_EQ(QDir(dir.path() + "/..").entryList(QStringList{"escape*"}), QStringList{});
}

TEST_F(MediaCacheTest, OnlyHttpAndHttpsAddressesAreFetched) {
    // Each address is refused with no request and no running download. The single request counted
    // afterwards confirms that none of them reached the server.
    for (const char* address :
         {"file:///etc/hostname", "ftp://127.0.0.1/a.mp4", "qrc:/a.mp4", "clip.mp4", ""}) {
        SCOPED_TRACE(address);
        const QUrl url(QString::fromLatin1(address));
        cache->fetch(url);
        EXPECT_FALSE(cache->isFetching(url));
        EXPECT_FALSE(cache->lookup(url));
    }
    // A web address asked for afterwards has been downloaded; it is the only file and the only request.
    server.route("/after.mp4", {200, bytes(16, 'a')});
    const QUrl after = server.url("/after.mp4");
    cache->fetch(after);
    ASSERT_TRUE(awaitDownload(after));
    EXPECT_EQ(cacheFiles(), QStringList{MediaCache::fileNameFor(after)});
    EXPECT_TRUE(partialFiles().isEmpty());
    EXPECT_EQ(server.totalRequests(), 1);
}

TEST_F(MediaCacheTest, ACacheDestroyedMidDownloadLeavesNoPartialFile) {
    // Sends 1 KiB of the 8 KiB body and then holds the connection.
    server.route("/slow.mp4", {200, bytes(8192, 's'), 1024});
    cache->fetch(server.url("/slow.mp4"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server.stalledBytesSent() > 0 && !partialFiles().isEmpty(); }, 5000));
    // Destroying the cache deletes its downloads right away. They abort their replies and remove
    // their partial files before reset() returns.
    cache.reset();
    EXPECT_TRUE(partialFiles().isEmpty());
    // The download has ended once its connection is closed; nothing can reach the directory after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.closedConnections() == 1; }, 5000))
        << "the connection outlived the cache";
    // Sends the rest of the body into the connection the cache has dropped, or skips it if the
    // socket is gone, and no file may appear.
    server.resume();
    EXPECT_TRUE(cacheFiles().isEmpty());
}

} // namespace
