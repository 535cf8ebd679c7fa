// The exercise screen's player of one step on a driven clock and a fake audio backend, over the real
// controller: the count-down and its cues for short and long steps, the end moving the player on once, the
// controls, the dialogs, the background and a move after the player has closed.

#include "session_test_records.h"

#include "features/workout/presentation/player/exercise_step_player.h"
#include "features/workout/provider/audio_settings_controller.h"
#include "features/workout/provider/workout_session_controller.h"
#include "persistence/usage_data_manager.h"
#include "theme/text_helpers.h"

#include <plyx/audio/audio_providers.h>
#include <plyx/testing/event_loop.h>
#include <plyx/timer/manual_clock.h>
#include <plyx/timer/timer_providers.h>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plyx::workout {
namespace {

using plyx::testing::waitUntil;
using testing::describe;
using testing::FakeAudio;
using testing::FakeLoading;
using testing::workoutOf;

struct Append {
    int seconds;
    QString clip;
    friend bool operator==(const Append&, const Append&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Append& a) {
        return os << a.seconds << ":" << a.clip.toStdString();
    }
};

QStringList names(const audio::Playlist& playlist) {
    QStringList out;
    for (const QUrl& url : playlist.items())
        out << url.fileName();
    return out;
}

class ExerciseStepTest : public ::testing::Test {
protected:
    void TearDown() override {
        player.reset();
        page.close();
        overview.close();
        plyx::testing::settle(20);
    }

    // Opens the player on `blocks` (clips at name.mp3 and tips.mp3) and moves on to the exercise of step
    // `number`.
    void openAt(QList<testing::BlockSpec> blocks, int number) {
        Workout workout = workoutOf(blocks);
        WorkoutTemplateBody::Fields body{workout.workoutTemplateBody().workoutName(), {}, 20, {}, {}, {}, {}};
        for (const WorkoutBlock& block : workout.workoutTemplateBody().workoutBlocks()) {
            WorkoutBlock::Fields fields{{}, block.blockName(), block.numberOfRepetitions(), {}};
            for (const WorkoutExercise& step : block.workoutExercises()) {
                ExerciseData::Fields data;
                data.name = step.exerciseType();
                data.exerciseAudioNameUrl = QStringLiteral("http://127.0.0.1:9/name.mp3");
                data.exerciseAudioCueUrl = QStringLiteral("http://127.0.0.1:9/tips.mp3");
                fields.workoutExercises.append(step.copyWith({.exerciseData = ExerciseData(data)}));
            }
            body.workoutBlocks.append(WorkoutBlock(fields));
        }
        *source = Workout(Workout::Fields{42, WorkoutTemplateBody(body), 0, {}, {}});
        overview = container.listen(quorixSessionLoadingControllerProvider, [](const auto&) {});
        ASSERT_TRUE(
            waitUntil([&] { return container.read(quorixSessionLoadingControllerProvider).hasValue(); }));
        page = container.listen(workoutSessionControllerProvider, [this](const WorkoutSessionState& state) {
            published.push_back(describe(state));
        });
        for (int moves = 0; moves < 50; ++moves) {
            const WorkoutSessionState state = container.read(workoutSessionControllerProvider);
            const ShowExercise* exercise = state.asShowExercise();
            if (exercise && exercise->currentNumberExercise == number)
                break;
            ASSERT_TRUE(controller().advance(controller().serial()));
        }
        makePlayer();
    }
    // The player of the exercise shown now, as the page makes it.
    void makePlayer() {
        const WorkoutSessionState state = container.read(workoutSessionControllerProvider);
        const ShowExercise* exercise = state.asShowExercise();
        ASSERT_NE(exercise, nullptr);
        published.clear();
        player = std::make_unique<ExerciseStepPlayer>(container, exercise->workoutExercise,
                                                      exercise->currentNumberExercise, controller().serial());
        QObject::connect(&player->playback().playlist(), &audio::Playlist::appended, player.get(),
                         [this](int index) {
                             appends.push_back({player->playback().seconds(),
                                                player->playback().playlist().items().at(index).fileName()});
                         });
    }

    WorkoutSessionController& controller() {
        return container.read(workoutSessionControllerProvider.notifier());
    }
    std::string shown() { return describe(container.read(workoutSessionControllerProvider)); }
    qint64 completions() { return container.read(usageDataManagerProvider).workoutsCompleted; }
    bool audioPlaying() { return player->playback().audioPlayer()->isPlaying(); }
    bool running() { return player->playback().isRunning(); }
    void advanceSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i)
            clock->advance(1000);
    }

    std::shared_ptr<timer::ManualClock> clock = std::make_shared<timer::ManualClock>();
    FakeAudio fakeAudio;
    std::shared_ptr<std::optional<Workout>> source = std::make_shared<std::optional<Workout>>();
    state::ProviderContainer container{
        nullptr,
        {timer::clockProvider.overrideWithValue(std::shared_ptr<timer::Clock>(clock)),
         audio::audioBackendProvider.overrideWithValue(fakeAudio.factory()),
         quorixSessionLoadingControllerProvider.overrideWith(
             [source = source] { return std::make_shared<FakeLoading>(source, std::make_shared<int>(0)); })}};
    state::Subscription overview;
    state::Subscription page;
    std::vector<std::string> published;
    std::vector<Append> appends;
    std::unique_ptr<ExerciseStepPlayer> player;
};

struct CueCase {
    qint64 duration;
    bool timingCues;
    QString before;
    std::vector<int> touched; // the seconds at which the audio is stopped and played again
    std::vector<Append> appends;
};

// The count-down shows the duration plus one second and starts only with start(), when the video has
// initialised; each cue second stops the clip and plays again whatever the switch, and only appends when
// the timing cues are on (6 and 7 give both cues on the same second); at 0 the player moves on.
TEST_F(ExerciseStepTest, CountDownAndCues) {
    const QString half = QStringLiteral("audio-half-way.mp3"), count = QStringLiteral("audio-countdown.mp3");
    const QList<CueCase> cases = {
        {30, true, "0:31", {15, 3}, {{15, half}, {3, count}}}, {30, false, "0:31", {15, 3}, {}},
        {7, true, "0:08", {3}, {{3, half}, {3, count}}},       {7, false, "0:08", {3}, {}},
        {6, true, "0:07", {3}, {{3, half}, {3, count}}},       {6, false, "0:07", {3}, {}},
    };
    for (const CueCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "duration " << c.duration << (c.timingCues ? ", cues on" : ", cues off"));
        if (container.read(audioSettingsControllerProvider).timingCues() != c.timingCues)
            container.read(audioSettingsControllerProvider.notifier()).setTimingCues();
        openAt({{"Main", 1, {"a", "b"}, c.duration}}, 1);
        EXPECT_EQ(IntSeconds::toMinutesFormat(player->playback().seconds()), c.before);
        advanceSeconds(3);
        EXPECT_EQ(IntSeconds::toMinutesFormat(player->playback().seconds()), c.before)
            << "nothing runs before the video";

        player->start();
        EXPECT_EQ(names(player->playback().playlist()), (QStringList{"name.mp3", "tips.mp3"}));
        appends.clear();
        std::vector<int> touched;
        for (int second = int(c.duration); second >= 1; --second) {
            fakeAudio.log.clear();
            clock->advance(1000);
            ASSERT_EQ(player->playback().seconds(), second);
            if (fakeAudio.log.empty())
                continue;
            touched.push_back(second);
            EXPECT_EQ(fakeAudio.log.front(), "pause") << second;
            EXPECT_EQ(fakeAudio.log.back(), "play") << second;
        }
        EXPECT_EQ(touched, c.touched);
        EXPECT_EQ(appends, c.appends);
        EXPECT_TRUE(published.empty()) << "moved on before the end";
        clock->advance(1000);
        EXPECT_EQ(published, std::vector<std::string>{"coming up b 2/2"});

        player.reset();
        page.close();
        overview.close();
        ASSERT_TRUE(waitUntil([&] { return !container.exists(workoutSessionControllerProvider); }));
        appends.clear();
    }
}

struct EndCase {
    const char* name;
    int step;
    bool nextAtTheEnd;
    std::string after;
    qint64 completions;
};

// The end of the count-down moves the player on once: to the next step's coming-up, or on the last step to
// the end, counted once. The next control at the very instant the count-down reaches 0 (its pause reports
// the end there and then) does not move it a second time.
TEST_F(ExerciseStepTest, TheEndMovesThePlayerOnOnce) {
    const QList<EndCase> cases = {
        {"end of step 1", 1, false, "coming up b 2/2", 0},
        {"end of the last step", 2, false, "complete 2", 1},
        {"next at the end of step 1", 1, true, "coming up b 2/2", 0},
        {"next at the end of the last step", 2, true, "complete 2", 1},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 before = completions();
        openAt({{"Main", 1, {"a", "b"}, 4}}, c.step);
        // Due at the end instant and made before the count-down's own wake-up for it, so it runs first.
        std::unique_ptr<timer::Wakeup> tap;
        if (c.nextAtTheEnd)
            tap = clock->wakeAfter(5000, [this] { player->next(); });
        player->start();
        advanceSeconds(4);
        EXPECT_TRUE(published.empty());
        clock->advance(1000);
        EXPECT_EQ(published, std::vector<std::string>{c.after});
        EXPECT_EQ(completions() - before, c.completions);
        advanceSeconds(2);
        EXPECT_EQ(published.size(), 1U);

        player.reset();
        page.close();
        overview.close();
        ASSERT_TRUE(waitUntil([&] { return !container.exists(workoutSessionControllerProvider); }));
    }
}

// Play/pause, restart, the previous and next controls: the count-down, the video's partner clips and the
// player's steps.
TEST_F(ExerciseStepTest, Controls) {
    openAt({{"Main", 1, {"a", "b", "c"}, 20}}, 1);
    player->start();
    advanceSeconds(5);
    player->playPause();
    EXPECT_FALSE(running());
    EXPECT_FALSE(audioPlaying());
    advanceSeconds(3);
    EXPECT_EQ(player->playback().seconds(), 16) << "paused keeps the time";
    player->playPause();
    EXPECT_TRUE(running());
    EXPECT_TRUE(audioPlaying());

    container.read(audioSettingsControllerProvider.notifier()).setAudioName();
    player->restart();
    EXPECT_EQ(player->playback().seconds(), 21);
    EXPECT_TRUE(running());
    EXPECT_EQ(names(player->playback().playlist()), QStringList{"tips.mp3"})
        << "the opening clips of the switches";
    container.read(audioSettingsControllerProvider.notifier()).setAudioName();

    player->previous();
    EXPECT_TRUE(running()) << "no previous step: nothing happens";
    EXPECT_TRUE(published.empty());

    player->next();
    EXPECT_FALSE(running());
    EXPECT_EQ(published, std::vector<std::string>{"coming up b 2/3"});

    ASSERT_TRUE(controller().advance(controller().serial()));
    makePlayer();
    player->start();
    player->previous();
    EXPECT_FALSE(running());
    EXPECT_EQ(published, std::vector<std::string>{"exercise a 1/3 to go 2 in Main"});
}

// The information panel runs or stops the count-down alone; the sound dialog pauses and, on closing, plays
// on with the opening clips laid out again, but neither while the panel is shown; the leave dialog pauses,
// "Stay and Finish" plays on where it was.
TEST_F(ExerciseStepTest, InformationAndDialogs) {
    openAt({{"Main", 1, {"a", "b"}, 20}}, 1);
    player->start();
    advanceSeconds(2);

    player->playPause();
    player->toggleInfo();
    EXPECT_TRUE(player->showInfo());
    EXPECT_TRUE(running()) << "the panel runs the paused count-down";
    EXPECT_FALSE(audioPlaying());
    player->openSound();
    EXPECT_TRUE(running()) << "the sound dialog pauses nothing over the panel";
    container.read(audioSettingsControllerProvider.notifier()).setFormTips();
    player->closeSound();
    EXPECT_FALSE(audioPlaying()) << "and resumes nothing";
    EXPECT_EQ(names(player->playback().playlist()), (QStringList{"name.mp3", "tips.mp3"}));
    player->toggleInfo();
    EXPECT_FALSE(player->showInfo());
    EXPECT_FALSE(running());

    player->playPause();
    player->openSound();
    EXPECT_FALSE(running());
    EXPECT_FALSE(audioPlaying());
    player->closeSound();
    EXPECT_TRUE(running());
    EXPECT_TRUE(audioPlaying());
    EXPECT_EQ(names(player->playback().playlist()), QStringList{"name.mp3"})
        << "laid out from the new switches";
    container.read(audioSettingsControllerProvider.notifier()).setFormTips();

    advanceSeconds(9);
    ASSERT_EQ(names(player->playback().playlist()), (QStringList{"name.mp3", "audio-half-way.mp3"}));
    player->openLeave();
    EXPECT_FALSE(running());
    const int left = player->playback().seconds();
    advanceSeconds(2);
    player->stay();
    EXPECT_TRUE(running());
    EXPECT_EQ(player->playback().seconds(), left);
    EXPECT_EQ(names(player->playback().playlist()), (QStringList{"name.mp3", "audio-half-way.mp3"}))
        << "staying keeps the playlist";
    EXPECT_TRUE(published.empty());
}

// "Leave Anyway" stops everything for good: no control plays again and the end never moves the player or
// counts a completion. The background stops only the clip.
TEST_F(ExerciseStepTest, LeavingAndTheBackground) {
    openAt({{"Main", 1, {"a"}, 10}}, 1);
    player->start();
    advanceSeconds(2);
    player->toBackground();
    EXPECT_FALSE(audioPlaying());
    EXPECT_TRUE(running()) << "the count-down runs on in the background";
    advanceSeconds(1);
    EXPECT_EQ(player->playback().seconds(), 8);

    player->openLeave();
    player->leave();
    player->playPause();
    player->restart();
    player->next();
    EXPECT_FALSE(running());
    EXPECT_FALSE(audioPlaying());
    advanceSeconds(20);
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(completions(), 0);
}

// A player still around after the player page closed does not bring the player back by moving it.
TEST_F(ExerciseStepTest, AMoveAfterThePlayerClosedMakesNoNewPlayer) {
    openAt({{"Main", 1, {"a", "b"}, 10}}, 1);
    player->start();
    page.close();
    ASSERT_TRUE(waitUntil([&] { return !container.exists(workoutSessionControllerProvider); }));
    player->next();
    advanceSeconds(12);
    EXPECT_FALSE(container.exists(workoutSessionControllerProvider));
}

// A step's duration is clamped before the lead second is added, so the preset cannot overflow.
TEST_F(ExerciseStepTest, AHugeDurationIsClamped) {
    const std::vector<std::pair<qint64, int>> cases = {
        {std::numeric_limits<qint64>::max(), 86'400}, {86'399, 86'400}, {-4, 1}, {0, 1}};
    for (const auto& [duration, shownSeconds] : cases) {
        SCOPED_TRACE(duration);
        openAt({{"Main", 1, {"a"}, duration}}, 1);
        EXPECT_EQ(player->playback().seconds(), shownSeconds);
        player.reset();
        page.close();
        overview.close();
        ASSERT_TRUE(waitUntil([&] { return !container.exists(workoutSessionControllerProvider); }));
    }
}

TEST(ExerciseStepRules, MoveLabelAndVideoSide) {
    EXPECT_EQ(moveLabel(0, 5, 5), "Last move");
    EXPECT_EQ(moveLabel(9, 3, 12), "Move 3 of 12");
    EXPECT_EQ(moveLabel(0, 1, 1), "Last move");
    const std::vector<std::pair<qreal, int>> sides = {
        {480, 200}, {669, 200}, {669.5, 200}, {670, 375}, {1024, 375}};
    for (const auto& [height, side] : sides)
        EXPECT_EQ(exerciseVideoSide(height), side) << height;
}

} // namespace
} // namespace plyx::workout
