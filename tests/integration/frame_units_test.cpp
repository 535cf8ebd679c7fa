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

TEST(FrameUnits, RouteFactoryUsesTheIdsItIsGivenAsTheirText) {
    // Every id reaches the page whole, as its decimal text: QML would cut a number to 32 bits (int) or round
    // it beyond 2^53.
    const std::pair<qint64, QString> ids[] = {{12, "12"},
                                              {2147483648LL, "2147483648"},
                                              {4294967308LL, "4294967308"},
                                              {9007199254740993LL, "9007199254740993"},
                                              {9223372036854775807LL, "9223372036854775807"}};
    for (const auto& [id, text] : ids) {
        const QVariant assessmentId =
            firstRouteFor("assessment", id, std::nullopt).properties.value("assessmentId");
        EXPECT_EQ(assessmentId.typeId(), QMetaType::QString) << id;
        EXPECT_EQ(assessmentId.toString(), text);
        const QVariant reliefId = firstRouteFor("relief", std::nullopt, id).properties.value("reliefId");
        EXPECT_EQ(reliefId.typeId(), QMetaType::QString) << id;
        EXPECT_EQ(reliefId.toString(), text);
    }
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
