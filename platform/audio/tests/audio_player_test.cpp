/*
 * Unit tests of AudioPlayer against a FakeBackend that logs each request, so every test can check
 * the exact sequence of loads, plays, pauses and rewinds. finish() and fail() emit the backend's
 * reports on the test's own thread, so the player's reaction already shows in the log at the next
 * take(). The cases cover preload, a play request made before items arrive, stop and resume,
 * seeking and clamping, clearing, stale reports, release and switching playlists. Checks of
 * assetSource and networkSource follow.
 */
#include "plyx/audio/audio_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace plyx::audio;

namespace {

using Log = std::vector<std::string>;

// Logs what the player asks of it ("load a", "load -" for unload, "play", "pause", "rewind"); the test ends
// the loaded clip with finish() or fail().
class FakeBackend final : public PlayerBackend {
public:
    explicit FakeBackend(Log& log)
        : m_log(log) {}
    void load(const QUrl& source) override {
        m_log.push_back("load " + (source.isEmpty() ? std::string("-") : source.fileName().toStdString()));
    }
    void play() override { m_log.push_back("play"); }
    void pause() override { m_log.push_back("pause"); }
    void rewind() override { m_log.push_back("rewind"); }
    void finish() { emit finished(); }
    void fail() { emit failed(); }

private:
    Log& m_log;
};

QUrl clip(const char* name) {
    // Every clip is a valid https address, so sync never takes its empty-address path for these
    // items.
    return QUrl(QStringLiteral("https://media.test/") + QLatin1String(name));
}

struct Fixture {
    Fixture() {
        // The fixture keeps a raw pointer to the backend so tests can end clips after ownership
        // has passed to the player.
        auto owned = std::make_unique<FakeBackend>(log);
        backend = owned.get();
        player = std::make_unique<AudioPlayer>(std::move(owned));
        QObject::connect(player.get(), &AudioPlayer::itemFinished,
                         [this](int i) { done.push_back("ok " + std::to_string(i)); });
        QObject::connect(player.get(), &AudioPlayer::itemFailed,
                         [this](int i) { done.push_back("skip " + std::to_string(i)); });
    }
    void fill(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            playlist.append(clip(name));
        }
    }
    // Returns the log gathered so far and leaves it empty, so each check sees only the calls made
    // since the last take().
    Log take() { return std::exchange(log, {}); }

    // Declared before player, so it outlives the player. The player's destructor calls release,
    // which logs one more unload into it.
    Log log;
    Log done;
    FakeBackend* backend = nullptr;
    Playlist playlist;
    std::unique_ptr<AudioPlayer> player;
};

TEST(AudioPlayer, PlaysTheItemsInOrderAndSkipsOneThatCannotBeLoaded) {
    Fixture f;
    f.fill({"a.mp3", "b.mp3", "c.mp3", "d.mp3"});
    f.player->setSource(&f.playlist);
    EXPECT_EQ(f.take(), (Log{"load a.mp3", "pause"})) << "preloading loads the first clip without playing it";
    f.player->play();
    EXPECT_EQ(f.take(), Log{"play"});
    // onItemDone runs inside this call: it records "ok 0", then moveTo(1) loads and plays b.mp3.
    f.backend->finish();
    EXPECT_EQ(f.take(), (Log{"load b.mp3", "play"}));
    f.backend->fail();
    EXPECT_EQ(f.take(), (Log{"load c.mp3", "play"}));
    f.backend->fail();
    EXPECT_EQ(f.take(), (Log{"load d.mp3", "play"}));
    f.backend->finish();
    // Index 4 equals the list's size: nothing is loaded or unloaded, and the play request stays in
    // force.
    EXPECT_EQ(f.take(), Log{});
    EXPECT_EQ(f.done, (Log{"ok 0", "skip 1", "skip 2", "ok 3"}));
    EXPECT_EQ(f.player->currentIndex(), 4);
    EXPECT_TRUE(f.player->isPlaying());
}

TEST(AudioPlayer, WithoutPreloadingNothingLoadsUntilPlay) {
    Fixture f;
    f.fill({"a.mp3"});
    f.player->setSource(&f.playlist, false);
    EXPECT_EQ(f.take(), Log{});
    f.player->play();
    EXPECT_EQ(f.take(), (Log{"load a.mp3", "play"}));
}

TEST(AudioPlayer, APlayRequestedBeforeTheClipsArriveStartsThemAsTheyAreAppended) {
    // The players ask to play, then set the empty playlist as the source, then fill it.
    Fixture f;
    f.player->play();
    f.player->setSource(&f.playlist, false);
    // The list is empty, so index 0 equals its size 0 and sync has nothing to load.
    EXPECT_EQ(f.take(), Log{});
    f.playlist.clear();
    f.fill({"name.mp3", "tips.mp3"});
    EXPECT_EQ(f.take(), (Log{"load name.mp3", "play", "play"}))
        << "the second append keeps the first clip playing";
    f.backend->finish();
    // The second finish reports item 1, the last one; moving to index 2, past the end, logs
    // nothing.
    f.backend->finish();
    EXPECT_EQ(f.take(), (Log{"load tips.mp3", "play"}));

    // The list has been played to its end: a cue appended now plays as soon as it is there.
    f.fill({"half-way.mp3"});
    EXPECT_EQ(f.take(), (Log{"load half-way.mp3", "play"}));
    EXPECT_EQ(f.player->currentIndex(), 2);
}

TEST(AudioPlayer, StopKeepsTheItemAndPositionAndPlayGoesOnFromThere) {
    Fixture f;
    f.fill({"a.mp3", "b.mp3"});
    f.player->setSource(&f.playlist);
    f.player->play();
    f.backend->finish();
    f.take();
    f.player->stop();
    // stop() keeps the loaded clip and only pauses it.
    EXPECT_EQ(f.take(), Log{"pause"});
    EXPECT_EQ(f.player->currentIndex(), 1);
    f.player->play();
    EXPECT_EQ(f.take(), Log{"play"}) << "no reload, no rewind: the clip resumes where it was";

    // A stopped player that reaches the end of a list does not start what is appended later.
    f.player->stop();
    f.backend->finish();
    f.take();
    f.fill({"c.mp3"});
    // Preload is on, so the appended item is loaded but held paused.
    EXPECT_EQ(f.take(), (Log{"load c.mp3", "pause"}));
}

TEST(AudioPlayer, SeekGoesToTheStartOfAnItem) {
    Fixture f;
    f.fill({"a.mp3", "b.mp3"});
    f.player->setSource(&f.playlist);
    f.player->play();
    f.take();

    f.player->seekToItem(0);
    EXPECT_EQ(f.take(), Log{"rewind"}) << "the loaded item is rewound, not loaded again";

    // The cue flow: stop, append a clip, move to the last item, play.
    f.player->stop();
    f.fill({"count-down.mp3"});
    f.player->seekToItem(f.playlist.size() - 1);
    f.player->play();
    // The trace: stop pauses, and the append syncs and pauses the still-loaded a.mp3. The seek
    // moves to index 2, where preload loads count-down.mp3 paused, and play starts it.
    EXPECT_EQ(f.take(), (Log{"pause", "pause", "load count-down.mp3", "pause", "play"}));
    EXPECT_EQ(f.player->currentIndex(), 2);

    // Restart: back to the first item; out-of-range positions are clamped.
    f.player->seekToItem(-5);
    // -5 is clamped to 0, a new index, so a.mp3 is loaded again and plays.
    EXPECT_EQ(f.take(), (Log{"load a.mp3", "play"}));
    f.player->seekToItem(99);
    EXPECT_EQ(f.take(), Log{"load -"}) << "past the end nothing stays loaded";
    EXPECT_EQ(f.player->currentIndex(), 3);
}

TEST(AudioPlayer, ClearingSilencesTheCurrentClipAndTheNewItemsPlayFromTheStart) {
    Fixture f;
    f.fill({"a.mp3", "b.mp3"});
    f.player->setSource(&f.playlist);
    f.player->play();
    f.backend->finish();
    f.take();
    f.playlist.clear();
    // onCleared unloads, and moveTo(0) then finds an empty list and loads nothing.
    EXPECT_EQ(f.take(), Log{"load -"});
    EXPECT_EQ(f.player->currentIndex(), 0);
    f.fill({"x.mp3"});
    EXPECT_EQ(f.take(), (Log{"load x.mp3", "play"}));

    // A report for the clip that was taken away does not skip the new one.
    f.playlist.clear();
    f.take();
    // Nothing is loaded after the clear, so onItemDone ignores this report.
    f.backend->fail();
    f.fill({"y.mp3"});
    EXPECT_EQ(f.take(), (Log{"load y.mp3", "play"}));
    EXPECT_EQ(f.player->currentIndex(), 0);
}

TEST(AudioPlayer, APreloadThatFailsMovesOnToTheNextClipWithoutPlaying) {
    Fixture f;
    f.playlist.append(QUrl()); // a record without an address
    f.fill({"a.mp3", "b.mp3"});
    f.player->setSource(&f.playlist);
    // Index 0 has no address, so sync reports it as failed ("skip 0") and moves to a.mp3 in the
    // same call, loading it paused.
    EXPECT_EQ(f.take(), (Log{"load a.mp3", "pause"}));
    f.backend->fail();
    // The failure skips to index 2, and preload loads b.mp3 without playing it.
    EXPECT_EQ(f.take(), (Log{"load b.mp3", "pause"}));
    EXPECT_EQ(f.done, (Log{"skip 0", "skip 1"}));
    EXPECT_FALSE(f.player->isPlaying());
}

TEST(AudioPlayer, ReleaseSilencesForGood) {
    Fixture f;
    f.fill({"a.mp3", "b.mp3"});
    f.player->setSource(&f.playlist);
    f.player->play();
    f.take();
    f.player->release();
    // After release each call below returns early, the playlist is no longer followed, and the
    // backend's reports no longer reach the player.
    EXPECT_EQ(f.take(), Log{"load -"});
    f.player->play();
    f.player->seekToItem(1);
    f.player->setSource(&f.playlist);
    f.backend->finish();
    f.fill({"c.mp3"});
    f.playlist.clear();
    EXPECT_EQ(f.take(), Log{});
    EXPECT_FALSE(f.player->isPlaying());
}

TEST(AudioPlayer, AnotherPlaylistReplacesTheSourceAndTheOldOneIsNoLongerFollowed) {
    Fixture f;
    Playlist other;
    f.fill({"a.mp3"});
    other.append(clip("z.mp3"));
    f.player->setSource(&f.playlist);
    f.player->play();
    f.take();
    f.player->setSource(&other);
    // The old clip is unloaded first; then the new list's first item loads and, since play was
    // requested, plays.
    EXPECT_EQ(f.take(), (Log{"load -", "load z.mp3", "play"}));
    f.playlist.clear();
    f.fill({"b.mp3"});
    EXPECT_EQ(f.take(), Log{});
    EXPECT_EQ(f.player->source(), &other);
}

TEST(AudioSources, AssetAndNetworkAddresses) {
    EXPECT_EQ(assetSource(":/assets/audio/audio-half-way.mp3"), QUrl("qrc:/assets/audio/audio-half-way.mp3"));
    EXPECT_EQ(assetSource("/a/b.mp3"), QUrl("qrc:/a/b.mp3"));
    EXPECT_EQ(assetSource("a/b.mp3"), QUrl("qrc:/a/b.mp3"));
    EXPECT_EQ(networkSource(" https://cdn.test/x.mp3 "), QUrl("https://cdn.test/x.mp3"));
    // Each is rejected for lacking a host, for a scheme other than http or https, or for both.
    for (const char* bad : {"", "not an address", "file:///etc/passwd", "ftp://h/x.mp3", "https://"}) {
        EXPECT_TRUE(networkSource(bad).isEmpty()) << bad;
    }
}

} // namespace
