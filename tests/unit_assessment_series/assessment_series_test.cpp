// The series state: its build from the assessments list, the moves through the questions, and the one
// submission of every answer, against the fixture backend over real HTTP on 127.0.0.1.

#include "features/assessment_series/provider/assessment_series_provider.h"
#include "features/assessments/provider/assessments_providers.h"
#include "persistence/module_keys_manager.h"
#include "persistence/usage_data_manager.h"

#include <api_http.h>
#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>
#include <plyx/testing/gate.h>
#include <plyx/testing/requests.h>
#include <plyx/testing/same_user_cases.h>

#include <QCoroSignal>
#include <QObject>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace plyx::assessments {
namespace {

using plyx::testing::Gate;

using Categories = QList<AssessmentCategory>;
using Json = nlohmann::ordered_json;
using testing::SameUserCase;
using testing::sameUserCaseName;
using testing::sameUserCases;
using testing::waitUntil;

api::Assessment question(qint64 id) {
    api::Assessment assessment;
    assessment.id = id;
    assessment.label = QStringLiteral("Question %1").arg(id);
    assessment.assessmentSeriesId = 1;
    return assessment;
}

AssessmentInfo seriesRow(qint64 seriesId, const QList<api::Assessment>& members) {
    AssessmentInfo row;
    row.id = seriesId;
    row.name = QStringLiteral("Series %1").arg(seriesId);
    row.thumbnail = QStringLiteral("https://example.invalid/%1.jpg").arg(seriesId);
    row.seriesId = seriesId;
    row.assessments = members;
    return row;
}

// Series 1 holds the assessments 12, 10 and 11 in that order, so answers kept in a sorted map would come out
// in another order than they were given. Series 4 has no assessments; a single assessment sits in front of
// them.
Categories sampleList() {
    AssessmentInfo single;
    single.id = 1;
    single.name = QStringLiteral("Single");
    single.assessmentId = 1;
    AssessmentCategory first;
    first.id = 1;
    first.items = {single, seriesRow(4, {})};
    AssessmentCategory second;
    second.id = 2;
    second.items = {seriesRow(1, {question(12), question(10), question(11)})};
    return {first, second};
}

// What one build of the overridden list does: give a list, fail, or wait until the test opens the gate.
struct ListBuild {
    std::optional<Categories> data;
    bool fails = false;
};

class AssessmentSeriesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        backend = new testing::FixtureBackend();
        ASSERT_TRUE(backend->start(QStringLiteral("series-key")));
    }
    static void TearDownTestSuite() {
        delete backend;
        backend = nullptr;
    }

    void SetUp() override {
        backend->reset();
        plannedBuilds.clear();
        listBuilds = 0;
        notifications = 0;
        container = std::make_unique<state::ProviderContainer>(
            nullptr, std::vector<state::Override>{
                         assessmentsProvider.overrideWith([this](state::Ref) { return buildList(); })});
        ModuleKeysUpdate update;
        update.keys.apiKey = QStringLiteral("series-key");
        update.keys.userId = QStringLiteral("series-user");
        update.keys.apiBaseUrl = backend->baseUrl();
        container->read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
    }

    void TearDown() override {
        gate.open(); // lets a list build that still waits end
        testing::settle();
        subscriptions.clear();
        container.reset();
        testing::settle();
    }

    QCoro::Task<Categories> buildList() {
        ++listBuilds;
        const ListBuild next = plannedBuilds.empty() ? ListBuild{sampleList()} : plannedBuilds.front();
        if (!plannedBuilds.empty())
            plannedBuilds.pop_front();
        if (next.fails)
            throw GetAssessmentCategoriesFailure();
        if (!next.data)
            co_await gate.wait();
        co_return next.data.value_or(Categories{});
    }

    // Keeps the list alive as the list page does, and waits for its first result.
    void openList() {
        subscriptions.push_back(container->listen(assessmentsProvider, [](const auto&) {}));
        ASSERT_TRUE(waitUntil([this] { return !container->read(assessmentsProvider).isLoading(); }));
    }

    // Watches the series as its screen does, counting the changes it hears of.
    AssessmentSeries& openSeries(qint64 id = 1) {
        subscriptions.push_back(
            container->listen(assessmentSeriesProvider(id), [this](const auto&) { ++notifications; }));
        return container->read(assessmentSeriesProvider(id).notifier());
    }
    AssessmentSeriesState series(qint64 id = 1) { return container->read(assessmentSeriesProvider(id)); }

    // The error of the series holder's build, or "<no error>".
    std::string buildError(qint64 id) {
        try {
            (void)series(id);
        } catch (const std::exception& error) {
            return error.what();
        }
        return "<no error>";
    }

    Json posts() {
        Json found = Json::array();
        for (const Json& request : backend->requests()) {
            if (request.at("method") == "POST" && request.at("path") == "/api/v1/assessment_values")
                found.push_back(request.at("body"));
        }
        return found;
    }
    qint64 submitted() { return container->read(usageDataManagerProvider).assessmentsSubmitted; }
    // The usage events posted, each as "name user".
    QStringList events() {
        QStringList sent;
        for (const Json& event : backend->postedEvents())
            sent << QString::fromStdString(event.at("name").get<std::string>() + " " +
                                           event.at("user_id").get<std::string>());
        return sent;
    }
    // A configuration message as the host bridge takes it: the counters start again, then the keys.
    void newConfiguration(const QString& userId, const QString& apiKey = QStringLiteral("series-key"),
                          const QString& addressEnd = {}) {
        container->invalidate(usageDataManagerProvider);
        ModuleKeysUpdate update;
        update.keys.apiKey = apiKey;
        update.keys.userId = userId;
        update.keys.apiBaseUrl = backend->baseUrl() + addressEnd;
        container->read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
    }

    void answerAll(AssessmentSeries& notifier) {
        notifier.addAnswer(QStringLiteral("4"));
        notifier.setNextAssessment();
        notifier.addAnswer(QStringLiteral("b"));
        notifier.setNextAssessment();
        notifier.addAnswer(QStringLiteral("c"));
    }

    static inline testing::FixtureBackend* backend = nullptr;
    std::unique_ptr<state::ProviderContainer> container;
    std::vector<state::Subscription> subscriptions;
    std::deque<ListBuild> plannedBuilds;
    Gate gate;
    int listBuilds = 0;
    int notifications = 0;
};

TEST_F(AssessmentSeriesTest, BuildsFromTheSeriesRowOfTheList) {
    openList();
    const AssessmentSeriesState initial = series(1);
    EXPECT_EQ(initial.seriesInfo, seriesRow(1, {}));
    EXPECT_EQ(initial.seriesAssessments, (QList<api::Assessment>{question(12), question(10), question(11)}));
    EXPECT_EQ(initial.currentAssessment, question(12));
    EXPECT_EQ(initial.totalQuestions, 3);
    EXPECT_EQ(initial.currentNumberQuestion, 1);
    EXPECT_TRUE(initial.answers.isEmpty());
    EXPECT_EQ(initial.currentAnswerQuestion, QString());
    EXPECT_EQ(initial.status, FormSubmissionStatus::initial);
    EXPECT_FALSE(initial.isValid());
}

// The list as the build finds it: reloading or failed after a result keeps that result; without one, a
// failure is the series' error and anything else leaves the series unknown.
TEST_F(AssessmentSeriesTest, BuildTakesTheListAsItStands) {
    struct Row {
        const char* name;
        std::vector<ListBuild> builds; // the list's builds before the series is read; the last one stands
        bool listOpen = true;
        std::string error; // "<no error>" when the series is found
    };
    const std::vector<Row> rows = {
        {"loaded", {{sampleList()}}, true, "<no error>"},
        {"reloading with an earlier list", {{sampleList()}, ListBuild{}}, true, "<no error>"},
        {"failed after an earlier list", {{sampleList()}, {std::nullopt, true}}, true, "<no error>"},
        {"failed without an earlier list", {{std::nullopt, true}}, true, "GetAssessmentCategoriesFailure"},
        {"still loading", {ListBuild{}}, true, "the assessments list has no such series"},
        {"no list screen", {}, false, "the assessments list has no such series"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        plannedBuilds.assign(row.builds.begin(), row.builds.end());
        if (row.listOpen) {
            subscriptions.push_back(container->listen(assessmentsProvider, [](const auto&) {}));
            for (std::size_t i = 1; i < row.builds.size(); ++i) {
                ASSERT_TRUE(waitUntil([this] { return !container->read(assessmentsProvider).isLoading(); }));
                container->invalidate(assessmentsProvider);
            }
            // The last build has started, and has ended unless it waits at the gate.
            const ListBuild& last = row.builds.back();
            const bool waitsAtTheGate = !last.fails && !last.data;
            ASSERT_TRUE(waitUntil([&] {
                return listBuilds == static_cast<int>(row.builds.size()) &&
                       (waitsAtTheGate || !container->read(assessmentsProvider).isLoading());
            }));
        }
        EXPECT_EQ(buildError(1), row.error);
        EXPECT_EQ(listBuilds, static_cast<int>(row.builds.size())) << "the series made its own list";
    }
}

TEST_F(AssessmentSeriesTest, UnknownOrEmptySeriesHasNoState) {
    openList();
    EXPECT_EQ(buildError(4), "the series has no assessments");
    EXPECT_EQ(buildError(2), "the assessments list has no such series");
}

// One walk through the series, a step at a time: the question on screen, its answer, the answers kept and
// whether the watchers heard of the step.
TEST_F(AssessmentSeriesTest, MovesThroughTheQuestions) {
    using Answers = QList<SeriesAnswers::Entry>;
    using Op = std::function<void(AssessmentSeries&)>;
    const Op next = [](AssessmentSeries& s) { s.setNextAssessment(); };
    const Op back = [](AssessmentSeries& s) { s.setPreviousAssessment(); };
    const auto answer = [](std::optional<QString> v) {
        return Op([v](AssessmentSeries& s) { s.addAnswer(v); });
    };
    struct Step {
        const char* name;
        Op op;
        int number;
        QString current;
        Answers answers;
        bool notifies;
    };
    const std::vector<Step> steps = {
        {"no value", answer(std::nullopt), 1, "", {}, false},
        {"answer 1", answer("3"), 1, "3", {{"12", "3"}}, true},
        {"change answer 1", answer("4"), 1, "4", {{"12", "4"}}, true},
        {"back on the first", back, 1, "4", {{"12", "4"}}, false},
        {"to 2", next, 2, "", {{"12", "4"}}, true},
        {"back from 2 unanswered keeps 1", back, 1, "4", {{"12", "4"}}, true},
        {"to 2 again", next, 2, "", {{"12", "4"}}, true},
        {"answer 2", answer("b"), 2, "b", {{"12", "4"}, {"10", "b"}}, true},
        {"to 3", next, 3, "", {{"12", "4"}, {"10", "b"}}, true},
        {"answer 3", answer("c"), 3, "c", {{"12", "4"}, {"10", "b"}, {"11", "c"}}, true},
        {"next on the last", next, 3, "c", {{"12", "4"}, {"10", "b"}, {"11", "c"}}, false},
        {"back from 3 drops its answer", back, 2, "b", {{"12", "4"}, {"10", "b"}}, true},
        {"to 3 without its answer", next, 3, "", {{"12", "4"}, {"10", "b"}}, true},
    };
    openList();
    AssessmentSeries& notifier = openSeries();
    const QList<api::Assessment> members = series().seriesAssessments;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const int heard = notifications;
        step.op(notifier);
        const AssessmentSeriesState now = series();
        EXPECT_EQ(now.currentNumberQuestion, step.number);
        EXPECT_EQ(now.currentAssessment, members.at(step.number - 1));
        EXPECT_EQ(now.currentAnswerQuestion, step.current);
        EXPECT_EQ(now.answers.entries(), step.answers);
        EXPECT_EQ(now.isValid(), step.answers.size() == 3);
        EXPECT_EQ(notifications - heard, step.notifies ? 1 : 0);
    }
}

TEST_F(AssessmentSeriesTest, AnswersKeepTheOrderTheyWereGiven) {
    SeriesAnswers answers;
    answers.set("9", "a");
    answers.set("10", "b"); // after "9", though a sorted text map puts it first
    answers.set("9", "c");  // replaced in place
    EXPECT_EQ(answers.entries(), (QList<SeriesAnswers::Entry>{{"9", "c"}, {"10", "b"}}));
    EXPECT_EQ(answers.value("9"), QStringLiteral("c"));
    answers.remove("9");
    EXPECT_EQ(answers.value("9"), std::nullopt);
    answers.set("9", "d"); // added again: at the end
    EXPECT_EQ(answers.entries(), (QList<SeriesAnswers::Entry>{{"10", "b"}, {"9", "d"}}));
    EXPECT_EQ(answers.toValueMap().toJson().dump(), R"({"10":"b","9":"d"})");
}

TEST_F(AssessmentSeriesTest, TheListReloadingLeavesTheAnswers) {
    openList();
    AssessmentSeries& notifier = openSeries();
    notifier.addAnswer(QStringLiteral("4"));
    container->invalidate(assessmentsProvider);
    ASSERT_TRUE(
        waitUntil([this] { return listBuilds == 2 && !container->read(assessmentsProvider).isLoading(); }));
    EXPECT_EQ(series().currentAnswerQuestion, QStringLiteral("4"));
    EXPECT_EQ(series().answers.size(), 1);
}

TEST_F(AssessmentSeriesTest, SubmitsEveryAnswerOnceAndCountsOneSubmission) {
    openList();
    AssessmentSeries& notifier = openSeries();
    answerAll(notifier);
    ASSERT_TRUE(series().isValid());
    std::vector<FormSubmissionStatus> seen;
    subscriptions.push_back(container->listen(
        assessmentSeriesProvider(1), [&seen](const AssessmentSeriesState& s) { seen.push_back(s.status); }));

    notifier.submitAnswers();
    notifier.submitAnswers(); // while the first runs: nothing
    ASSERT_TRUE(waitUntil([this] { return series().status == FormSubmissionStatus::success; }));
    ASSERT_TRUE(
        waitUntil([this] { return listBuilds == 2 && !container->read(assessmentsProvider).isLoading(); }));

    EXPECT_EQ(seen, (std::vector{FormSubmissionStatus::inProgress, FormSubmissionStatus::success}));
    EXPECT_EQ(posts().dump(),
              R"([[{"user_id":"series-user","assessment_values":{"12":"4","10":"b","11":"c"}}]])");
    EXPECT_EQ(submitted(), 1);
    ASSERT_TRUE(waitUntil([] { return backend->postedEvents().size() == 1; }));
    EXPECT_EQ(backend->postedEvents().at(0).at("name"), "assessment_submitted");
    EXPECT_EQ(series().answers.size(), 3) << "the answers stay after the submission";
}

TEST_F(AssessmentSeriesTest, AFailedSubmissionCanBeSentAgain) {
    openList();
    AssessmentSeries& notifier = openSeries();
    answerAll(notifier);
    backend->setFault({{"method", "POST"}, {"path", "/api/v1/assessment_values"}, {"status", 201}});

    notifier.submitAnswers();
    ASSERT_TRUE(waitUntil([this] { return series().status == FormSubmissionStatus::failure; }));
    EXPECT_EQ(submitted(), 0);
    EXPECT_EQ(listBuilds, 1) << "a failure does not reload the list";

    backend->clearFaults();
    notifier.submitAnswers();
    ASSERT_TRUE(waitUntil([this] { return series().status == FormSubmissionStatus::success; }));
    const Json sent = posts();
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(sent.at(1), sent.at(0)) << "the same answers go again";
    EXPECT_EQ(submitted(), 1);
}

// The screen goes while the request runs: the list and the counter still hear of the submission; the
// holder that is gone is not touched, and a new screen starts afresh.
TEST_F(AssessmentSeriesTest, ASubmissionOutlivesItsScreen) {
    openList();
    AssessmentSeries& notifier = openSeries();
    answerAll(notifier);
    backend->setFault({{"method", "POST"}, {"path", "/api/v1/assessment_values"}, {"delay_ms", 400}});

    notifier.submitAnswers();
    subscriptions.erase(subscriptions.begin() + 1); // the series screen closes; the list stays
    ASSERT_TRUE(waitUntil([this] { return !container->exists(assessmentSeriesProvider(1)); }));
    ASSERT_EQ(submitted(), 0) << "the request ended before the screen went";

    ASSERT_TRUE(waitUntil([this] { return submitted() == 1; }));
    ASSERT_TRUE(
        waitUntil([this] { return listBuilds == 2 && !container->read(assessmentsProvider).isLoading(); }));
    EXPECT_EQ(posts().size(), 1U);
    EXPECT_FALSE(container->exists(assessmentSeriesProvider(1)));
    openSeries();
    EXPECT_EQ(series().status, FormSubmissionStatus::initial);
    EXPECT_TRUE(series().answers.isEmpty());
}

// A new user id starts the series afresh at its first question, also while a request runs: what one user
// answered is never sent under the next user's id. A message that keeps the user keeps the answers.
TEST_F(AssessmentSeriesTest, ANewUserStartsTheSeriesAgain) {
    openList();
    AssessmentSeries& notifier = openSeries();
    notifier.addAnswer(QStringLiteral("4"));
    notifier.setNextAssessment();
    newConfiguration(QStringLiteral("series-user"));
    EXPECT_EQ(series().answers.size(), 1) << "the same user lost the answers";
    EXPECT_EQ(series().currentNumberQuestion, 2);

    const int startsBefore = notifier.starts();
    newConfiguration(QStringLiteral("another-user"));
    EXPECT_EQ(series().currentNumberQuestion, 1);
    EXPECT_TRUE(series().answers.isEmpty());
    EXPECT_EQ(notifier.starts(), startsBefore + 1) << "the screen cannot tell the series started afresh";
    answerAll(notifier);
    notifier.submitAnswers();
    ASSERT_TRUE(waitUntil([this] { return series().status == FormSubmissionStatus::success; }));
    EXPECT_EQ(posts().dump(),
              R"([[{"user_id":"another-user","assessment_values":{"12":"4","10":"b","11":"c"}}]])");

    backend->setFault({{"method", "POST"}, {"path", "/api/v1/assessment_values"}, {"delay_ms", 300}});
    answerAll(notifier);
    notifier.submitAnswers();
    newConfiguration(QStringLiteral("a-third-user"));
    EXPECT_EQ(series().status, FormSubmissionStatus::initial);
    EXPECT_TRUE(series().answers.isEmpty());
}

// A message that keeps the user ends nothing, whatever key or address it brings: the answer that comes after
// it completes the series, reloads the list and counts once, in the counters the message started again, and
// the event goes out under the keys in force (the backend takes only the new key once it has it).
class LateAnswerForTheSameUser : public AssessmentSeriesTest,
                                 public ::testing::WithParamInterface<SameUserCase> {};

TEST_P(LateAnswerForTheSameUser, Completes) {
    const SameUserCase& c = GetParam();
    openList();
    answerAll(openSeries());
    backend->setFault({{"method", "POST"}, {"path", "/api/v1/assessment_values"}, {"delay_ms", 400}});
    container->read(assessmentSeriesProvider(1).notifier()).submitAnswers();
    ASSERT_TRUE(waitUntil([this] { return posts().size() == 1; }));
    backend->setApiKey(QString::fromLatin1(c.apiKey));
    newConfiguration(QStringLiteral("series-user"), QString::fromLatin1(c.apiKey),
                     QString::fromLatin1(c.addressEnd));
    ASSERT_TRUE(waitUntil([this] { return series().status == FormSubmissionStatus::success; }));
    ASSERT_TRUE(waitUntil([this] { return !events().isEmpty(); }));
    ASSERT_TRUE(waitUntil([] { return api::requestsInFlight() == 0; }));
    EXPECT_EQ(submitted(), 1);
    EXPECT_EQ(events(), QStringList{QStringLiteral("assessment_submitted series-user")});
    EXPECT_EQ(posts().size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(AssessmentSeries, LateAnswerForTheSameUser, sameUserCases("series-key"),
                         sameUserCaseName);

// A submission whose answer comes after a new user's configuration message belongs to none of it: whether
// or not its screen is still there, it counts nothing, posts no event, does not reload the list and opens no
// completion (a state it still owns goes back to initial, offering the button again). A submission made
// under the new configuration then counts as usual.
struct LateAnswerCase {
    const char* name;
    const char* nextUser;
    bool screenStays;
    friend void PrintTo(const LateAnswerCase& c, std::ostream* out) { *out << c.name; }
};

class LateAnswer : public AssessmentSeriesTest, public ::testing::WithParamInterface<LateAnswerCase> {};

TEST_P(LateAnswer, TouchesNothingOfTheNewConfiguration) {
    const LateAnswerCase& c = GetParam();
    openList();
    answerAll(openSeries());
    backend->setFault({{"method", "POST"}, {"path", "/api/v1/assessment_values"}, {"delay_ms", 400}});
    container->read(assessmentSeriesProvider(1).notifier()).submitAnswers();
    ASSERT_TRUE(waitUntil([this] { return posts().size() == 1; }));
    if (!c.screenStays) {
        subscriptions.erase(subscriptions.begin() + 1); // the series screen closes; the list stays
        ASSERT_TRUE(waitUntil([this] { return !container->exists(assessmentSeriesProvider(1)); }));
    }
    newConfiguration(QString::fromLatin1(c.nextUser));

    // The new configuration's own submission, once the screen takes input again; then every answer still
    // held has come and been dealt with.
    AssessmentSeries& again = openSeries();
    ASSERT_TRUE(waitUntil([this] { return series().status == FormSubmissionStatus::initial; }))
        << "the late answer did not give the button back";
    answerAll(again);
    again.submitAnswers();
    ASSERT_TRUE(waitUntil([this] { return posts().size() == 2; }));
    ASSERT_TRUE(waitUntil([this] { return !events().isEmpty(); }));
    ASSERT_TRUE(testing::requestsEnded());
    EXPECT_EQ(series().status, FormSubmissionStatus::success);
    EXPECT_EQ(submitted(), 1) << "the late answer was counted for the new configuration";
    EXPECT_EQ(listBuilds, 2) << "the late answer reloaded the new configuration's list";
    EXPECT_EQ(events(), QStringList{QStringLiteral("assessment_submitted %1").arg(c.nextUser)});
}

INSTANTIATE_TEST_SUITE_P(AssessmentSeries, LateAnswer,
                         ::testing::Values(LateAnswerCase{"AnotherUserTheScreenGone", "another-user", false},
                                           LateAnswerCase{"AnotherUserTheScreenThere", "another-user", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace plyx::assessments
