// The generated media played the way the module plays it: QMediaPlayer on GStreamer, streaming
// from the fixture backend over HTTP.

#include "plyx/testing/event_loop.h"
#include "plyx/testing/fixture_backend.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <gtest/gtest.h>

namespace {

using plyx::testing::FixtureBackend;
using plyx::testing::waitUntil;

// One player with a sink that records what it shows.
struct Playback {
    // Owned by value, so each loop iteration in a test gets a fresh player and sink that go away
    // at the end of the iteration.
    QMediaPlayer player;
    QVideoSink sink;
    // Counts only valid frames that reached the sink; frameSize keeps the size of the latest one.
    int frames = 0;
    QSize frameSize;
    // Text of the latest errorOccurred signal; it stays empty while no error came, which the tests
    // check as "".
    QString error;

    // The audio output, when there is one, is attached before the source: switching outputs while a
    // source loads makes GStreamer fail the stream now and then.
    explicit Playback(const QUrl& source, QAudioOutput* output = nullptr) {
        if (output)
            player.setAudioOutput(output);
        player.setVideoSink(&sink);
        // The members themselves are the connection contexts, so the connections end with the
        // Playback.
        QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink, [this](const QVideoFrame& frame) {
            // Invalid frames are skipped, so only frames with content count toward the
            // expectations.
            if (!frame.isValid())
                return;
            ++frames;
            frameSize = frame.size();
        });
        QObject::connect(&player, &QMediaPlayer::errorOccurred, &player,
                         [this](QMediaPlayer::Error, const QString& text) { error = text; });
        player.setSource(source);
    }
};

class MediaPlaybackTest : public ::testing::Test {
protected:
    // One backend is started for the whole suite and shared by all tests through backend_.
    static void SetUpTestSuite() {
        backend_ = new FixtureBackend;
        ASSERT_TRUE(backend_->start());
    }
    static void TearDownTestSuite() {
        delete backend_;
        backend_ = nullptr;
    }
    static QUrl media(const QString& name) { return QUrl(backend_->baseUrl() + "/media/" + name); }

    static FixtureBackend* backend_;
};

FixtureBackend* MediaPlaybackTest::backend_ = nullptr;

TEST_F(MediaPlaybackTest, EveryVideoShowsFramesOfItsSizeAndLength) {
    struct Case {
        const char* name;
        QSize size;
        qint64 durationMs;
    };
    // Six portrait 360x640 clips of 3 s each, and big.mp4 in landscape 640x360 lasting 10 s.
    const Case cases[] = {
        {"squat.mp4", {360, 640}, 3000},   {"lunge.mp4", {360, 640}, 3000},  {"plank.mp4", {360, 640}, 3000},
        {"stretch.mp4", {360, 640}, 3000}, {"bridge.mp4", {360, 640}, 3000}, {"pushup.mp4", {360, 640}, 3000},
        {"big.mp4", {640, 360}, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Playback playback(media(c.name));
        playback.player.play();
        // An error ends the wait early, so a broken stream fails on the error text below instead
        // of running into the 10 s limit.
        EXPECT_TRUE(waitUntil([&] { return playback.frames >= 3 || !playback.error.isEmpty(); }, 10000));
        EXPECT_EQ(playback.error.toStdString(), "");
        EXPECT_GE(playback.frames, 3);
        EXPECT_EQ(playback.frameSize, c.size);
        EXPECT_TRUE(playback.player.hasVideo());
        EXPECT_FALSE(playback.player.hasAudio());
        // Duration is waited for on its own; the 100 ms tolerance lets 2950 pass for 3000 but not
        // 2850.
        EXPECT_TRUE(waitUntil([&] { return playback.player.duration() > 0; }, 5000));
        EXPECT_NEAR(playback.player.duration(), c.durationMs, 100);
    }
}

// The module loops its exercise videos: the second round has to come back over HTTP too.
TEST_F(MediaPlaybackTest, ExerciseVideoLoopsOverHttp) {
    Playback playback(media("squat.mp4"));
    playback.player.setLoops(QMediaPlayer::Infinite);
    // Highest position seen so far; a drop of more than a second below it marks the loop restart.
    qint64 highest = 0;
    bool wrapped = false;
    QObject::connect(&playback.player, &QMediaPlayer::positionChanged, &playback.player,
                     [&](qint64 position) {
                         // With highest 2900 and a new position 100, 100 + 1000 < 2900, so wrapped
                         // is set; a small backward step under 1000 ms is not taken as a wrap.
                         if (position + 1000 < highest)
                             wrapped = true;
                         highest = qMax(highest, position);
                     });
    playback.player.play();
    ASSERT_TRUE(waitUntil([&] { return wrapped || !playback.error.isEmpty(); }, 12000))
        << "highest " << highest;
    EXPECT_EQ(playback.error.toStdString(), "");
    const int framesAtWrap = playback.frames;
    // Five more frames within 3 s after the wrap show the second round really streams, not just a
    // reset position.
    EXPECT_TRUE(waitUntil([&] { return playback.frames >= framesAtWrap + 5; }, 3000));
    EXPECT_NE(playback.player.mediaStatus(), QMediaPlayer::EndOfMedia);
}

TEST_F(MediaPlaybackTest, EveryCueClipLoadsAsAudio) {
    for (const char* name :
         {"cue_name.mp3", "cue_tip.mp3", "squat_name.mp3", "lunge_name.mp3", "form_tip.mp3"}) {
        SCOPED_TRACE(name);
        QAudioOutput output; // without an output the player has nowhere to send the sound
        // Muted so nothing is heard, while the output still gives the player a place for the
        // sound.
        output.setMuted(true);
        Playback playback(media(name), &output);
        // InvalidMedia or an error also ends the wait, so a bad clip fails on the checks below
        // rather than by time.
        EXPECT_TRUE(waitUntil(
            [&] {
                const auto status = playback.player.mediaStatus();
                return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::InvalidMedia ||
                       !playback.error.isEmpty();
            },
            10000));
        EXPECT_EQ(playback.player.mediaStatus(), QMediaPlayer::LoadedMedia);
        EXPECT_EQ(playback.error.toStdString(), "");
        EXPECT_TRUE(playback.player.hasAudio());
        EXPECT_FALSE(playback.player.hasVideo());
        // A short spoken word or sentence.
        EXPECT_TRUE(waitUntil([&] { return playback.player.duration() > 0; }, 5000));
        // The bounds of 300 and 3000 ms allow a single spoken word or sentence.
        EXPECT_GT(playback.player.duration(), 300);
        EXPECT_LT(playback.player.duration(), 3000);
    }
}

} // namespace
