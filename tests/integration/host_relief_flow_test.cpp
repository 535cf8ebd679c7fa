// The relief flow through the desktop host, clicked from outside its process: a dialog that a step opened
// when the host sends its configuration again, which starts the flow again from node 0 in the same page.
#include "host_session.h"

#include <plyx/testing/event_loop.h>
#include <plyx/testing/fixture_backend.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

using plyx::testing::FixtureBackend;
using plyx::testing::HostSession;
using plyx::testing::requestLines;
using plyx::testing::waitUntil;

namespace {

constexpr auto kKey = "host-relief-key";
constexpr int kGetStartedX = 195;
constexpr int kGetStartedY = 819;
constexpr int kSoundX = 348;
constexpr int kSoundY = 73;

QString configuration(const FixtureBackend& backend, int reliefId) {
    return QStringLiteral(
               R"({"apiKey":"%1","userId":"walker","apiBaseUrl":"%2","startingPage":"relief","reliefId":%3})")
        .arg(kKey, backend.baseUrl())
        .arg(reliefId);
}

// The next-page requests of flow `reliefId` so far.
qsizetype nextPageRequests(FixtureBackend& backend, int reliefId) {
    return requestLines(backend)
        .filter(QStringLiteral("POST /api/v1/relief/%1/next_page").arg(reliefId))
        .size();
}

struct StepDialog {
    const char* name;
    int reliefId;
    // The dialog as the trace names it.
    const char* dialog;
    // Whether the step opens it by itself; otherwise the sound button opens it.
    bool opensByItself;
    friend void PrintTo(const StepDialog& step, std::ostream* out) { *out << step.name; }
};

class HostReliefDialogs : public ::testing::TestWithParam<StepDialog> {};

// A prescription step's sound dialog and an assessment step's information sheet: the step that opened the
// dialog goes when the same configuration comes again, and its dialog goes with it, reported closed, with
// no script error; the flow shows its first step again, in the same page, with no dialog over it.
TEST_P(HostReliefDialogs, AStepsDialogGoesWithTheStepWhenTheFlowStartsAgain) {
    const StepDialog& step = GetParam();
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kKey));
    const QString config = configuration(backend, step.reliefId);
    HostSession host(config);
    ASSERT_TRUE(host.waitForStack(QStringLiteral("relief"))) << host.traceLines().join('\n').toStdString();
    ASSERT_TRUE(host.clickUntil(kGetStartedX, kGetStartedY, [&] {
        return host.stack() == QStringLiteral("relief > relief-flow");
    })) << host.traceLines().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return nextPageRequests(backend, step.reliefId) == 1; }));

    const QRegularExpression opened(QStringLiteral("dialog: %1 opened$").arg(step.dialog),
                                    QRegularExpression::MultilineOption);
    const QRegularExpression closed(QStringLiteral("dialog: %1 closed$").arg(step.dialog),
                                    QRegularExpression::MultilineOption);
    if (step.opensByItself) {
        ASSERT_TRUE(host.waitForTrace(opened)) << host.traceLines().join('\n').toStdString();
    } else {
        ASSERT_TRUE(host.clickUntil(kSoundX, kSoundY, [&] { return !host.traceCaptures(opened).isEmpty(); }))
            << host.traceLines().join('\n').toStdString();
    }
    ASSERT_TRUE(host.traceCaptures(closed).isEmpty()) << host.traceLines().join('\n').toStdString();

    ASSERT_TRUE(host.send(config));
    ASSERT_TRUE(waitUntil([&] { return nextPageRequests(backend, step.reliefId) == 2; }))
        << requestLines(backend).join('\n').toStdString();
    EXPECT_TRUE(host.waitForTrace(closed)) << host.traceLines().join('\n').toStdString();
    // The new first step opens its own information sheet, as the first one did; the sound dialog opens only
    // when tapped.
    const auto openDialogs = [&] {
        host.readOutput();
        const QString trace = host.traceLines().join('\n');
        return trace.count(opened) - trace.count(closed);
    };
    EXPECT_TRUE(waitUntil([&] { return openDialogs() == (step.opensByItself ? 1 : 0); }, 15000))
        << host.traceLines().join('\n').toStdString();
    EXPECT_EQ(host.stack().toStdString(), "relief > relief-flow");
    const QString trace = host.traceLines().join('\n');
    EXPECT_FALSE(trace.contains(QRegularExpression(QStringLiteral("\\w+Error\\b")))) << trace.toStdString();
    EXPECT_FALSE(trace.contains(QStringLiteral(".qml:"))) << trace.toStdString();
    EXPECT_TRUE(host.running());
}

INSTANTIATE_TEST_SUITE_P(ReliefSteps, HostReliefDialogs,
                         ::testing::Values(StepDialog{"PrescriptionSoundDialog", 2, "PlyxDialog", false},
                                           StepDialog{"AssessmentInformationSheet", 9, "PlyxBottomSheet",
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
