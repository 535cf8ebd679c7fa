// Small pieces of the frame that need no window: colour parsing and the route factory's table.
#include "app_frame_model.h"
#include "route_factory.h"

#include <persistence/module_keys.h>
#include <persistence/usage_data.h>

#include <gtest/gtest.h>

using namespace plyx;

TEST(FrameUnits, PrimaryColourFallsBackToTheDefault) {
    EXPECT_EQ(AppFrameModel::parsePrimaryColor("#3E66B9").rgba(), 0xFF3E66B9u);
    EXPECT_EQ(AppFrameModel::parsePrimaryColor("80112233").rgba(), 0x80112233u);
    for (const char* bad : {"", "blue", "#12345G", " 3E66B9", "0x3E66B9"})
        EXPECT_EQ(AppFrameModel::parsePrimaryColor(bad).rgba(), 0xFF3E66B9u) << bad;
}

TEST(FrameUnits, RouteFactoryUsesTheIdsItIsGiven) {
    EXPECT_EQ(firstRouteFor("assessment", 12, std::nullopt).properties.value("assessmentId").toLongLong(),
              12);
    EXPECT_EQ(firstRouteFor("relief", std::nullopt, 3).properties.value("reliefId").toLongLong(), 3);
    EXPECT_EQ(firstRouteFor("relief", 12, std::nullopt).routeName, "empty-keys");
    EXPECT_EQ(firstRouteFor("", std::nullopt, std::nullopt).routeName, "directory");
}

TEST(FrameUnits, RecordsPrintAndCompare) {
    EXPECT_EQ(ModuleKeys{}.toString(), "ModuleKeys");
    UsageData u;
    u.workoutsStarted = 2;
    EXPECT_EQ(u.toString(), "UsageData(assessmentsStarted: 0, assessmentsSubmitted: 0, exercisesViewed: 0, "
                            "workoutsStarted: 2, workoutsCompleted: 0)");
    EXPECT_EQ(u.copyWith({.workoutsCompleted = 4}).workoutsCompleted, 4);
    EXPECT_EQ(u.copyWith({.workoutsCompleted = 4}).workoutsStarted, 2);
    // Kept JSON parts compare by identity: a new message's object is a change even with equal content.
    ModuleKeys a, b;
    a.colors = std::make_shared<const nlohmann::ordered_json>(nlohmann::ordered_json::object());
    b.colors = std::make_shared<const nlohmann::ordered_json>(nlohmann::ordered_json::object());
    EXPECT_NE(a, b);
    b.colors = a.colors;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<ModuleKeys>{}(a), std::hash<ModuleKeys>{}(b));
}
