#pragma once

// Small workouts for the player's tests: steps told apart by their exercise type ("a", "b", ...).

#include "features/workout/domain/workout.h"
#include "features/workout/domain/workout_session_state.h"
#include "features/workout/provider/quorix_session_loading_controller.h"

#include <plyx/audio/audio_providers.h>
#include <plyx/audio/player_backend.h>
#include <plyx/testing/fake_audio.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace plyx::workout::testing {

inline WorkoutExercise step(const char* name, qint64 duration = 30) {
    WorkoutExercise::Fields fields;
    fields.exerciseType = QString::fromLatin1(name);
    fields.duration = duration;
    return WorkoutExercise(fields);
}

struct BlockSpec {
    const char* name;
    qint64 repetitions;
    QList<const char*> steps;
    qint64 duration = 30;
};

inline WorkoutBlock block(const BlockSpec& spec) {
    WorkoutBlock::Fields fields;
    fields.blockName = QString::fromLatin1(spec.name);
    fields.numberOfRepetitions = spec.repetitions;
    for (const char* name : spec.steps)
        fields.workoutExercises.append(step(name, spec.duration));
    return WorkoutBlock(fields);
}

inline Workout workoutOf(const QList<BlockSpec>& blocks, const char* name = "Short Flow") {
    WorkoutTemplateBody::Fields body;
    body.workoutName = QString::fromLatin1(name);
    body.workoutDuration = 20;
    for (const BlockSpec& spec : blocks)
        body.workoutBlocks.append(block(spec));
    Workout::Fields fields;
    fields.id = 42;
    fields.workoutTemplateBody = WorkoutTemplateBody(body);
    return Workout(fields);
}

// "Warm Up" twice with a and b, then "Main" once with c: the steps a, b, a, b, c.
inline Workout warmUpAndMain() {
    return workoutOf({{"Warm Up", 2, {"a", "b"}}, {"Main", 1, {"c"}}});
}

// A state in a few words: its kind, the step's exercise type, the positions and the block.
inline std::string describe(const WorkoutSessionState& state) {
    const QString text = state.when(
        [](int, int currentBlock, int totalBlocks, const WorkoutBlock& block) {
            return QStringLiteral("phase %1 of %2 %3")
                .arg(currentBlock)
                .arg(totalBlocks)
                .arg(block.blockName());
        },
        [](int, const WorkoutExercise& next, const Workout&, int number, int total) {
            return QStringLiteral("coming up %1 %2/%3").arg(next.exerciseType()).arg(number).arg(total);
        },
        [](const WorkoutExercise& current, const Workout&, int movesToGo, int number, int total,
           const QString& blockName) {
            return QStringLiteral("exercise %1 %2/%3 to go %4 in %5")
                .arg(current.exerciseType())
                .arg(number)
                .arg(total)
                .arg(movesToGo)
                .arg(blockName);
        },
        [](int, const Workout&, int total) { return QStringLiteral("complete %1").arg(total); });
    return text.toStdString();
}

// The session loading holder, answering with whatever workout the test put in `source` (an error when none).
class FakeLoading : public QuorixSessionLoadingController {
public:
    FakeLoading(std::shared_ptr<std::optional<Workout>> source, std::shared_ptr<int> builds)
        : m_source(std::move(source))
        , m_builds(std::move(builds)) {}

protected:
    QCoro::Task<Workout> build(state::Ref) override {
        ++*m_builds;
        if (!*m_source)
            throw std::runtime_error("no workout");
        // A copy: the task takes what it returns by moving from it.
        Workout workout = **m_source;
        co_return workout;
    }

private:
    std::shared_ptr<std::optional<Workout>> m_source;
    std::shared_ptr<int> m_builds;
};

using plyx::testing::FakeAudio;

} // namespace plyx::workout::testing

// Texts and lists of texts print as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '[' << texts.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace plyx::workout {
inline void PrintTo(const WorkoutSessionState& state, std::ostream* out) {
    *out << testing::describe(state);
}
} // namespace plyx::workout
