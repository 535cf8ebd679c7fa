/*
 * Tests the session builder's questions in three parts. makeSessionQuestions turns the attribute
 * and equipment lists into four questions. Pure rules toggle answers and derive the chosen
 * attributes, the chosen equipment and validity. The controller holder is fed by a FakeRepository
 * whose two fetches each wait behind their own Gate until the test opens it, so a test can hold
 * the build at the attributes step or the equipment step. BuilderFixture puts the fake into a
 * fresh container through an override, watches the questions and validity holders as the builder
 * page does, and taps answers by question id and answer id.
 */
#include "features/session_builder/provider/quorix_session_input_controller.h"
#include "services/second_client.h"

#include <plyx/testing/event_loop.h>

#include <gtest/gtest.h>

#include <coroutine>
#include <utility>
#include <vector>

using namespace plyx;
using namespace plyx::workout;
using plyx::testing::waitUntil;

namespace {

// A door an answer waits behind until the test opens it.
class Gate {
public:
    // Awaiting an open gate goes straight on; a closed gate parks the coroutine's handle until
    // open() is called.
    auto wait() {
        struct Awaiter {
            Gate* gate;
            bool await_ready() const noexcept { return gate->m_open; }
            void await_suspend(std::coroutine_handle<> waiting) { gate->m_waiting.push_back(waiting); }
            void await_resume() const noexcept {}
        };
        return Awaiter{this};
    }
    // Only later waits are affected: coroutines already parked stay parked until the next open().
    void close() { m_open = false; }
    void open() {
        m_open = true;
        // The list is taken out before resuming, so a coroutine that waits again while it is being
        // resumed goes into a fresh list, not the one being walked. Every resume runs inside
        // open() itself, so the build's effects are visible as soon as open() returns.
        const auto waiting = std::exchange(m_waiting, {});
        for (std::coroutine_handle<> handle : waiting)
            handle.resume();
    }

private:
    // Closed from the start, so every fetch suspends until the test lets it through.
    bool m_open = false;
    std::vector<std::coroutine_handle<>> m_waiting;
};

TemplateAttributes sampleAttributes() {
    return TemplateAttributes({.modality = {"Strength", "Mobility"},
                               .duration = {10, 20, 30},
                               .areaOfBody = {"Core", "Upper Body"}});
}

// Listed out of id order on purpose: the answers keep the list's order.
QList<Equipment> sampleEquipment() {
    // The ids, not the positions, become the equipment answers' ids, so these answers read 7, 3,
    // 12. The time, body area and focus answers are numbered 0, 1, 2 by position.
    return {Equipment({.id = 7, .label = "Dumbbell"}), Equipment({.id = 3, .label = "Band"}),
            Equipment({.id = 12, .label = "Kettlebell"})};
}

// Answers the two lists, each behind its own gate; records the calls in the order they start.
class FakeRepository : public IWorkoutRepository {
public:
    TemplateAttributes attributes = sampleAttributes();
    QList<Equipment> equipment = sampleEquipment();
    Gate attributesGate;
    Gate equipmentGate;
    // Appended before the gate wait, so a call shows here as soon as it starts, even while it is
    // still held.
    QStringList calls;
    // Set after the gate and before the failure check, so it is true once the gate has let the
    // call through, whether the call then fails or not.
    bool attributesAnswered = false;
    // Both failure flags are read only after the gate, so a failing fetch still waits to be let
    // through like any other.
    bool failAttributes = false;
    bool failEquipment = false;

    QCoro::Task<QList<Equipment>> fetchEquipment() override {
        calls.append("equipment");
        co_await equipmentGate.wait();
        if (failEquipment)
            throw GeneralError(QStringLiteral("Exception: Error fetchEquipment"));
        co_return equipment;
    }
    QCoro::Task<TemplateAttributes> fetchTemplateAttributes() override {
        calls.append("attributes");
        co_await attributesGate.wait();
        attributesAnswered = true;
        if (failAttributes)
            throw GeneralError(QStringLiteral("Exception: Error fetchTemplateAttributes"));
        co_return attributes;
    }
    // The builder reaches only the two list fetches; these other methods fail with GeneralError if
    // called.
    QCoro::Task<Workout> getWorkoutFromAttributes(WorkoutAttributes) override {
        throw GeneralError(QStringLiteral("not used"));
    }
    QCoro::Task<Workout> getWorkout(QString, qint64) override {
        throw GeneralError(QStringLiteral("not used"));
    }
    QCoro::Task<QList<WorkoutTemplate>> getPregeneratedWorkouts(QString, std::optional<QString>) override {
        throw GeneralError(QStringLiteral("not used"));
    }
};

struct BuilderFixture {
    std::shared_ptr<FakeRepository> repository = std::make_shared<FakeRepository>();
    // Each fixture builds its own container around the shared fake, so every case starts from
    // unloaded holders, and the test inspects the same repository the controller calls.
    state::ProviderContainer container{
        nullptr, std::vector<state::Override>{workoutRepositoryProvider.overrideWithValue(
                     std::shared_ptr<IWorkoutRepository>(repository))}};
    std::optional<state::Subscription> questionsWatch;
    std::optional<state::Subscription> validWatch;
    int validChanges = 0;

    // Releases both watches, validity first, then runs settle so work left by the released holders
    // can finish before the container and the fake are destroyed.
    ~BuilderFixture() {
        validWatch.reset();
        questionsWatch.reset();
        plyx::testing::settle(20);
    }

    // Watches both holders, as the builder page does.
    void open() {
        questionsWatch.emplace(container.listen(quorixSessionInputControllerProvider, [](const auto&) {}));
        // Counts every notification of the validity flag; the validity test compares this count
        // against a baseline taken after loading.
        validWatch.emplace(
            container.listen(validWorkoutQuorixProvider, [this](const auto&) { ++validChanges; }));
    }
    // An open gate does not suspend, so a fetch that is already waiting resumes at once and one
    // that starts later passes straight through.
    void answerBoth() {
        repository->attributesGate.open();
        repository->equipmentGate.open();
    }
    QuorixSessionInputController& controller() {
        return container.read(quorixSessionInputControllerProvider.notifier());
    }
    state::AsyncValue<QList<WorkoutQuestion>> value() {
        return container.read(quorixSessionInputControllerProvider);
    }
    // Empty when the holder has no value, as before the first load or after a failure.
    QList<WorkoutQuestion> questions() { return value().value().value_or(QList<WorkoutQuestion>()); }
    bool valid() { return container.read(validWorkoutQuorixProvider); }
    bool waitForData() {
        return waitUntil([this] { return !value().isLoading() && value().hasValue(); });
    }
    // Taps answer `answerId` of question `questionId` as the page would, with the question's own flag.
    void tap(qint64 questionId, qint64 answerId) {
        // Matches on the question id before the answer id, since questions 0, 2 and 3 all have
        // answers with ids 0 and 1. The question's own multipleChoice flag is passed, as the page
        // passes it.
        for (const WorkoutQuestion& question : questions())
            if (question.id() == questionId)
                for (const QuestionAnswer& answer : question.answers())
                    if (answer.id() == answerId) {
                        controller().toggleAnswer(answer, question.multipleChoice());
                        return;
                    }
        // Non-fatal, so the rest of the case still runs and reports.
        ADD_FAILURE() << "no answer " << answerId << " in question " << questionId;
    }
};

// "question:answer,answer" for each question with a chosen answer, for comparing whole states at once.
QStringList chosenFlags(const QList<WorkoutQuestion>& questions) {
    // Questions with nothing chosen are left out, and ids keep the answers' order: tapping Band
    // and then Dumbbell gives "1:7,3".
    QStringList out;
    for (const WorkoutQuestion& question : questions) {
        QStringList ids;
        for (const QuestionAnswer& answer : question.answers())
            if (answer.selected())
                ids.append(QString::number(answer.id()));
        if (!ids.isEmpty())
            out.append(QString::number(question.id()) + ":" + ids.join(","));
    }
    return out;
}

QStringList texts(const QList<WorkoutQuestion>& questions) {
    // One entry per question, empty when nothing is chosen; several chosen equipment items come
    // joined by a newline, as in "Dumbbell\nBand".
    QStringList out;
    for (const WorkoutQuestion& question : questions)
        out.append(question.answersSelected());
    return out;
}

using Pairs = std::vector<std::pair<QString, QString>>;

} // namespace

// The questions come in the order Time, Equipment, Body Area, Focus. Time descriptions add " min"
// to the duration value, while every other description equals its value.
TEST(SessionQuestions, MadeFromTheTwoListsInTheirOrder) {
    const QList<WorkoutQuestion> questions = makeSessionQuestions(sampleAttributes(), sampleEquipment());
    ASSERT_EQ(questions.size(), 4);

    struct Case {
        qint64 id;
        QString type;
        bool multipleChoice;
        QString icon;
        QList<qint64> answerIds;
        QStringList descriptions;
        QStringList values;
    };
    const QList<Case> cases = {
        {0,
         "Time",
         false,
         "assets/clock_icon.svg",
         {0, 1, 2},
         {"10 min", "20 min", "30 min"},
         {"10", "20", "30"}},
        {1,
         "Equipment",
         true,
         "assets/weight_icon.svg",
         {7, 3, 12},
         {"Dumbbell", "Band", "Kettlebell"},
         {"Dumbbell", "Band", "Kettlebell"}},
        {2,
         "Body Area",
         false,
         "assets/icon_body.svg",
         {0, 1},
         {"Core", "Upper Body"},
         {"Core", "Upper Body"}},
        {3,
         "Focus",
         false,
         "assets/type_icon.svg",
         {0, 1},
         {"Strength", "Mobility"},
         {"Strength", "Mobility"}},
    };
    // Compared by position, so the order of the questions is checked as well as their contents.
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case& c = cases.at(i);
        const WorkoutQuestion& q = questions.at(i);
        SCOPED_TRACE(c.type.toStdString());
        EXPECT_EQ(q.id(), c.id);
        EXPECT_EQ(q.type(), c.type);
        EXPECT_EQ(q.multipleChoice(), c.multipleChoice);
        EXPECT_EQ(q.icon(), c.icon);
        EXPECT_FALSE(q.question().isEmpty());
        EXPECT_FALSE(q.expanded());
        EXPECT_TRUE(q.answersSelected().isEmpty());
        QList<qint64> ids;
        QStringList descriptions;
        QStringList values;
        for (const QuestionAnswer& a : q.answers()) {
            ids.append(a.id());
            descriptions.append(a.description());
            values.append(a.value());
            EXPECT_EQ(a.questionId(), c.id);
            EXPECT_FALSE(a.selected());
        }
        EXPECT_EQ(ids, c.answerIds);
        EXPECT_EQ(descriptions, c.descriptions);
        EXPECT_EQ(values, c.values);
    }
    EXPECT_EQ(questions.at(0).question(), "Select the length of your session:");
    EXPECT_EQ(questions.at(1).question(), "Select the equipment available to you.");
    EXPECT_EQ(questions.at(2).question(), "Choose what area to work on this session:");

    // Empty lists still give four questions; none of them has answers.
    const QList<WorkoutQuestion> empty = makeSessionQuestions(TemplateAttributes(), {});
    ASSERT_EQ(empty.size(), 4);
    for (const WorkoutQuestion& q : empty)
        EXPECT_TRUE(q.answers().isEmpty());
}

// Each row taps answers (question, answer) in order on freshly loaded questions, then compares every
// derived value. Question 0 and question 2 both have an answer with id 0 and id 1: a tap must only touch
// the question it belongs to.
TEST(SessionBuilderController, TapSequencesGiveTheChosenAnswersTheirTextsMapsAndValidity) {
    struct Case {
        const char* why;
        QList<std::pair<qint64, qint64>> taps;
        QStringList chosen;
        QStringList answerTexts;
        Pairs selected;
        Pairs equipment;
        bool valid;
    };
    // Validity needs at least four chosen answers in all, and each equipment item counts on its
    // own: three single-choice answers give false, while one time answer plus three equipment
    // items give true. Attributes come out as duration, area_of_body and modality pairs in
    // question order; equipment comes out as available_equipment[id] pairs in answer order.
    const QList<Case> cases = {
        {"nothing chosen", {}, {}, {"", "", "", ""}, {}, {}, false},
        {"a single choice keeps only the last tap",
         {{0, 1}, {0, 2}},
         {"0:2"},
         {"30 min", "", "", ""},
         {{"duration", "30"}},
         {},
         false},
        {"tapping the chosen answer again leaves none",
         {{0, 1}, {0, 2}, {0, 2}},
         {},
         {"", "", "", ""},
         {},
         {},
         false},
        {"answers are matched on question and answer id",
         {{0, 0}, {2, 1}},
         {"0:0", "2:1"},
         {"10 min", "", "Upper Body", ""},
         {{"duration", "10"}, {"area_of_body", "Upper Body"}},
         {},
         false},
        {"equipment keeps answer order, not tap order",
         {{1, 3}, {1, 7}},
         {"1:7,3"},
         {"", "Dumbbell\nBand", "", ""},
         {},
         {{"available_equipment[7]", "7"}, {"available_equipment[3]", "3"}},
         false},
        {"equipment unchosen again",
         {{1, 3}, {1, 7}, {1, 3}},
         {"1:7"},
         {"", "Dumbbell", "", ""},
         {},
         {{"available_equipment[7]", "7"}},
         false},
        {"one answer in each question",
         {{0, 1}, {1, 12}, {2, 0}, {3, 1}},
         {"0:1", "1:12", "2:0", "3:1"},
         {"20 min", "Kettlebell", "Core", "Mobility"},
         {{"duration", "20"}, {"area_of_body", "Core"}, {"modality", "Mobility"}},
         {{"available_equipment[12]", "12"}},
         true},
        {"three of four without equipment",
         {{0, 0}, {2, 0}, {3, 0}},
         {"0:0", "2:0", "3:0"},
         {"10 min", "", "Core", "Strength"},
         {{"duration", "10"}, {"area_of_body", "Core"}, {"modality", "Strength"}},
         {},
         false},
        {"time and three equipment items count as four",
         {{0, 0}, {1, 7}, {1, 3}, {1, 12}},
         {"0:0", "1:7,3,12"},
         {"10 min", "Dumbbell\nBand\nKettlebell", "", ""},
         {{"duration", "10"}},
         {{"available_equipment[7]", "7"},
          {"available_equipment[3]", "3"},
          {"available_equipment[12]", "12"}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh fixture for each row, so the taps of one row never carry into the next.
        BuilderFixture f;
        f.open();
        f.answerBoth();
        ASSERT_TRUE(f.waitForData());
        for (const auto& [question, answer] : c.taps)
            f.tap(question, answer);

        const QList<WorkoutQuestion> questions = f.questions();
        EXPECT_EQ(chosenFlags(questions), c.chosen);
        EXPECT_EQ(texts(questions), c.answerTexts);
        for (const WorkoutQuestion& q : questions)
            EXPECT_FALSE(q.expanded());
        EXPECT_EQ(f.controller().selected(), c.selected);
        EXPECT_EQ(f.controller().selectedEquipment(), c.equipment);
        EXPECT_EQ(f.valid(), c.valid);
    }
}

// The rules on their own, where the page cannot reach: several chosen answers of one question (a state no
// tap on a single-choice question makes) keep the first value under its name.
TEST(SessionBuilderRules, ANameKeepsItsFirstValue) {
    QList<WorkoutQuestion> questions = makeSessionQuestions(sampleAttributes(), sampleEquipment());
    // Passing true as multipleChoice on a single-choice question lets both answers stay chosen: 30
    // min is tapped first, then 10 min.
    questions = toggledAnswer(questions, questions.at(0).answers().at(2), true);
    questions = toggledAnswer(questions, questions.at(0).answers().at(0), true);
    // The first value is taken in answer order, not tap order: 10 was tapped second but comes
    // first among the answers.
    EXPECT_EQ(chosenAttributes(questions), (Pairs{{"duration", "10"}}));
    EXPECT_EQ(questions.at(0).answersSelected(), "10 min\n30 min");
    EXPECT_TRUE(chosenEquipment({}).empty());
    // An empty question list counts as enough, which is why the validity flag reads true while the
    // questions load.
    EXPECT_TRUE(enoughAnswersChosen({}));
}

TEST(SessionBuilderController, AsksForEquipmentOnlyAfterTheAttributesHaveCome) {
    BuilderFixture f;
    f.open();
    // Only the attributes fetch has started; the equipment fetch waits until the attributes have
    // come.
    ASSERT_TRUE(waitUntil([&] { return f.repository->calls.size() == 1; }));
    EXPECT_EQ(f.repository->calls, QStringList({"attributes"}));
    EXPECT_TRUE(f.valid()) << "while loading, the list is empty and the flag is true";

    // Taps while loading change nothing.
    f.controller().toggleAnswer(
        QuestionAnswer({.id = 0, .questionId = 0, .description = "10 min", .value = "10", .selected = false}),
        false);
    EXPECT_TRUE(f.value().isLoading());
    EXPECT_FALSE(f.value().hasValue());
    EXPECT_TRUE(f.controller().selected().empty());

    f.repository->attributesGate.open();
    // Letting the attributes through is what starts the equipment call, and the holder keeps
    // loading until that answer comes too.
    ASSERT_TRUE(waitUntil([&] { return f.repository->calls.size() == 2; }));
    EXPECT_EQ(f.repository->calls, QStringList({"attributes", "equipment"}));
    EXPECT_TRUE(f.value().isLoading());

    f.repository->equipmentGate.open();
    ASSERT_TRUE(f.waitForData());
    EXPECT_EQ(f.questions().size(), 4);
    // Still two calls: one load asks for each list once.
    EXPECT_EQ(f.repository->calls.size(), 2);
}

TEST(SessionBuilderController, AFailureIsTheErrorOfBothHoldersAndTapsChangeNothing) {
    struct Case {
        const char* why;
        bool failAttributes;
        QStringList calls;
    };
    const QList<Case> cases = {
        {"attributes fail: equipment is never asked for", true, {"attributes"}},
        {"equipment fails", false, {"attributes", "equipment"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        BuilderFixture f;
        f.repository->failAttributes = c.failAttributes;
        // Exactly one of the two fetches fails in each row.
        f.repository->failEquipment = !c.failAttributes;
        f.open();
        f.answerBoth();
        ASSERT_TRUE(waitUntil([&] { return f.value().hasError() && !f.value().isLoading(); }));
        EXPECT_EQ(f.repository->calls, c.calls);
        // Reading the validity flag rethrows the questions holder's error instead of giving a
        // value.
        EXPECT_THROW((void)f.valid(), GeneralError);

        // A tap on a holder in error leaves it in error, with nothing chosen.
        f.controller().toggleAnswer(
            QuestionAnswer(
                {.id = 0, .questionId = 0, .description = "10 min", .value = "10", .selected = false}),
            false);
        EXPECT_TRUE(f.value().hasError());
        EXPECT_FALSE(f.value().hasValue());
        EXPECT_TRUE(f.controller().selected().empty());
        EXPECT_TRUE(f.controller().selectedEquipment().empty());
    }
}

// The builder page left while the attributes were on their way: the holder is released, so the equipment
// request is not sent.
TEST(SessionBuilderController, ReleasedAfterTheAttributesItDoesNotAskForEquipment) {
    BuilderFixture f;
    f.open();
    ASSERT_TRUE(waitUntil([&] { return f.repository->calls.size() == 1; }));
    // With both watches gone the holder is unwatched, so the container disposes of it while the
    // attributes fetch is still held at its gate.
    f.validWatch.reset();
    f.questionsWatch.reset();
    ASSERT_TRUE(waitUntil([&] { return !f.container.exists(quorixSessionInputControllerProvider); }));

    // The gate resumes the build at once, so by the time open() returns the build has gone past the point
    // where it would have asked for the equipment.
    f.repository->attributesGate.open();
    ASSERT_TRUE(f.repository->attributesAnswered);
    EXPECT_EQ(f.repository->calls, QStringList({"attributes"}));
}

// A reload after an invalidation asks both lists again, one after the other, and starts with nothing chosen.
TEST(SessionBuilderController, AnInvalidationReloadsFreshQuestions) {
    BuilderFixture f;
    f.open();
    f.answerBoth();
    ASSERT_TRUE(f.waitForData());
    f.tap(0, 1);
    ASSERT_EQ(chosenFlags(f.questions()), QStringList({"0:1"}));

    // Closed again so the reload stays held in loading while the test taps.
    f.repository->attributesGate.close();
    f.repository->equipmentGate.close();
    // Invalidating the questions holder starts its build over, beginning with the attributes
    // fetch.
    f.container.invalidate(quorixSessionInputControllerProvider);
    f.container.invalidate(validWorkoutQuorixProvider);
    // The loading value still carries the previous questions with 0:1 chosen, while selected()
    // already reads empty.
    ASSERT_TRUE(f.value().isLoading());
    EXPECT_TRUE(f.controller().selected().empty()) << "nothing is chosen while the questions reload";
    f.tap(0, 2);
    EXPECT_EQ(chosenFlags(f.value().value().value_or(QList<WorkoutQuestion>())), QStringList({"0:1"}))
        << "a tap during the reload changes nothing";
    f.answerBoth();
    ASSERT_TRUE(f.waitForData());
    // Each load asks for the attributes and then the equipment, so the reload adds one more such
    // pair.
    EXPECT_EQ(f.repository->calls, QStringList({"attributes", "equipment", "attributes", "equipment"}));
    EXPECT_TRUE(chosenFlags(f.questions()).isEmpty());
}

// The flag tells its watchers only when it flips, not on every tap.
TEST(SessionBuilderController, ValidityNotifiesOnlyWhenItChanges) {
    BuilderFixture f;
    f.open();
    f.answerBoth();
    ASSERT_TRUE(f.waitForData());
    ASSERT_FALSE(f.valid());
    // Taken after loading, so only notifications caused by the taps below are counted.
    const int afterLoad = f.validChanges;

    struct Step {
        std::pair<qint64, qint64> tap;
        bool valid;
        int changes;
    };
    // Worked through: 0:0 and then 0:1 replace each other as the one time answer; 1:7 and 2:0
    // bring the count to three; 3:0 makes four and flips the flag, the first change. 1:3 makes
    // five, and tapping it again takes the count back to four; both stay valid with no
    // notification. Unchoosing 3:0 leaves three and flips the flag back, the second change.
    const QList<Step> steps = {
        {{0, 0}, false, 0}, {{0, 1}, false, 0}, {{1, 7}, false, 0}, {{2, 0}, false, 0},
        {{3, 0}, true, 1},  {{1, 3}, true, 1},  {{1, 3}, true, 1},  {{3, 0}, false, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(QString("tap %1:%2").arg(step.tap.first).arg(step.tap.second).toStdString());
        f.tap(step.tap.first, step.tap.second);
        EXPECT_EQ(f.valid(), step.valid);
        EXPECT_EQ(f.validChanges - afterLoad, step.changes);
    }
}
