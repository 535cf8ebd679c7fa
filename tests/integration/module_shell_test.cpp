// The module as a host sees it: start-up, routing by the starting page, and the navigation stack.
#include "module_harness.h"

#include "app_frame_model.h"

#include <persistence/api_client_provider.h>
#include <persistence/module_keys_manager.h>
#include <persistence/selected_workout_id_provider.h>
#include <services/module_navigation.h>

#include <QQmlApplicationEngine>

#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace plyx;
using namespace plyx::testing;

namespace {

QString config(const QString& startingPage, const QString& extra = {}) {
    return QStringLiteral(
               R"({"apiKey":"k","userId":"u","apiBaseUrl":"http://127.0.0.1:9","startingPage":"%1"%2})")
        .arg(startingPage, extra);
}

AppFrameModel* frameModel(ModuleHarness& host) {
    return host.module().window()->findChild<AppFrameModel*>();
}

} // namespace

TEST(ModuleShell, StartsOnTheSplashPageAfterAskingThePlatform) {
    ModuleHarness host;
    EXPECT_EQ(host.stack(), QStringList{"splash-page"});
    EXPECT_EQ(host.platform().requests, (QStringList{"portrait", "status-bar 00000000"}));
}

struct RouteCase {
    const char* startingPage;
    const char* extra;
    const char* route;
};

class RouteTable : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteTable, StartingPageOpensItsFirstPage) {
    const RouteCase& c = GetParam();
    ModuleHarness host;
    ASSERT_TRUE(host.sendConfiguration(config(c.startingPage, c.extra)).ok);
    ASSERT_TRUE(waitUntil([&] { return host.stack() == QStringList{c.route}; }))
        << c.startingPage << " gave " << host.stack().join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    ModuleShell, RouteTable,
    ::testing::Values(
        RouteCase{"splash-page", "", "splash-page"}, RouteCase{"assessments", "", "assessments"},
        RouteCase{"assessment", R"(,"assessmentId":4)", "assessment"},
        RouteCase{"assessment", "", "empty-keys"}, RouteCase{"prescriptions", "", "prescriptions"},
        RouteCase{"session-builder", "", "session-builder"}, RouteCase{"minis", "", "minis"},
        RouteCase{"workout", "", "quorix-session-loading"},
        RouteCase{"movement-health-dashboard", "", "movement-health-dashboard"},
        RouteCase{"relief", R"(,"reliefId":2)", "relief"}, RouteCase{"relief", "", "empty-keys"},
        RouteCase{"Assessments", "", "directory"}, RouteCase{"somewhere-else", "", "directory"}));

TEST(ModuleShell, NewStartingPageReplacesTheStackTheSameOneKeepsIt) {
    ModuleHarness host;
    ASSERT_TRUE(host.sendConfiguration(config("assessments")).ok);
    ASSERT_TRUE(waitUntil([&] { return host.stack() == QStringList{"assessments"}; }));
    host.pushRoute("health-score");
    ASSERT_EQ(host.stack(), (QStringList{"assessments", "health-score"}));

    // Same starting page, other keys: the open pages stay.
    ASSERT_TRUE(
        host.sendConfiguration(config("assessments", R"(,"assessmentId":8,"primaryColor":"#112233")")).ok);
    EXPECT_EQ(host.stack(), (QStringList{"assessments", "health-score"}));
    EXPECT_EQ(host.container().read(moduleKeysManagerProvider).assessmentId, 8);

    // A new starting page: every open page goes, the new first page opens, using the ids last seen.
    ASSERT_TRUE(host.sendConfiguration(config("assessment")).ok);
    EXPECT_TRUE(waitUntil([&] { return host.stack() == QStringList{"assessment"}; }))
        << host.stack().join(' ').toStdString();
}

TEST(ModuleShell, PrimaryColourThatIsNotHexKeepsTheFrameUpWithTheDefaultColour) {
    ModuleHarness host;
    AppFrameModel* frame = frameModel(host);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(host.sendConfiguration(config("assessments", R"(,"primaryColor":"#112233")")).ok);
    ASSERT_TRUE(waitUntil([&] { return frame->primaryColor() == QColor("#112233"); }));

    ASSERT_TRUE(host.sendConfiguration(config("minis", R"(,"primaryColor":"not a colour")")).ok);
    EXPECT_TRUE(waitUntil([&] { return host.stack() == QStringList{"minis"}; }));
    EXPECT_EQ(frame->primaryColor(), QColor("#3E66B9"));
    EXPECT_EQ(frame->appBarColor(), QColor("#3E66B9"));
}

// A bad colour is named in one short warning per message, without its value (which a fetched configuration
// takes from the backend), however often the frame and the theme read it afterwards.
TEST(ModuleShell, BadColoursAreWarnedAboutOncePerMessageByName) {
    ModuleHarness host;
    const QString huge = QStringLiteral("#") + QString(1 << 20, QLatin1Char('z'));
    const QString message =
        config("minis", QStringLiteral(R"(,"primaryColor":"%1","isAppBarTransparent":%2,)"
                                       R"("theme":{"colors":{"plyx_navy":"%1"},"text_styles":{}})"));
    LogRecorder log;
    ASSERT_TRUE(host.sendConfiguration(message.arg(huge, "true")).ok);
    ASSERT_TRUE(waitUntil([&] { return host.stack() == QStringList{"minis"}; }));
    // A second message changes what the frame watches, so it reads the colour again.
    ASSERT_TRUE(host.sendConfiguration(message.arg(huge, "false")).ok);
    ASSERT_TRUE(waitUntil([&] { return !frameModel(host)->isAppBarTransparent(); }));

    const QStringList lines = log.lines();
    qsizetype written = 0;
    for (const QString& line : lines)
        written += line.size();
    EXPECT_LT(written, 4000) << lines.join('\n').left(2000).toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("primary colour")).size(), 2)
        << lines.join(QLatin1Char('\n')).left(2000).toStdString();
    const QStringList navy = lines.filter(QStringLiteral("plyx_navy"));
    ASSERT_FALSE(navy.isEmpty());
    EXPECT_FALSE(lines.join('\n').contains(QStringLiteral("zz")))
        << lines.join('\n').left(2000).toStdString();
    EXPECT_LT(navy.first().size(), 200) << navy.first().left(300).toStdString();
}

// A new configuration reaches the new first page whole: when its first page is built, the holders built on
// the keys already give the new configuration, and the selected workout is the message's.
TEST(ModuleShell, TheNewFirstPageSeesTheNewConfiguration) {
    ModuleHarness host;
    ASSERT_TRUE(
        host.sendConfiguration(
                R"({"apiKey":"old","apiBaseUrl":"http://old.invalid","startingPage":"minis","workoutId":1})")
            .ok);
    ASSERT_TRUE(waitUntil([&] { return host.stack() == QStringList{"minis"}; }));
    // The client is built (and watches the keys), as a page of the old configuration would have it.
    ASSERT_EQ(host.container().read(apiClientProvider)->baseUrl().toString(), "http://old.invalid");

    QString seenBaseUrl;
    std::optional<qint64> seenWorkout;
    int firstBuilds = 0;
    QObject::connect(&host.module(), &PlyxModule::navigationStackChanged, &host.module(),
                     [&](const QStringList& routes) {
                         if (routes != QStringList{"quorix-session-loading"})
                             return;
                         ++firstBuilds;
                         seenBaseUrl = host.container().read(apiClientProvider)->baseUrl().toString();
                         seenWorkout = host.container().read(selectedWorkoutIdProvider);
                     });
    ASSERT_TRUE(
        host.sendConfiguration(
                R"({"apiKey":"new","apiBaseUrl":"http://new.invalid","startingPage":"workout","workoutId":2})")
            .ok);
    ASSERT_TRUE(waitUntil([&] { return firstBuilds > 0; }));
    EXPECT_EQ(seenBaseUrl, "http://new.invalid");
    EXPECT_EQ(seenWorkout, 2);
    EXPECT_EQ(firstBuilds, 1);
}

// Dialogs and sheets report their opening and closing to the module's navigation; the module passes it on
// to its host (the desktop host traces it).
TEST(ModuleShell, DialogReportsReachTheHost) {
    ModuleHarness host;
    QStringList seen;
    QObject::connect(&host.module(), &PlyxModule::dialogChanged, &host.module(),
                     [&](const QString& name, bool opened) {
                         seen << name + (opened ? QStringLiteral(" opened") : QStringLiteral(" closed"));
                     });
    ModuleNavigation* navigation = ModuleNavigation::create(&host.module().engine(), nullptr);
    ASSERT_NE(navigation, nullptr);
    navigation->reportDialog(QStringLiteral("leave-workout"), true);
    navigation->reportDialog(QStringLiteral("leave-workout"), false);
    EXPECT_EQ(seen, (QStringList{"leave-workout opened", "leave-workout closed"}));
}
