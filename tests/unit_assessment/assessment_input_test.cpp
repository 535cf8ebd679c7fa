// The answer state of one assessment and its submission, against the fixture backend on 127.0.0.1.

#include "features/assessment/provider/assessment_input_provider.h"
#include "features/assessments/provider/assessments_providers.h"
#include "persistence/module_keys_manager.h"
#include "persistence/usage_data_manager.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>
#include <plyx/testing/requests.h>
#include <plyx/testing/same_user_cases.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// Texts print as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace plyx::assessment {
namespace {

using testing::SameUserCase;
using testing::sameUserCaseName;
using testing::sameUserCases;
using testing::waitUntil;
using Json = nlohmann::ordered_json;

api::Assessment makeAssessment(qint64 id, bool bilateral) {
    api::Assessment a;
    a.id = id;
    a.label = QStringLiteral("Assessment %1").arg(id);
    a.isBilateral = bilateral;
    return a;
}

class AssessmentInputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        backend = new testing::FixtureBackend();
        ASSERT_TRUE(backend->start(QStringLiteral("input-key")));
    }
    static void TearDownTestSuite() {
        delete backend;
        backend = nullptr;
    }

    void SetUp() override {
        backend->reset();
        // The list is a stand-in that counts its builds: an invalidation of a watched list builds it again.
        listBuilds = std::make_shared<int>(0);
        container = std::make_unique<state::ProviderContainer>(
            nullptr,
            std::vector<state::Override>{assessments::assessmentsProvider.overrideWith(
                [builds = listBuilds](state::Ref) -> QCoro::Task<QList<assessments::AssessmentCategory>> {
                    ++*builds;
                    co_return QList<assessments::AssessmentCategory>{};
                })});
        configure(QStringLiteral("user-1"), backend->baseUrl());
        listWatch = container->listen(assessments::assessmentsProvider, [](const auto&) {});
    }

    void TearDown() override {
        listWatch.close();
        watches.clear();
        container.reset();
        testing::settle(20);
    }

    void configure(const QString& userId, const QString& baseUrl,
                   const QString& apiKey = QStringLiteral("input-key")) {
        if (!container)
            return;
        ModuleKeysUpdate update;
        update.keys.apiKey = apiKey;
        update.keys.userId = userId;
        update.keys.apiBaseUrl = baseUrl;
        container->read(moduleKeysManagerProvider.notifier()).updateModuleKeys(update);
    }

    // A configuration message as the host bridge takes it: the counters start again, then the keys.
    void newConfiguration(const QString& userId, const QString& baseUrl = {},
                          const QString& apiKey = QStringLiteral("input-key")) {
        container->invalidate(usageDataManagerProvider);
        configure(userId, baseUrl.isEmpty() ? backend->baseUrl() : baseUrl, apiKey);
    }

    // The answer state of `assessment`, kept alive by a watch of the test's.
    AssessmentInput& input(const api::Assessment& assessment) {
        watches.push_back(container->listen(assessmentInputProvider(assessment), [](const auto&) {}));
        return container->read(assessmentInputProvider(assessment).notifier());
    }
    AssessmentInputState stateOf(const api::Assessment& assessment) {
        return container->read(assessmentInputProvider(assessment));
    }
    FormSubmissionStatus statusOf(const api::Assessment& assessment) { return stateOf(assessment).status; }

    // Waits until the submission of `assessment` has ended, well or not.
    bool waitForOutcome(const api::Assessment& assessment) {
        return waitUntil([&] {
            const FormSubmissionStatus s = statusOf(assessment);
            return s == FormSubmissionStatus::success || s == FormSubmissionStatus::failure;
        });
    }

    // The bodies of the submissions the backend received, in order.
    static QStringList submissions() {
        QStringList bodies;
        for (const Json& request : backend->requests()) {
            if (request.at("method") == "POST" && request.at("path") == "/api/v1/assessment_values")
                bodies << QString::fromStdString(request.at("body").dump());
        }
        return bodies;
    }
    static int submittedEvents() {
        int count = 0;
        for (const Json& event : backend->postedEvents())
            count += event.dump().find("assessment_submitted") != std::string::npos ? 1 : 0;
        return count;
    }
    qint64 submittedCount() { return container->read(usageDataManagerProvider).assessmentsSubmitted; }
    // The usage events posted, each as "name user".
    static QStringList events() {
        QStringList sent;
        for (const Json& event : backend->postedEvents())
            sent << QString::fromStdString(event.at("name").get<std::string>() + " " +
                                           event.at("user_id").get<std::string>());
        return sent;
    }

    static inline testing::FixtureBackend* backend = nullptr;
    std::unique_ptr<state::ProviderContainer> container;
    std::shared_ptr<int> listBuilds;
    state::Subscription listWatch;
    std::vector<state::Subscription> watches;
};

// The steps of a bilateral assessment: what is kept and what the screen shows after each.
TEST_F(AssessmentInputTest, BilateralAssessmentStepsThroughBothSides) {
    const api::Assessment a = makeAssessment(19, true);
    AssessmentInput& notifier = input(a);
    struct Step {
        const char* action;
        std::optional<QString> value; // the answer picked, or none for a confirm
        QList<QString> answers;
        QString answer;
        AnswerStep shown;
    };
    const AnswerStep left{"Confirm Side", "assesment-left", "Left"};
    const AnswerStep right{"Confirm Values", "assesment-right", "Right"};
    const std::vector<Step> steps = {
        {"pick 2 on the left", QStringLiteral("2"), {"2"}, "2", left},
        {"change the left to 3", QStringLiteral("3"), {"3"}, "3", left},
        {"confirm the left side", std::nullopt, {"3", ""}, "", right},
        {"pick 4 on the right", QStringLiteral("4"), {"3", "4"}, "4", right},
        {"change the right to 5", QStringLiteral("5"), {"3", "5"}, "5", right},
    };
    EXPECT_FALSE(stateOf(a).isValid());
    EXPECT_EQ(answerStep(stateOf(a)), left);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        if (step.value)
            notifier.addAnswer(step.value);
        else
            notifier.confirmAnswer();
        const AssessmentInputState s = stateOf(a);
        EXPECT_EQ(s.answers, step.answers);
        EXPECT_EQ(s.answer, step.answer);
        EXPECT_EQ(s.isValid(), !step.answer.isEmpty());
        EXPECT_EQ(answerStep(s), step.shown);
        EXPECT_EQ(s.status, FormSubmissionStatus::initial);
    }
    EXPECT_TRUE(submissions().isEmpty()) << "nothing is sent before the second confirm";

    // An absent answer changes nothing.
    notifier.addAnswer(std::nullopt);
    EXPECT_EQ(stateOf(a).answers, (QList<QString>{"3", "5"}));

    notifier.confirmAnswer();
    ASSERT_TRUE(waitForOutcome(a));
    EXPECT_EQ(statusOf(a), FormSubmissionStatus::success);
    EXPECT_EQ(
        submissions(),
        QStringList{
            R"([{"user_id":"user-1","assessment_values":{"19":{"left_value":"3","right_value":"5"}}}])"});
    EXPECT_EQ(answerStep(stateOf(a)), right) << "the state is not reset after the submission";
}

TEST_F(AssessmentInputTest, OrdinaryAssessmentSendsItsLastAnswer) {
    const api::Assessment a = makeAssessment(12, false);
    AssessmentInput& notifier = input(a);
    EXPECT_EQ(answerStep(stateOf(a)), (AnswerStep{"Confirm", "assesment", ""}));
    notifier.addAnswer(QStringLiteral("3"));
    notifier.addAnswer(QStringLiteral("5"));
    EXPECT_EQ(stateOf(a).answers, QList<QString>{"5"});
    notifier.confirmAnswer();
    EXPECT_EQ(statusOf(a), FormSubmissionStatus::inProgress);
    ASSERT_TRUE(waitForOutcome(a));
    EXPECT_EQ(statusOf(a), FormSubmissionStatus::success);
    EXPECT_EQ(submissions(), QStringList{R"([{"user_id":"user-1","assessment_values":{"12":"5"}}])"});
    // The list was built again and the submission counted, with its event.
    EXPECT_EQ(*listBuilds, 2);
    EXPECT_EQ(submittedCount(), 1);
    EXPECT_TRUE(waitUntil([] { return submittedEvents() == 1; }));
}

TEST_F(AssessmentInputTest, MapValuesFollowsTheNumberOfAnswers) {
    AssessmentInputState s{makeAssessment(42, true), {}, {}, FormSubmissionStatus::initial};
    EXPECT_TRUE(s.mapValues().isEmpty());
    s.answers = {"7"};
    EXPECT_EQ(s.mapValues().toJson().dump(), R"({"42":"7"})");
    s.answers = {"7", "8"};
    EXPECT_EQ(s.mapValues().toJson().dump(), R"({"42":{"left_value":"7","right_value":"8"}})");
    s.answers = {"7", "8", "9"};
    EXPECT_TRUE(s.mapValues().isEmpty());
}

// Only 200 is a success; a failure sets the status alone and a new confirm sends the same answers again.
TEST_F(AssessmentInputTest, FailedSubmissionCanBeSentAgain) {
    const api::Assessment a = makeAssessment(12, false);
    AssessmentInput& notifier = input(a);
    notifier.addAnswer(QStringLiteral("2"));
    for (int status : {201, 500}) {
        SCOPED_TRACE(status);
        backend->setFault({{"method", "POST"}, {"path", "/api/v1/assessment_values"}, {"status", status}});
        notifier.confirmAnswer();
        ASSERT_TRUE(waitForOutcome(a));
        EXPECT_EQ(statusOf(a), FormSubmissionStatus::failure);
        EXPECT_TRUE(stateOf(a).isValid()) << "the answer stays, so the button comes back";
        backend->clearFaults();
    }
    EXPECT_EQ(*listBuilds, 1);
    EXPECT_EQ(submittedCount(), 0);

    notifier.confirmAnswer();
    ASSERT_TRUE(waitUntil([&] { return statusOf(a) == FormSubmissionStatus::success; }));
    const QString body = R"([{"user_id":"user-1","assessment_values":{"12":"2"}}])";
    EXPECT_EQ(submissions(), (QStringList{body, body, body}));
    EXPECT_EQ(*listBuilds, 2);
    EXPECT_EQ(submittedCount(), 1);
}

// A base URL that does not parse gives a client without an address: the submission fails unsent, a failure
// like any other.
TEST_F(AssessmentInputTest, SubmissionWithoutAnAddressIsAFailure) {
    configure(QStringLiteral("user-1"), QStringLiteral("http://[broken"));
    const api::Assessment a = makeAssessment(12, false);
    AssessmentInput& notifier = input(a);
    notifier.addAnswer(QStringLiteral("2"));
    notifier.confirmAnswer();
    ASSERT_TRUE(waitForOutcome(a));
    EXPECT_EQ(statusOf(a), FormSubmissionStatus::failure);
    EXPECT_EQ(submittedCount(), 0);
    EXPECT_TRUE(submissions().isEmpty());
}

TEST_F(AssessmentInputTest, NothingStartsWhileASubmissionRuns) {
    const api::Assessment a = makeAssessment(12, false);
    AssessmentInput& notifier = input(a);
    notifier.addAnswer(QStringLiteral("4"));
    backend->setFault({{"method", "POST"}, {"path", "/api/v1/assessment_values"}, {"delay_ms", 300}});
    notifier.confirmAnswer();
    ASSERT_EQ(statusOf(a), FormSubmissionStatus::inProgress);
    notifier.confirmAnswer();
    api::AssessmentValueMap other;
    other.set(12, QStringLiteral("9"));
    notifier.submitAnswers(other);
    ASSERT_TRUE(waitForOutcome(a));
    EXPECT_EQ(statusOf(a), FormSubmissionStatus::success);
    EXPECT_EQ(submissions(), QStringList{R"([{"user_id":"user-1","assessment_values":{"12":"4"}}])"});
    EXPECT_EQ(submittedCount(), 1);
}

// The state follows the user id from the start: a new user starts it again, so an answer chosen by one
// user is never sent under the next user's id. A message that keeps the user keeps the answer.
TEST_F(AssessmentInputTest, ANewUserStartsTheAnswerAfresh) {
    const api::Assessment a = makeAssessment(12, false);
    AssessmentInput& notifier = input(a);
    notifier.addAnswer(QStringLiteral("4"));
    configure(QStringLiteral("user-1"), backend->baseUrl());
    EXPECT_EQ(stateOf(a).answer, "4") << "a message that keeps the user dropped the answer";
    configure(QStringLiteral("user-2"), backend->baseUrl());
    EXPECT_EQ(stateOf(a), (AssessmentInputState{a, {}, {}, FormSubmissionStatus::initial}));
    notifier.confirmAnswer();
    EXPECT_EQ(statusOf(a), FormSubmissionStatus::initial) << "nothing was left to submit";

    notifier.addAnswer(QStringLiteral("5"));
    backend->setFault({{"method", "POST"}, {"path", "/api/v1/assessment_values"}, {"status", 500}});
    notifier.confirmAnswer();
    ASSERT_TRUE(waitForOutcome(a));
    configure(QStringLiteral("user-3"), backend->baseUrl());
    EXPECT_EQ(stateOf(a), (AssessmentInputState{a, {}, {}, FormSubmissionStatus::initial}));
    EXPECT_EQ(submissions(), QStringList{R"([{"user_id":"user-2","assessment_values":{"12":"5"}}])"});
}

// A message that keeps the user ends nothing, whatever key or address it brings: the answer that comes after
// it completes the submission, reloads the list and counts once, in the counters the message started again,
// and the event goes out under the keys in force (the backend takes only the new key once it has it).
class LateAnswerForTheSameUser : public AssessmentInputTest,
                                 public ::testing::WithParamInterface<SameUserCase> {};

TEST_P(LateAnswerForTheSameUser, Completes) {
    const SameUserCase& c = GetParam();
    const api::Assessment a = makeAssessment(12, false);
    input(a).addAnswer(QStringLiteral("1"));
    backend->setFault({{"method", "POST"}, {"path", "/api/v1/assessment_values"}, {"delay_ms", 400}});
    input(a).confirmAnswer();
    ASSERT_TRUE(waitUntil([] { return submissions().size() == 1; }));
    backend->setApiKey(QString::fromLatin1(c.apiKey));
    newConfiguration(QStringLiteral("user-1"), backend->baseUrl() + QString::fromLatin1(c.addressEnd),
                     QString::fromLatin1(c.apiKey));
    ASSERT_TRUE(waitForOutcome(a));
    EXPECT_EQ(statusOf(a), FormSubmissionStatus::success);
    ASSERT_TRUE(waitUntil([] { return !events().isEmpty(); }));
    EXPECT_EQ(submittedCount(), 1);
    EXPECT_EQ(*listBuilds, 2);
    EXPECT_EQ(events(), QStringList{QStringLiteral("assessment_submitted user-1")});
}

INSTANTIATE_TEST_SUITE_P(AssessmentInput, LateAnswerForTheSameUser, sameUserCases("input-key"),
                         sameUserCaseName);

// The screen may go while its submission runs. The backend stores the answers all the same, so the list
// reloads and the submission counts; the state that went with the screen is not touched.
TEST_F(AssessmentInputTest, SubmissionThatEndsAfterTheScreenWentStillCounts) {
    const api::Assessment a = makeAssessment(12, false);
    {
        AssessmentInput& notifier = input(a);
        notifier.addAnswer(QStringLiteral("1"));
        backend->setFault({{"method", "POST"}, {"path", "/api/v1/assessment_values"}, {"delay_ms", 400}});
        notifier.confirmAnswer();
    }
    watches.clear();
    ASSERT_TRUE(waitUntil([&] { return !container->exists(assessmentInputProvider(a)); }))
        << "the answer state goes with its last watcher";
    EXPECT_EQ(submittedCount(), 0) << "the request still runs when the screen has gone";
    ASSERT_TRUE(waitUntil([&] { return submittedCount() == 1; }));
    EXPECT_EQ(*listBuilds, 2);
    EXPECT_FALSE(container->exists(assessmentInputProvider(a)));
    EXPECT_EQ(submissions(), QStringList{R"([{"user_id":"user-1","assessment_values":{"12":"1"}}])"});
    EXPECT_TRUE(waitUntil([] { return submittedEvents() == 1; }));
}

// A submission whose answer comes after a new user's configuration message belongs to none of it: whether
// or not its screen is still there, it counts nothing, posts no event, does not
// reload the list and opens no completion (a state it still owns goes back to initial, offering the button
// again). A submission made under the new configuration then counts as usual.
struct LateAnswerCase {
    const char* name;
    const char* nextUser;
    bool screenStays;
    friend void PrintTo(const LateAnswerCase& c, std::ostream* out) { *out << c.name; }
};

class LateAnswer : public AssessmentInputTest, public ::testing::WithParamInterface<LateAnswerCase> {};

TEST_P(LateAnswer, TouchesNothingOfTheNewConfiguration) {
    const LateAnswerCase& c = GetParam();
    const api::Assessment a = makeAssessment(12, false);
    input(a).addAnswer(QStringLiteral("1"));
    backend->setFault({{"method", "POST"}, {"path", "/api/v1/assessment_values"}, {"delay_ms", 400}});
    input(a).confirmAnswer();
    ASSERT_TRUE(waitUntil([] { return submissions().size() == 1; }));
    if (!c.screenStays) {
        watches.clear();
        ASSERT_TRUE(waitUntil([&] { return !container->exists(assessmentInputProvider(a)); }));
    }
    newConfiguration(QString::fromLatin1(c.nextUser));

    // The new configuration's own submission, once the screen takes input again; then every answer still
    // held has come and been dealt with.
    AssessmentInput& again = input(a);
    ASSERT_TRUE(waitUntil([&] { return statusOf(a) == FormSubmissionStatus::initial; }))
        << "the late answer did not give the button back";
    again.addAnswer(QStringLiteral("2"));
    again.confirmAnswer();
    ASSERT_TRUE(waitUntil([] { return submissions().size() == 2; }));
    ASSERT_TRUE(waitUntil([] { return !events().isEmpty(); }));
    ASSERT_TRUE(testing::requestsEnded());
    EXPECT_EQ(statusOf(a), FormSubmissionStatus::success);
    EXPECT_EQ(submittedCount(), 1) << "the late answer was counted for the new configuration";
    EXPECT_EQ(*listBuilds, 2) << "the late answer reloaded the new configuration's list";
    EXPECT_EQ(events(), QStringList{QStringLiteral("assessment_submitted %1").arg(c.nextUser)});
}

INSTANTIATE_TEST_SUITE_P(AssessmentInput, LateAnswer,
                         ::testing::Values(LateAnswerCase{"AnotherUserTheScreenGone", "user-2", false},
                                           LateAnswerCase{"AnotherUserTheScreenThere", "user-2", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Equal records share one state; another record has its own.
TEST_F(AssessmentInputTest, StatesAreKeyedByTheRecordsValue) {
    const api::Assessment a = makeAssessment(12, false);
    input(a).addAnswer(QStringLiteral("6"));
    const api::Assessment same = makeAssessment(12, false);
    EXPECT_EQ(stateOf(same).answer, "6");
    api::Assessment relabelled = a;
    relabelled.label = QStringLiteral("Another label");
    EXPECT_EQ(input(relabelled).state().answer, "");
}

} // namespace
} // namespace plyx::assessment
