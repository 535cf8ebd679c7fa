/*
 * Tests the pregenerated-workout feature at two levels: the pure functions that match tags, sort
 * the recommended and full template lists into the host's categories and pick a layout, and the
 * controller that fetches both lists through the repository. Controller tests run a real provider
 * container whose repository is overridden by FakeRepository, which records each request and can
 * hold or fail an answer. ControllerFixture pushes module keys (user id and categories), listens
 * to the controller as the page would so it builds, then polls its async value until data or an
 * error appears. Gate holds the recommended answer back so a test can check request order and
 * overtaken builds.
 */
#include "features/workout_pregenerated/provider/workout_pregenerated_controller.h"
#include "persistence/module_keys_manager.h"
#include "services/second_client.h"

#include <plyx/testing/event_loop.h>

#include <QCoroSignal>
#include <QObject>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

using namespace plyx;
using namespace plyx::workout;
using json::Json;
using plyx::testing::waitUntil;

namespace {

// Only the id and the tags vary between templates. The name "T<id>", one exercise, Strength
// modality and duration 10 are fixed, so equality and the expected rows rest on those two fields.
WorkoutTemplate templateOf(qint64 id, QStringList tags) {
    WorkoutTemplate::Fields fields;
    fields.id = id;
    fields.name = QStringLiteral("T%1").arg(id);
    fields.numExercises = 1;
    fields.modality = QStringLiteral("Strength");
    fields.duration = 10;
    fields.tags = std::move(tags);
    return WorkoutTemplate(std::move(fields));
}

WorkoutCategory categoryOf(QString name, QStringList tags, QList<WorkoutTemplate> templates = {}) {
    return WorkoutCategory({std::move(name), std::move(tags), std::move(templates)});
}

// Joins the ids in list order with commas, so templates 4 then 1 give "4,1". An empty list gives
// "", which the cases use for an empty grid or no recommended cards.
QString idsOf(const QList<WorkoutTemplate>& templates) {
    QStringList ids;
    for (const WorkoutTemplate& each : templates)
        ids.append(QString::number(each.id()));
    return ids.join(QLatin1Char(','));
}

// The category rows as "Name: id,id".
QStringList rowsOf(const WorkoutPregeneratedState& state) {
    QStringList rows;
    for (const WorkoutCategory& category : state.categoriesWithWorkouts())
        rows.append(category.name() + QStringLiteral(": ") + idsOf(category.workoutTemplates()));
    return rows;
}

// recommendedAndCategories prints as "recommended", the short text the mode cases expect. "?"
// covers any value the switch does not name.
const char* nameOf(PregeneratedLayout layout) {
    switch (layout) {
    case PregeneratedLayout::empty:
        return "empty";
    case PregeneratedLayout::grid:
        return "grid";
    case PregeneratedLayout::recommendedAndCategories:
        return "recommended";
    }
    return "?";
}

// A door an answer waits behind until the test opens it.
class Gate : public QObject {
    Q_OBJECT
public:
    // Suspends the awaiting coroutine until the next opened signal. The tests open the gate only
    // after the request has been recorded.
    QCoro::Task<> wait() { co_await qCoro(this, &Gate::opened); }
    void open() { emit opened(); }
signals:
    void opened();
};

// Answers the two list requests from its fields; remembers the calls in order as "recommended <user>" and
// "all <user>". The recommended answer can wait behind a gate, and either request can fail.
class FakeRepository : public IWorkoutRepository {
public:
    QList<WorkoutTemplate> recommended;
    QList<WorkoutTemplate> all;
    QStringList calls;
    Gate* recommendedGate = nullptr;
    bool failRecommended = false;
    bool failAll = false;
    int answered = 0;

    QCoro::Task<QList<Equipment>> fetchEquipment() override { throw std::logic_error("not used"); }
    QCoro::Task<TemplateAttributes> fetchTemplateAttributes() override { throw std::logic_error("not used"); }
    QCoro::Task<Workout> getWorkoutFromAttributes(WorkoutAttributes) override {
        throw std::logic_error("not used");
    }
    QCoro::Task<Workout> getWorkout(QString, qint64) override { throw std::logic_error("not used"); }

    QCoro::Task<QList<WorkoutTemplate>> getPregeneratedWorkouts(QString userId,
                                                                std::optional<QString> tags) override {
        // The comparison is false for a missing tag set, so the labels come out as "recommended
        // u1", "<tag> u1" for any other tag, and "all u1" for no tags.
        const bool isRecommended = tags == QStringLiteral("recommended");
        calls.append((isRecommended ? QStringLiteral("recommended ")
                      : tags        ? *tags + QLatin1Char(' ')
                                    : QStringLiteral("all ")) +
                     userId);
        // Only the recommended request can wait, and only while a gate is set. Clearing
        // recommendedGate lets later requests answer at once while an earlier one is still held.
        if (isRecommended && recommendedGate)
            co_await recommendedGate->wait();
        // Counts every request that got past its gate, failed ones included, so a test can wait
        // for a held answer to finish.
        ++answered;
        if (isRecommended ? failRecommended : failAll)
            throw GeneralError(QStringLiteral("refused"));
        // A copy: the task takes its value by moving it.
        QList<WorkoutTemplate> answer = isRecommended ? recommended : all;
        co_return answer;
    }
};

// The repository is shared with the container through the override, so a test can set its fields
// and read its calls after the container is built.
struct ControllerFixture {
    std::shared_ptr<FakeRepository> repository = std::make_shared<FakeRepository>();
    state::ProviderContainer container{
        nullptr, std::vector<state::Override>{workoutRepositoryProvider.overrideWithValue(
                     std::shared_ptr<IWorkoutRepository>(repository))}};
    std::optional<state::Subscription> watch;

    // Without categories, workoutCategories is left unset in the update. Otherwise the JSON is
    // copied into a shared const value.
    void configure(const QString& userId, std::optional<Json> categories = std::nullopt) {
        ModuleKeysUpdate update;
        update.keys.userId = userId;
        if (categories)
            update.keys.workoutCategories = std::make_shared<const Json>(*categories);
        container.read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
    }
    // Configures, then watches the controller as the page does.
    void open(const QString& userId, std::optional<Json> categories = std::nullopt) {
        configure(userId, std::move(categories));
        // Holding the subscription is what makes the controller build. emplace drops any earlier
        // subscription first.
        watch.emplace(container.listen(workoutPregeneratedControllerProvider, [](const auto&) {}));
    }
    state::AsyncValue<WorkoutPregeneratedState> value() {
        return container.read(workoutPregeneratedControllerProvider);
    }
    bool waitForData() {
        // Each probe reads the controller's current value again, so the loop sees the result of a
        // rebuild and not a stale copy.
        return waitUntil(
            [this] { return !value().isLoading() && value().hasValue() && !value().hasError(); });
    }
    bool waitForError() {
        return waitUntil([this] { return !value().isLoading() && value().hasError(); });
    }
};

} // namespace

TEST(PregeneratedTagMatch, SharedTagsInTheTemplatesOrderMatchedExactly) {
    struct Case {
        QStringList templateTags;
        QStringList categoryTags;
        QStringList shared;
    };
    // Matching is exact: case and a trailing space both break it, and there is no trimming. Shared
    // tags keep the template's order, so template tags power, core, strength against category tags
    // strength, power give power, strength.
    const QList<Case> cases = {
        {{"mobility"}, {"mobility"}, {"mobility"}},
        {{"Mobility"}, {"mobility"}, {}},
        {{"mobility "}, {"mobility"}, {}},
        {{"power", "core", "strength"}, {"strength", "power"}, {"power", "strength"}},
        {{"yoga"}, {"strength", "power"}, {}},
        {{}, {"strength"}, {}},
        {{"strength"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.templateTags.join('|') + " / " + c.categoryTags.join('|')).toStdString());
        EXPECT_EQ(elementsAppearInBothList(c.templateTags, c.categoryTags), c.shared);
    }
}

// What the page shows for the two lists and the host's categories: its layout, the category rows, the
// grid and the recommended cards.
TEST(PregeneratedModes, LayoutAndRowsForTheListsAndCategories) {
    const WorkoutTemplate a = templateOf(1, {"mobility"});
    const WorkoutTemplate b = templateOf(2, {"power", "core"});
    const WorkoutTemplate c = templateOf(3, {"yoga"});
    const WorkoutTemplate both = templateOf(4, {"strength", "mobility"});
    const WorkoutTemplate capital = templateOf(5, {"Mobility"});
    const QList<WorkoutCategory> mobilityAndStrength = {categoryOf("Mobility", {"mobility"}),
                                                        categoryOf("Strength", {"strength", "power"})};
    struct Case {
        const char* name;
        QList<WorkoutTemplate> recommended;
        QList<WorkoutCategory> categories;
        QList<WorkoutTemplate> all;
        const char* layout;
        QStringList rows;
        QString grid;
        QString recommendedCards;
    };
    // With no categories and a non-empty full list, the layout is a grid of all five, and the
    // recommended cards still pass through as "1,2". With an empty full list the layout falls back
    // to recommended. Template 4 carries strength and mobility, so it sits in both rows and keeps
    // its place ahead of 1 from the full list. A category's own templates (b, c) are replaced by
    // the matches from the full list.
    const QList<Case> cases = {
        {"no categories: the grid of all, no recommended",
         {a, b},
         {},
         {a, b, c, both, capital},
         "grid",
         {},
         "1,2,3,4,5",
         "1,2"},
        {"no categories, nothing in the full list", {a, b}, {}, {}, "recommended", {}, "", "1,2"},
        {"rows by shared tags; a template of no category is left out",
         {},
         mobilityAndStrength,
         {a, b, c},
         "recommended",
         {"Mobility: 1", "Strength: 2"},
         "",
         ""},
        {"a template with tags of two categories is in both rows",
         {a},
         mobilityAndStrength,
         {both, a},
         "recommended",
         {"Mobility: 4,1", "Strength: 4"},
         "",
         "1"},
        {"a tag in another case matches nothing",
         {},
         mobilityAndStrength,
         {capital, b},
         "recommended",
         {"Strength: 2"},
         "",
         ""},
        {"categories that match nothing and nothing recommended",
         {},
         mobilityAndStrength,
         {c, capital},
         "empty",
         {},
         "",
         ""},
        {"the host's own templates of a category are not shown",
         {},
         {categoryOf("Mobility", {"mobility"}, {b, c}), categoryOf("Yoga", {"yoga"}, {a})},
         {a, c},
         "recommended",
         {"Mobility: 1", "Yoga: 3"},
         "",
         ""},
        {"nothing at all", {}, {}, {}, "empty", {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorkoutPregeneratedState state = sortIntoCategories(c.recommended, c.categories, c.all);
        EXPECT_STREQ(nameOf(layoutOf(state)), c.layout);
        EXPECT_EQ(rowsOf(state), c.rows);
        EXPECT_EQ(idsOf(state.workouts()), c.grid);
        EXPECT_EQ(idsOf(state.recommendedWorkouts()), c.recommendedCards);
    }
}

TEST(PregeneratedState, PrintsItsFieldsInOrderAndComparesByContent) {
    // The constructor order is recommended, categories, workouts. moved holds the same template in
    // workouts instead of recommended, so it must compare unequal.
    const WorkoutPregeneratedState state({templateOf(1, {})}, {categoryOf("Core", {"core"})}, {});
    const QString text = state.toString();
    EXPECT_TRUE(text.startsWith("WorkoutPregeneratedState(recommendedWorkouts: [WorkoutTemplate(id: 1"));
    EXPECT_TRUE(text.endsWith("categoriesWithWorkouts: [WorkoutCategory(name: Core, tags: [core], "
                              "workoutTemplates: [])], workouts: [])"))
        << text.toStdString();
    const WorkoutPregeneratedState same({templateOf(1, {})}, {categoryOf("Core", {"core"})}, {});
    const WorkoutPregeneratedState moved({}, {categoryOf("Core", {"core"})}, {templateOf(1, {})});
    EXPECT_EQ(state, same);
    EXPECT_EQ(qHash(state), qHash(same));
    EXPECT_NE(state, moved);
}

// The recommended list is asked for first; the full list only once it is in, and never while it is on the
// way. The host's categories sort the full list.
TEST(PregeneratedController, AsksForRecommendedThenAllOneAfterTheOther) {
    // Categories come in Strength then Mobility order, and the rows follow that order. Template 25
    // (balance) matches no category and is dropped. The grid stays empty because categories exist.
    ControllerFixture f;
    Gate recommendedAnswer;
    f.repository->recommendedGate = &recommendedAnswer;
    f.repository->recommended = {templateOf(7, {"recommended", "strength"})};
    f.repository->all = {templateOf(7, {"recommended", "strength"}), templateOf(21, {"mobility"}),
                         templateOf(25, {"balance"})};
    f.open("u1", Json::parse(R"([{"name": "Strength", "tags": ["strength"]},
                                 {"name": "Mobility", "tags": ["mobility"]}])"));
    // While the gate is shut, only the recommended request may have gone out.
    ASSERT_TRUE(waitUntil([&] { return !f.repository->calls.isEmpty(); }));
    EXPECT_EQ(f.repository->calls, QStringList({"recommended u1"}));

    recommendedAnswer.open();
    ASSERT_TRUE(f.waitForData());
    EXPECT_EQ(f.repository->calls, QStringList({"recommended u1", "all u1"}));
    EXPECT_EQ(rowsOf(*f.value().value()), QStringList({"Strength: 7", "Mobility: 21"}));
    EXPECT_EQ(idsOf(f.value().value()->recommendedWorkouts()), "7");
    EXPECT_TRUE(f.value().value()->workouts().isEmpty());
}

TEST(PregeneratedController, AFailedRequestIsTheErrorAndTheFirstStopsTheSecond) {
    struct Case {
        bool failRecommended;
        bool failAll;
        QStringList calls;
    };
    for (const Case& c :
         {Case{true, false, {"recommended u1"}}, Case{false, true, {"recommended u1", "all u1"}}}) {
        SCOPED_TRACE(c.calls.join(", ").toStdString());
        ControllerFixture f;
        f.repository->failRecommended = c.failRecommended;
        f.repository->failAll = c.failAll;
        f.open("u1");
        ASSERT_TRUE(f.waitForError());
        EXPECT_EQ(f.repository->calls, c.calls);
        EXPECT_FALSE(f.value().hasValue());
    }
}

// The categories are read before anything is asked: a bad element fails the build with no request at all.
TEST(PregeneratedController, ABadCategorySendsNoRequest) {
    // Each element breaks the shape differently: a number, a bare string, a null after a good
    // entry, a missing name, a numeric name, tags given as a string, and a template entry carrying
    // only an id.
    const QList<const char*> cases = {
        R"([3])",
        R"(["Mobility"])",
        R"([{"name": "Mobility", "tags": ["mobility"]}, null])",
        R"([{"tags": ["mobility"]}])",
        R"([{"name": 5}])",
        R"([{"name": "Mobility", "tags": "mobility"}])",
        R"([{"name": "Mobility", "workout_templates": [{"id": 1}]}])",
    };
    for (const char* categories : cases) {
        SCOPED_TRACE(categories);
        ControllerFixture f;
        f.open("u1", Json::parse(categories));
        // The build fails before its first request, so the error is there as soon as the page watches.
        ASSERT_TRUE(f.waitForError());
        EXPECT_EQ(f.repository->calls, QStringList());
    }
}

TEST(PregeneratedController, ANewUserOrNewCategoriesLoadAgain) {
    ControllerFixture f;
    f.repository->all = {templateOf(21, {"mobility"})};
    f.open("u1");
    ASSERT_TRUE(f.waitForData());
    // With no categories and a non-empty full list, the layout is the grid.
    EXPECT_EQ(layoutOf(*f.value().value()), PregeneratedLayout::grid);

    f.configure("u2");
    // A new user id rebuilds, adding "recommended u2" and "all u2" for four calls in all.
    ASSERT_TRUE(waitUntil([&] { return f.repository->calls.size() == 4; }));
    ASSERT_TRUE(f.waitForData());
    f.configure("u2", Json::parse(R"([{"name": "Mobility", "tags": ["mobility"]}])"));
    // New categories for the same user also rebuild, asking both lists again for six calls. The
    // rows then come from the new Mobility category.
    ASSERT_TRUE(waitUntil([&] { return f.repository->calls.size() == 6; }));
    ASSERT_TRUE(f.waitForData());
    EXPECT_EQ(f.repository->calls, QStringList({"recommended u1", "all u1", "recommended u2", "all u2",
                                                "recommended u2", "all u2"}));
    EXPECT_EQ(rowsOf(*f.value().value()), QStringList({"Mobility: 21"}));
}

// A build overtaken by a newer one while its first answer is on the way asks for nothing more.
TEST(PregeneratedController, AnOvertakenBuildAsksForNothingMore) {
    ControllerFixture f;
    Gate firstAnswer;
    f.repository->recommendedGate = &firstAnswer;
    f.open("u1");
    // The first build is now held at the gate. Clearing the gate lets the u2 build answer straight
    // away.
    ASSERT_TRUE(waitUntil([&] { return f.repository->calls.size() == 1; }));
    f.repository->recommendedGate = nullptr;
    f.configure("u2");
    ASSERT_TRUE(f.waitForData());
    firstAnswer.open();
    // Three answers means u2's two plus u1's held recommended answer. After it, the overtaken u1
    // build must not ask for "all u1".
    ASSERT_TRUE(waitUntil([&] { return f.repository->answered >= 3; }));
    EXPECT_EQ(f.repository->calls, QStringList({"recommended u1", "recommended u2", "all u2"}));
}

#include "workout_pregenerated_test.moc"
