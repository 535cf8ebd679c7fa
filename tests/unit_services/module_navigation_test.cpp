#include <services/module_navigation.h>

#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

using plyx::ModuleNavigation;

// The engine finds the navigation the module placed on it, and never one that has gone before it.
TEST(ModuleNavigationLink, TheEngineGivesThePlacedNavigationWhileItLives) {
    QQmlEngine engine;
    auto placed = std::make_unique<ModuleNavigation>(nullptr);
    ModuleNavigation::install(engine, placed.get());
    EXPECT_EQ(ModuleNavigation::create(&engine, nullptr), placed.get());

    placed.reset();
    ModuleNavigation* fresh = ModuleNavigation::create(&engine, nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->parent(), &engine);
    EXPECT_EQ(fresh->depth(), 0); // usable: no frame yet
}
