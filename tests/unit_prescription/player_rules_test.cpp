/*
 * Checks the prescription player's pure rules, each as a table of inputs and expected outputs. The
 * rules covered are clamping exercise seconds and workout minutes below a day, the timing cues a
 * countdown tick passes, the first audio playlist chosen by the settings, and the audio settings
 * controller toggling one switch per call.
 */
#include "features/prescription/domain/prescription_player_rules.h"
#include "features/prescription/provider/prescription_audio_settings_provider.h"
#include "utils/exercise_duration.h"

#include <gtest/gtest.h>

#include <limits>

using namespace plyx;
using namespace plyx::prescription;
using plyx::workout::AudioSettings;

namespace {

using Cues = QList<TimingCue>;
// Short aliases keep the cue lists in the case table below to one line per case.
constexpr auto H = TimingCue::halfWay;
constexpr auto C = TimingCue::countDown;

} // namespace

// Both ends of qint64 are included, so the clamp must hold without overflow: one day (86'400) and
// above become 86'399, and anything below zero becomes 0.
TEST(ExerciseDuration, ClampsToADayLessOneSecond) {
    struct Case {
        qint64 seconds;
        qint64 clamped;
    };
    const Case cases[] = {{-1, 0},
                          {0, 0},
                          {60, 60},
                          {86'399, 86'399},
                          {86'400, 86'399},
                          {std::numeric_limits<qint64>::max(), 86'399},
                          {std::numeric_limits<qint64>::min(), 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(clampExerciseSeconds(c.seconds), c.clamped) << c.seconds;
        // The preset is expected as the clamped seconds times 1000, so qint64 max must give
        // 86'399'000; the multiplication has to follow the clamp.
        EXPECT_EQ(exercisePresetMs(c.seconds), c.clamped * 1000) << c.seconds;
    }
}

// Same shape as the seconds rule, one unit up: a full day of 1'440 minutes shows as 1'439, and
// negatives show as 0.
TEST(WorkoutDuration, ShowsWithinADayLessOneMinute) {
    struct Case {
        qint64 minutes;
        qint64 shown;
    };
    const Case cases[] = {{-5, 0},
                          {0, 0},
                          {20, 20},
                          {1'439, 1'439},
                          {1'440, 1'439},
                          {std::numeric_limits<qint64>::max(), 1'439},
                          {std::numeric_limits<qint64>::min(), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(clampWorkoutMinutes(c.minutes), c.shown) << c.minutes;
}

// previous and current are the remaining seconds at two successive ticks. A cue counts when
// previous > its second >= current. The half-way second is the duration halved, so 60 gives 30,
// and the count-down second is 3. When both are passed in one tick, half-way comes first.
TEST(TimingCues, ACueCountsWhenTheRemainingSecondsCrossItsSecond) {
    struct Case {
        qint64 duration;
        int previous;
        int current;
        Cues cues;
    };
    // Worked examples: 7 halves to 3, so 4 -> 3 crosses both seconds at once. A duration of 3
    // starts with previous equal to 3, so 3 is never strictly below previous. A rising value after
    // a reset, 0 -> 60, passes nothing.
    const Case cases[] = {
        {60, 31, 30, {H}},   // the half-way second itself
        {60, 32, 31, {}},    // not there yet
        {60, 31, 28, {H}},   // a held-up loop passed it
        {60, 30, 29, {}},    // already passed at the previous tick
        {60, 4, 3, {C}},     // the count-down second
        {60, 31, 2, {H, C}}, // both passed in one tick, half-way first
        {7, 4, 3, {H, C}},   // 7 halves to 3: both at once
        {6, 4, 3, {H, C}},   // 6 halves to 3 as well
        {1, 1, 0, {H}},      // 1 halves to 0: at the end
        {3, 3, 2, {}},       // starts on the count-down second, never crosses it
        {60, 0, 60, {}},     // a reset moves up and passes nothing
        {std::numeric_limits<qint64>::max(), 43'200, 43'199, {H}}, // halved after the clamp
    };
    for (const auto& c : cases)
        EXPECT_EQ(timingCuesPassed(c.duration, c.previous, c.current), c.cues)
            << c.duration << ": " << c.previous << " -> " << c.current;
}

TEST(InitialPlaylist, HoldsTheNameThenTheTipsEachWhenSwitchedOn) {
    const QString name = QStringLiteral("http://127.0.0.1/name.mp3");
    const QString tips = QStringLiteral("http://127.0.0.1/tips.mp3");
    const QUrl nameUrl(name), tipsUrl(tips);
    struct Case {
        AudioSettings settings;
        QList<QUrl> clips;
    };
    // The settings are ordered (audio name, timing cues, form tips), as the toggle test below
    // shows. Timing cues never change the playlist, and tips follow the name when both are on.
    const Case cases[] = {{{true, true, true}, {nameUrl, tipsUrl}},
                          {{false, true, true}, {tipsUrl}},
                          {{true, false, false}, {nameUrl}},
                          {{false, true, false}, {}}};
    for (const auto& c : cases)
        EXPECT_EQ(initialPlaylist(name, tips, c.settings), c.clips) << c.settings.toString().toStdString();
}

// A fresh container must give every switch on. Each setter inverts exactly one flag, and a second
// call restores it.
TEST(PrescriptionAudioSettings, StartAllOnAndEachSetterInvertsOnlyItsSwitch) {
    state::ProviderContainer container;
    const auto& settings = prescriptionAudioSettingsControllerProvider;
    EXPECT_EQ(container.read(settings), AudioSettings(true, true, true));

    // The controller comes from the provider's notifier, and state is read back through the same
    // container after each call.
    auto& controller = container.read(settings.notifier());
    controller.setAudioName();
    EXPECT_EQ(container.read(settings), AudioSettings(false, true, true));
    controller.setTimingCues();
    EXPECT_EQ(container.read(settings), AudioSettings(false, false, true));
    controller.setFormTips();
    EXPECT_EQ(container.read(settings), AudioSettings(false, false, false));
    controller.setAudioName();
    controller.setTimingCues();
    controller.setFormTips();
    EXPECT_EQ(container.read(settings), AudioSettings(true, true, true))
        << "twice gives the first value back";
}
