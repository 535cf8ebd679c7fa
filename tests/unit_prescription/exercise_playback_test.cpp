/*
 * Tests ExercisePlayback with a manual clock and fake audio put into the container as overrides,
 * so time moves only when a test calls advance or stall. Each playlist append is recorded with the
 * seconds left at that moment and the clip's file name, and each end with the clock time. The
 * settings are read through a lambda on every call, so a test that changes `settings` part-way
 * sees the change at the next start or restart.
 */
#include "features/exercise_playback/exercise_playback.h"

#include <plyx/audio/audio_providers.h>
#include <plyx/testing/fake_audio.h>
#include <plyx/timer/manual_clock.h>
#include <plyx/timer/timer_providers.h>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace plyx;
using plyx::workout::AudioSettings;

namespace {

using plyx::testing::FakeAudio;

// The name and tips clips are remote addresses and the half-way and countdown clips are assets;
// the tests tell them apart only by file name.
const ExerciseClips kClips{
    QStringLiteral("http://127.0.0.1/name.mp3"), QStringLiteral("http://127.0.0.1/tips.mp3"),
    audio::assetSource(QStringLiteral(":/half.mp3")), audio::assetSource(QStringLiteral(":/countdown.mp3"))};

// Reduces a playlist to file names so whole playlists can be compared in one expectation.
QStringList names(const audio::Playlist& playlist) {
    QStringList out;
    for (const QUrl& url : playlist.items())
        out << url.fileName();
    return out;
}

class PlaybackTest : public ::testing::Test {
protected:
    // Kept as a ManualClock here so the tests can drive it, while the container is given the same
    // object as a plain Clock.
    std::shared_ptr<timer::ManualClock> clock = std::make_shared<timer::ManualClock>();
    FakeAudio fakeAudio;
    state::ProviderContainer container{
        nullptr,
        {timer::clockProvider.overrideWithValue(std::shared_ptr<timer::Clock>(clock)),
         audio::audioBackendProvider.overrideWithValue(fakeAudio.factory())}};
    // The first switch turns the name clip on or off (restart with it off drops name.mp3) and the
    // second turns the timing cues on or off.
    AudioSettings settings{true, true, true};

    // Both connections use the playback as their context object, so they are cut when it is
    // destroyed and a later playback in a loop does not report into a dead one.
    std::unique_ptr<ExercisePlayback> make(qint64 duration, ExercisePlaybackOptions options = {}) {
        auto playback = std::make_unique<ExercisePlayback>(
            container, duration, kClips, [this] { return settings; }, options);
        QObject::connect(&playback->playlist(), &audio::Playlist::appended, playback.get(),
                         [this, p = playback.get()](int index) {
                             // The seconds are read when the clip is appended, so an Append
                             // records the second it was cued at: {30, "half.mp3"} in a 60-second
                             // run.
                             appends.push_back({p->seconds(), p->playlist().items().at(index).fileName()});
                         });
        QObject::connect(playback.get(), &ExercisePlayback::ended, playback.get(),
                         [this] { endedAt.push_back(clock->nowMs()); });
        return playback;
    }

    // Advances in 1000 ms steps so each second is its own wake-up, unlike stall(), which jumps
    // several seconds in one.
    void advanceSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i)
            clock->advance(1000);
    }

    struct Append {
        int seconds;
        QString clip;
        friend bool operator==(const Append&, const Append&) = default;
        friend std::ostream& operator<<(std::ostream& os, const Append& a) {
            return os << a.seconds << ":" << a.clip.toStdString();
        }
    };
    std::vector<Append> appends;
    std::vector<qint64> endedAt;
};

} // namespace

TEST_F(PlaybackTest, TimingCuesAndTheEndFollowTheDurationAndTheSwitch) {
    struct Case {
        qint64 duration;
        bool timingCues;
        std::vector<Append> cues;
    };
    const QString half = QStringLiteral("half.mp3"), count = QStringLiteral("countdown.mp3");
    // Each case gives the duration, the switch, and the cues expected after the opening clips; for
    // 7 seconds the half-way cue lands on 3, the same second as the countdown, and for 1 second it
    // lands on 0.
    const Case cases[] = {{60, true, {{30, half}, {3, count}}},
                          {60, false, {}},
                          {7, true, {{3, half}, {3, count}}},
                          {7, false, {}},
                          {1, true, {{0, half}}},
                          {1, false, {}},
                          {0, true, {}},
                          {0, false, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "duration " << c.duration << ", cues " << c.timingCues);
        settings = AudioSettings(true, c.timingCues, true);
        auto playback = make(c.duration);
        EXPECT_EQ(playback->seconds(), c.duration) << "the preset is the duration, without a lead second";
        // Two seconds pass before start() to show the timer does not run on its own.
        advanceSeconds(2);
        EXPECT_TRUE(endedAt.empty()) << "nothing runs before the video has initialised";
        appends.clear();

        playback->start();
        // The end is measured from this instant, so the expected gap is the duration in
        // milliseconds: 60 gives 60000.
        const qint64 runFrom = clock->nowMs();
        std::vector<Append> opening = appends;
        EXPECT_EQ(opening,
                  (std::vector<Append>{{int(c.duration), "name.mp3"}, {int(c.duration), "tips.mp3"}}));
        appends.clear();
        clock->advance(0);
        // Three seconds past the duration, so a second end report would show up in endedAt.
        advanceSeconds(int(c.duration) + 3);
        EXPECT_EQ(appends, c.cues);
        ASSERT_EQ(endedAt.size(), 1U);
        EXPECT_EQ(endedAt[0] - runFrom, c.duration * 1000) << "ends once, when the duration has run";
        EXPECT_FALSE(playback->isRunning());
        EXPECT_EQ(playback->seconds(), 0);
        endedAt.clear();
        appends.clear();
    }
}

TEST_F(PlaybackTest, ACueComesEvenWhenTheLoopWasHeldUpPastItsSecond) {
    auto playback = make(60);
    playback->start();
    appends.clear();
    advanceSeconds(28);
    ASSERT_TRUE(appends.empty());
    // At 28 of 60 seconds, 32 remain; the stall crosses 30 without a wake-up on it, yet the
    // half-way cue must still come.
    clock->stall(3500); // 32 -> 28 in one wake-up
    ASSERT_EQ(appends.size(), 1U);
    EXPECT_EQ(appends[0].clip, "half.mp3");
    // name, tips and the late half-way cue.
    EXPECT_EQ(playback->playlist().items().size(), 3);
    EXPECT_EQ(fakeAudio.log.back(), "play") << "the cue is played at once";
}

TEST_F(PlaybackTest, RestartRunsTheFullDurationAgainWithTheOpeningClipsOfTheCurrentSwitches) {
    auto playback = make(60);
    playback->start();
    advanceSeconds(31);
    ASSERT_EQ(names(playback->playlist()), (QStringList{"name.mp3", "tips.mp3", "half.mp3"}));

    // Name clip off for the restart, timing cues still on.
    settings = AudioSettings(false, true, true);
    playback->restart();
    EXPECT_EQ(playback->seconds(), 60);
    EXPECT_TRUE(playback->isRunning());
    EXPECT_EQ(names(playback->playlist()), QStringList{"tips.mp3"})
        << "the name is off now, no old cue stays";
    EXPECT_EQ(playback->audioPlayer()->currentIndex(), 0);
    EXPECT_TRUE(playback->audioPlayer()->isPlaying());

    appends.clear();
    advanceSeconds(30);
    ASSERT_EQ(appends.size(), 1U) << "the half-way cue comes again in the new run";
    EXPECT_EQ(appends[0], (Append{30, "half.mp3"}));
}

TEST_F(PlaybackTest, PauseStopsEverythingAndTheTimerAloneCanRunAgain) {
    auto playback = make(10);
    playback->start();
    advanceSeconds(2);
    playback->pause();
    EXPECT_FALSE(playback->isRunning());
    EXPECT_FALSE(playback->audioPlayer()->isPlaying());
    advanceSeconds(5);
    // 10 - 2 = 8; the five paused seconds did not count.
    EXPECT_EQ(playback->seconds(), 8) << "the remaining time is kept while paused";

    // toggleTimer starts the countdown without touching the audio, and a second call stops it
    // again.
    playback->toggleTimer();
    EXPECT_TRUE(playback->isRunning());
    EXPECT_FALSE(playback->audioPlayer()->isPlaying()) << "the info button moves only the timer";
    advanceSeconds(1);
    EXPECT_EQ(playback->seconds(), 7);
    playback->toggleTimer();
    EXPECT_FALSE(playback->isRunning());

    // The audio is stopped and play() starts it again from the same playlist, not a rebuilt one.
    playback->stopAudio();
    playback->play();
    EXPECT_TRUE(playback->audioPlayer()->isPlaying());
    EXPECT_EQ(names(playback->playlist()), (QStringList{"name.mp3", "tips.mp3"}))
        << "play keeps the playlist";
}

TEST_F(PlaybackTest, PlayingAtZeroEndsAgainAndAHaltedPlaybackNeverReportsTheEnd) {
    auto playback = make(2);
    playback->start();
    advanceSeconds(2);
    ASSERT_EQ(endedAt.size(), 1U);
    playback->play();
    clock->advance(0);
    EXPECT_EQ(endedAt.size(), 2U) << "play at 0 runs the end action again";

    auto leaving = make(5);
    leaving->start();
    advanceSeconds(4);
    // After halt, play() does not resume the countdown: one second is left after 4 of 5 and stays
    // there through five more.
    leaving->halt();
    leaving->play();
    advanceSeconds(5);
    EXPECT_EQ(endedAt.size(), 2U) << "a player that started to leave does not end";
    EXPECT_EQ(leaving->seconds(), 1);
}

TEST_F(PlaybackTest, AHugeDurationIsClampedBeforeItBecomesThePreset) {
    auto playback = make(std::numeric_limits<qint64>::max());
    // One second short of a day; a negative duration is clamped to 0 instead.
    EXPECT_EQ(playback->durationSeconds(), 86'399);
    EXPECT_EQ(playback->seconds(), 86'399);
    auto negative = make(-4);
    EXPECT_EQ(negative->seconds(), 0);
}

TEST_F(PlaybackTest, TheWorkoutOptionsAddALeadSecondAndStopBeforeACue) {
    // The lead second turns a 6-second duration into a 7-second preset.
    auto playback = make(6, {.extraLeadSecond = true, .stopBeforeCue = true});
    EXPECT_EQ(playback->seconds(), 7);
    playback->start();
    advanceSeconds(3);
    fakeAudio.log.clear();
    appends.clear();
    // After 3 of 7 seconds, 4 remain; this tick reaches 3, where both the half-way cue (6 / 2) and
    // the countdown fall.
    advanceSeconds(1);
    EXPECT_EQ(appends, (std::vector<Append>{{3, "half.mp3"}, {3, "countdown.mp3"}}));
    ASSERT_FALSE(fakeAudio.log.empty());
    EXPECT_EQ(fakeAudio.log.front(), "pause") << "the clip being spoken stops before the cue";
}

// With the workout options every cue second stops the clip being spoken and plays again, whether the timing
// cues are on or off; only the appending follows the switch. No other second touches the audio.
TEST_F(PlaybackTest, TheWorkoutCueSecondsStopAndPlayWhateverTheSwitch) {
    const QString half = QStringLiteral("half.mp3"), count = QStringLiteral("countdown.mp3");
    for (const bool timingCues : {true, false}) {
        SCOPED_TRACE(timingCues ? "cues on" : "cues off");
        settings = AudioSettings(true, timingCues, true);
        // 30 seconds plus the lead second gives 31; the loop then ticks from 31 down to 0.
        auto playback = make(30, {.extraLeadSecond = true, .stopBeforeCue = true});
        EXPECT_EQ(playback->seconds(), 31);
        playback->start();
        appends.clear();
        std::vector<int> touched;
        for (int second = 30; second >= 0; --second) {
            fakeAudio.log.clear();
            clock->advance(1000);
            ASSERT_EQ(playback->seconds(), second);
            if (fakeAudio.log.empty())
                continue;
            touched.push_back(second);
            EXPECT_EQ(fakeAudio.log.front(), "pause") << second;
            EXPECT_EQ(fakeAudio.log.back(), "play") << second;
        }
        // Only 15 (half of 30) and 3 touch the audio; every other second leaves the fake's log
        // empty.
        EXPECT_EQ(touched, (std::vector<int>{15, 3}));
        EXPECT_EQ(appends,
                  timingCues ? (std::vector<Append>{{15, half}, {3, count}}) : std::vector<Append>{});
        EXPECT_EQ(endedAt.size(), 1U);
        endedAt.clear();
    }
}
