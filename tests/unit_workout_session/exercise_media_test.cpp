// The exercise screen's content model with real videos decoded by the real media player (the fixture's
// generated files), on a driven clock and a fake audio backend: nothing starts before the video has
// initialised, a video that never initialises starts nothing by itself, the background stops only the clip,
// leaving pauses the video, and every video controller is released with the model.

#include "session_test_records.h"

#include "features/workout/presentation/player/workout_player_models.h"
#include "features/workout/provider/workout_session_controller.h"
#include "services/app_lifecycle.h"

#include <plyx/testing/event_loop.h>
#include <plyx/timer/manual_clock.h>
#include <plyx/timer/timer_providers.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace plyx::workout {
namespace {

using plyx::testing::waitUntil;
using testing::describe;
using testing::FakeAudio;
using testing::FakeLoading;

class ExerciseMediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        baseline = VideoController::activeCount();
        ExerciseData::Fields data;
        data.exerciseAudioNameUrl = QStringLiteral("http://127.0.0.1:9/name.mp3");
        data.exerciseAudioCueUrl = QStringLiteral("http://127.0.0.1:9/tips.mp3");
        WorkoutBlock::Fields block{{}, QStringLiteral("Main"), 1, {}};
        for (const char* name : {"a", "b"})
            block.workoutExercises.append(
                testing::step(name, 10).copyWith({.exerciseData = ExerciseData(data)}));
        WorkoutTemplateBody::Fields body;
        body.workoutBlocks = {WorkoutBlock(block)};
        *source = Workout(Workout::Fields{7, WorkoutTemplateBody(body), 0, {}, {}});
        overview = container.listen(quorixSessionLoadingControllerProvider, [](const auto&) {});
        ASSERT_TRUE(
            waitUntil([&] { return container.read(quorixSessionLoadingControllerProvider).hasValue(); }));
        page = container.listen(workoutSessionControllerProvider, [](const auto&) {});
        WorkoutSessionController& controller = container.read(workoutSessionControllerProvider.notifier());
        controller.advance(controller.serial());
        controller.advance(controller.serial());
        ASSERT_EQ(shown(), "exercise a 1/2 to go 1 in Main");
    }
    void TearDown() override {
        model.reset();
        EXPECT_TRUE(waitUntil([&] { return VideoController::activeCount() == baseline; }, 5000))
            << "a video controller outlived its model: " << VideoController::activeCount() << " for "
            << baseline;
        page.close();
        overview.close();
    }

    // The content of the exercise shown now, as the page makes it, playing `videoFile`.
    void makeModel(const QString& videoFile) {
        const WorkoutSessionState state = container.read(workoutSessionControllerProvider);
        model = std::make_unique<WorkoutExerciseModel>();
        model->setWorkoutExercise(state.asShowExercise()->workoutExercise);
        model->setCurrentNumberExercise(state.asShowExercise()->currentNumberExercise);
        model->setSerial(
            static_cast<double>(container.read(workoutSessionControllerProvider.notifier()).serial()));
        model->setVideoFile(videoFile);
        model->attachTo(container);
    }
    std::string shown() { return describe(container.read(workoutSessionControllerProvider)); }
    bool logged(const std::string& entry) {
        return std::find(fakeAudio.log.begin(), fakeAudio.log.end(), entry) != fakeAudio.log.end();
    }

    int baseline = 0;
    std::shared_ptr<timer::ManualClock> clock = std::make_shared<timer::ManualClock>();
    FakeAudio fakeAudio;
    std::shared_ptr<std::optional<Workout>> source = std::make_shared<std::optional<Workout>>();
    state::ProviderContainer container{
        nullptr,
        {timer::clockProvider.overrideWithValue(std::shared_ptr<timer::Clock>(clock)),
         audio::audioBackendProvider.overrideWithValue(fakeAudio.factory()),
         appLifecycleProvider.overrideWith(
             [] { return std::make_shared<AppLifecycleNotifier>(AppLifecycleNotifier::Source::driven); }),
         quorixSessionLoadingControllerProvider.overrideWith(
             [source = source] { return std::make_shared<FakeLoading>(source, std::make_shared<int>(0)); })}};
    state::Subscription overview;
    state::Subscription page;
    std::unique_ptr<WorkoutExerciseModel> model;
};

// The count-down, the clips and the video wait for the video; then they run together. The background stops
// the clip alone; leaving pauses the video too.
TEST_F(ExerciseMediaTest, StartsWithItsVideoAndStopsTheClipInTheBackground) {
    makeModel(QStringLiteral(PLYX_FIXTURE_MEDIA_DIR "/bridge.mp4"));
    ASSERT_NE(model->videoController(), nullptr);
    EXPECT_EQ(model->seconds(), 11);
    clock->advance(3000);
    EXPECT_FALSE(model->started());
    EXPECT_EQ(model->seconds(), 11) << "the count-down waits for the video";
    EXPECT_FALSE(logged("play"));

    ASSERT_TRUE(waitUntil([&] { return model->started(); }));
    EXPECT_TRUE(model->running());
    EXPECT_TRUE(model->videoController()->isPlaying());
    EXPECT_TRUE(model->videoController()->isLooping());
    EXPECT_TRUE(logged("load name.mp3"));
    EXPECT_EQ(fakeAudio.log.back(), "play");

    clock->advance(1000);
    container.read(appLifecycleProvider.notifier()).set(Qt::ApplicationSuspended);
    EXPECT_EQ(fakeAudio.log.back(), "pause");
    EXPECT_TRUE(model->running()) << "the count-down runs on in the background";
    EXPECT_EQ(model->seconds(), 10);

    model->leave();
    EXPECT_FALSE(model->running());
    EXPECT_FALSE(model->videoController()->isPlaying());
}

// A video that cannot be loaded starts nothing by itself; the play control still runs the count-down, and
// its end moves the player on.
TEST_F(ExerciseMediaTest, AVideoThatNeverInitialisesStartsNothing) {
    makeModel(QStringLiteral(PLYX_FIXTURE_MEDIA_DIR "/no-such-video.mp4"));
    ASSERT_TRUE(waitUntil([&] { return model->videoController()->hasError(); }));
    plyx::testing::settle(20);
    EXPECT_FALSE(model->started());
    EXPECT_FALSE(model->running());
    clock->advance(12000);
    EXPECT_EQ(model->seconds(), 11);

    model->playPause();
    EXPECT_TRUE(model->running());
    for (int i = 0; i < 11; ++i)
        clock->advance(1000);
    EXPECT_EQ(shown(), "coming up b 2/2");
}

} // namespace
} // namespace plyx::workout
