// Plays through the real QMediaPlayer (GStreamer). Without a sound server GStreamer's automatic sink falls
// back to a sink that discards the samples in real time, so the clips really run through the pipeline here.
#include "plyx/audio/audio_player.h"
#include "plyx/audio/audio_providers.h"
#include "plyx/audio/sound_server_warning.h"

#include <plyx/testing/event_loop.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace plyx::audio;
using plyx::testing::waitUntil;

namespace {

// Serves the resource tone_b.wav at /tone_b.wav, never answers /stall and gives 404 for everything else, one
// answer per connection.
class ToneServer : public QObject {
public:
    // Reads tone_b.wav from the test resources and listens on the loopback address, on a port of
    // the system's choosing; url() builds addresses from that port.
    ToneServer() {
        QFile file(":/test_audio/tone_b.wav");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        m_tone = file.readAll();
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_buffers[socket] += socket->readAll();
                    // A request may arrive in pieces, so bytes are gathered per socket until the
                    // blank line that ends the headers.
                    if (!m_buffers[socket].contains("\r\n\r\n")) {
                        return;
                    }
                    // The path is the second space-separated word of the request line: "GET
                    // /tone_b.wav HTTP/1.1" gives "/tone_b.wav".
                    const QByteArray path = m_buffers[socket].split(' ').value(1);
                    // The connection is kept open without a reply, so only the client's own
                    // timeout ends the wait.
                    if (path == "/stall") {
                        return; // never answers
                    }
                    const bool found = path == "/tone_b.wav";
                    const QByteArray body = found ? m_tone : QByteArray("not found");
                    // Content-Length and Connection: close tell the client where the body ends.
                    // The socket is then closed and deletes itself once disconnected.
                    socket->write((found ? "HTTP/1.1 200 OK\r\nContent-Type: audio/wav\r\n"
                                         : "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\n") +
                                  QByteArray("Content-Length: ") + QByteArray::number(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString url(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(path));
    }

private:
    QTcpServer m_server;
    QByteArray m_tone;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

TEST(AudioPlayback, PlaysAssetAndNetworkClipsInOrderAndSkipsTheOnesThatCannotLoad) {
    ToneServer server;
    Playlist playlist;
    // The module's own audio backend holder: the real QMediaPlayer.
    plyx::state::ProviderContainer container;
    // The container holds no backend override, so makeAudioPlayer falls back to the QMediaPlayer
    // backend.
    const std::unique_ptr<AudioPlayer> owned = makeAudioPlayer(container);
    AudioPlayer& player = *owned;
    std::vector<std::string> done;
    int lastIndex = -1;
    // Both signals go through record, so lastIndex marks the last item handled, whether it played
    // or was skipped.
    auto record = [&](const char* kind, int index) {
        done.push_back(kind + std::to_string(index));
        lastIndex = index;
    };
    QObject::connect(&player, &AudioPlayer::itemFinished, [&](int i) { record("ok ", i); });
    QObject::connect(&player, &AudioPlayer::itemFailed, [&](int i) { record("skip ", i); });

    // Play is requested before there is a source or any items, and without preload, so each append
    // reaches sync and loads at once.
    player.play();
    player.setSource(&playlist, false);
    playlist.append(assetSource(":/test_audio/tone_a.wav"));
    // The server answers 404 here, and index 2 names a file that does not exist. Both come back as
    // failures and are skipped.
    playlist.append(networkSource(server.url("/missing.wav")));
    playlist.append(QUrl::fromLocalFile("/nonexistent/clip.wav"));
    playlist.append(networkSource(server.url("/tone_b.wav")));
    QElapsedTimer elapsed;
    elapsed.start();
    // Index 3 is the last item; the order check below then shows that each earlier item was
    // handled in turn.
    EXPECT_TRUE(waitUntil([&] { return lastIndex == 3; }, 20'000))
        << "playback did not get through the playlist";
    EXPECT_EQ(done, (std::vector<std::string>{"ok 0", "skip 1", "skip 2", "ok 3"}));
    EXPECT_GE(elapsed.elapsed(), 400) << "two clips of 250 ms each were played in real time";

    // A clip appended to the finished list plays as it arrives, the same resource as before included.
    done.clear();
    // After the last report the position is 4, the list's old size, so this append makes index 4
    // current and sync loads it. The backend unloads before every load, so the same address plays
    // again.
    playlist.append(assetSource(":/test_audio/tone_a.wav"));
    EXPECT_TRUE(waitUntil([&] { return lastIndex == 4; }, 20'000)) << "the appended clip did not play";
    EXPECT_EQ(done, (std::vector<std::string>{"ok 4"}));
    player.release();
}

TEST(AudioPlayback, AnAddressThatNeverAnswersIsSkippedAfterTheLoadTimeout) {
    ToneServer server;
    Playlist playlist;
    // A one-second load timeout: /stall gets no answer, so the backend's timer reports the load as
    // failed and the player moves on.
    AudioPlayer player(makeMediaPlayerBackend(std::chrono::seconds(1)));
    std::vector<std::string> done;
    bool finished = false;
    QObject::connect(&player, &AudioPlayer::itemFinished, [&](int i) {
        done.push_back("ok " + std::to_string(i));
        finished = true;
    });
    QObject::connect(&player, &AudioPlayer::itemFailed,
                     [&](int i) { done.push_back("skip " + std::to_string(i)); });
    playlist.append(networkSource(server.url("/stall")));
    playlist.append(assetSource(":/test_audio/tone_a.wav"));
    // With the default arguments the first item is preloaded, and play() then starts it once it is
    // loaded.
    player.setSource(&playlist);
    player.play();
    QElapsedTimer elapsed;
    elapsed.start();
    // The result is not checked here; the exact list compared below shows both the outcome and a
    // timeout.
    waitUntil([&] { return finished; }, 20'000);
    EXPECT_EQ(done, (std::vector<std::string>{"skip 0", "ok 1"}));
    EXPECT_LT(elapsed.elapsed(), 10000) << "skipped by the player's own timeout, not the network stack's";
}

// Qt's warning that the sound server cannot be reached comes for every clip; a run of the module shows it
// once. (With a sound server running there is no such warning at all.)
QStringList& playerWarnings() {
    static QStringList lines;
    return lines;
}
// The handler that was in place before recording started; it is put back at the test's end.
QtMessageHandler beforeRecording = nullptr;
void recordPlayerWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Only the sound-server warning is counted, and every message, counted or not, is passed on to
    // the earlier handler.
    if (QByteArray(context.category) == "qt.multimedia.player" && message.contains("Failed to connect"))
        playerWarnings() << message;
    beforeRecording(type, context, message);
}

TEST(AudioPlayback, WithoutASoundServerARunWarnsOnce) {
    // Installed before the filter, so the filter sits above it and this handler sees only what the
    // filter lets through.
    beforeRecording = qInstallMessageHandler(recordPlayerWarnings);
    {
        const SoundServerWarningFilter run;
        Playlist playlist;
        AudioPlayer player(makeMediaPlayerBackend());
        int finished = 0;
        QObject::connect(&player, &AudioPlayer::itemFinished, [&] { ++finished; });
        // A failed clip counts too, so the wait ends after three items whatever the sound setup.
        QObject::connect(&player, &AudioPlayer::itemFailed, [&] { ++finished; });
        for (int i = 0; i < 3; ++i)
            playlist.append(assetSource(":/test_audio/tone_a.wav"));
        player.setSource(&playlist);
        player.play();
        EXPECT_TRUE(waitUntil([&] { return finished == 3; }, 20'000));
        player.release();
    }
    // When run went out of scope the filter was still the chain's head, so it left the chain and
    // recordPlayerWarnings became the head again. This line restores the handler from before.
    qInstallMessageHandler(beforeRecording);
    // At most one rather than exactly one, because with a sound server there is no such warning at
    // all.
    EXPECT_LE(playerWarnings().size(), 1) << playerWarnings().join('\n').toStdString();
}

} // namespace
