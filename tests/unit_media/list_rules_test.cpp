// The rules of the two expandable lists: the order of the panel list's change reports, its gaps, and the tile
// list's accordion.
#include <common_widgets/lists/list_rules.h>

#include <QSignalSpy>
#include <QStringListModel>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace plyx;

namespace {

// --- PlyxExpansionPanelList -----------------------------------------------------------------------------

struct PressCase {
    std::string name;
    std::vector<QString> values;
    // The value currently open, if any.
    std::optional<QString> openValue;
    int index;
    bool wasOpen;
    // Reports expected for panels that close, in index order.
    std::vector<PanelReport> closing;
    // The open value expected after the press.
    std::optional<QString> openAfter;
    PanelReport pressed;
};

// Traced for "opening another closes both twins": values 7, 9, 7 with "7" open and index 1
// pressed. Both panels holding "7" report closing, the open value becomes "9", and the pressed
// panel reports {1, true}. When the open value matches no panel, nothing reports closing. Values
// are compared as text, so ids past 32 bits or 2^53 stay distinct.
TEST(PanelPressTest, ReportsClosingPanelsFirstThenThePressedOne) {
    // Values are the answers' id texts; the last two differ only beyond 32 bits and beyond 2^53.
    const std::vector<PressCase> cases = {
        {"open the first, none open", {"10", "20", "30"}, std::nullopt, 0, false, {}, "10", {0, true}},
        {"open B while A is open", {"10", "20", "30"}, "10", 1, false, {{0, false}}, "20", {1, true}},
        {"open A while C is open", {"10", "20", "30"}, "30", 0, false, {{2, false}}, "10", {0, true}},
        {"press the open panel", {"10", "20", "30"}, "20", 1, true, {}, std::nullopt, {1, false}},
        {"twins open together", {"7", "7", "9"}, std::nullopt, 1, false, {}, "7", {1, true}},
        {"pressing one twin closes the other",
         {"7", "7", "9"},
         "7",
         0,
         true,
         {{1, false}},
         std::nullopt,
         {0, false}},
        {"opening another closes both twins",
         {"7", "9", "7"},
         "7",
         1,
         false,
         {{0, false}, {2, false}},
         "9",
         {1, true}},
        {"an open value no panel has any more", {"1", "2"}, "5", 0, false, {}, "1", {0, true}},
        {"ids equal in their low 32 bits",
         {"12", "4294967308"},
         "12",
         1,
         false,
         {{0, false}},
         "4294967308",
         {1, true}},
        {"ids a QML number cannot tell apart",
         {"9007199254740992", "9007199254740993"},
         "9007199254740992",
         1,
         false,
         {{0, false}},
         "9007199254740993",
         {1, true}},
    };
    for (const PressCase& c : cases) {
        const PanelPress press = pressPanel(c.values, c.openValue, c.index, c.wasOpen);
        EXPECT_EQ(press.closing, c.closing) << c.name;
        EXPECT_EQ(press.openValue, c.openAfter) << c.name;
        EXPECT_EQ(press.pressed, c.pressed) << c.name;
    }
}

TEST(PanelPressTest, QmlFaceReadsThePanelValuesFromTheListModel) {
    PanelListRules rules;
    QStringListModel model({"7", "9", "7"});
    const QString role = QStringLiteral("display");
    // The QML face reads each panel's value from the model's "display" role. Closing comes back as
    // a list of indexes.
    const QVariantMap outcome = rules.press(&model, role, "7", 1, false);
    EXPECT_EQ(outcome["closing"].toList(), (QVariantList{0, 2}));
    EXPECT_EQ(outcome["openValue"].toString(), "9");
    EXPECT_EQ(outcome["pressedIndex"].toInt(), 1);
    EXPECT_TRUE(outcome["pressedExpanded"].toBool());

    // Pressing the open panel clears the open value, and the panel reports collapsed.
    const QVariantMap closed = rules.press(&model, role, "9", 1, true);
    EXPECT_TRUE(closed["openValue"].isNull());
    EXPECT_FALSE(closed["pressedExpanded"].toBool());
    // With no open value, nothing closes.
    EXPECT_TRUE(rules.press(&model, role, QVariant(), 0, false)["closing"].toList().isEmpty());

    EXPECT_EQ(rules.valueAt(&model, role, 1).toString(), "9");
    // Outside the rows, without the role or without a list model, a panel has no value.
    for (const QVariant& none : {rules.valueAt(&model, role, 3), rules.valueAt(&model, role, -1),
                                 rules.valueAt(&model, "panelValue", 0), rules.valueAt(nullptr, role, 0),
                                 rules.valueAt(&rules, role, 0)})
        EXPECT_TRUE(none.isNull());
    EXPECT_TRUE(rules.press(nullptr, role, "7", 0, false)["closing"].toList().isEmpty());
}

// Exhaustive over 1 to 4 panels and every open pattern: each neighbouring pair gets exactly one
// gap, from either panelGapAfter(i) or panelGapBefore(i + 1).
TEST(PanelGapsTest, ExactlyOneGapBetweenNeighboursWhateverIsOpen) {
    for (int count = 1; count <= 4; ++count) {
        for (int mask = 0; mask < (1 << count); ++mask) {
            // Bit i of `mask` means panel i is open. For example, mask 5 with three panels opens 0
            // and 2. A negative index counts as closed.
            auto open = [&](int i) { return i >= 0 && (mask >> i) & 1; };
            EXPECT_FALSE(panelGapBefore(0, false)) << "a gap above the first panel";
            EXPECT_FALSE(panelGapAfter(count - 1, count, open(count - 1))) << "a gap below the last panel";
            for (int i = 0; i + 1 < count; ++i) {
                const int gaps = int(panelGapAfter(i, count, open(i))) + int(panelGapBefore(i + 1, open(i)));
                EXPECT_EQ(gaps, 1) << "panels " << i << " and " << i + 1 << " of " << count << ", open mask "
                                   << mask;
            }
        }
    }
}

// --- ExpandedTileList -----------------------------------------------------------------------------------

TEST(ExpandedTileControllerTest, NotifiesOnEveryCallEvenWithoutAChange) {
    ExpandedTileController controller;
    QSignalSpy changed(&controller, &ExpandedTileController::changed);
    EXPECT_FALSE(controller.isExpanded());
    // A collapse that changes nothing still signals once, and two toggles bring the count to 3.
    controller.collapse();
    EXPECT_FALSE(controller.isExpanded());
    EXPECT_EQ(changed.count(), 1);
    controller.toggle();
    EXPECT_TRUE(controller.isExpanded());
    controller.toggle();
    EXPECT_FALSE(controller.isExpanded());
    EXPECT_EQ(changed.count(), 3);
}

// Taps, as the tile does them: toggle its controller, then run the accordion.
void tap(ExpandedTileListModel& list, int index) {
    // Toggling first and then running the accordion lets it see the tile's new state.
    list.controllerAt(index)->toggle();
    list.tileTapped(index);
}

QList<int> expandedIndexes(const ExpandedTileListModel& list) {
    QList<int> open;
    for (int i = 0; i < list.itemCount(); ++i) {
        if (list.controllerAt(i)->isExpanded())
            open.append(i);
    }
    return open;
}

struct AccordionCase {
    std::string name;
    int limit;
    std::vector<int> taps;
    QList<int> opened;   // in the order they were opened
    QList<int> expanded; // shown open
};

// Traced for limit 2 with taps 0, 1, 2: tiles 0 and 1 open, and the third opening closes 1, the
// most recent, leaving [0, 2]. With taps 0, 1, 1, 2, the second tap on 1 closes it, so 2 opens
// without closing anything.
TEST(ExpandedTileAccordionTest, KeepsAtMostTheLimitOpenClosingTheMostRecent) {
    const std::vector<AccordionCase> cases = {
        {"one tap opens", 1, {0}, {0}, {0}},
        {"opening B closes A", 1, {0, 1}, {1}, {1}},
        {"tapping the open tile closes it", 1, {2, 2}, {}, {}},
        {"a chain of openings leaves the last", 1, {0, 1, 2, 3}, {3}, {3}},
        {"reopening after closing", 1, {0, 0, 1, 1, 0}, {0}, {0}},
        {"limit 2: the third closes the most recent", 2, {0, 1, 2}, {0, 2}, {0, 2}},
        {"limit 2: closing one frees a place", 2, {0, 1, 1, 2}, {0, 2}, {0, 2}},
    };
    for (const AccordionCase& c : cases) {
        ExpandedTileListModel list;
        // The limit is set before the tiles exist.
        list.setMaxOpened(c.limit);
        list.setItemCount(4);
        for (int index : c.taps)
            tap(list, index);
        EXPECT_EQ(list.openedIndexes(), c.opened) << c.name;
        EXPECT_EQ(expandedIndexes(list), c.expanded) << c.name;
    }
}

TEST(ExpandedTileAccordionTest, AControllerOpenedInCodeIsNotCountedButTheNextTapStillWorks) {
    ExpandedTileListModel list;
    list.setItemCount(3);
    // The tile is opened through its controller, not by a tap, so openedIndexes never lists it and
    // later taps leave it open.
    list.controllerAt(2)->toggle(); // the user opened it through its controller
    tap(list, 0);
    EXPECT_EQ(list.openedIndexes(), (QList<int>{0}));
    EXPECT_EQ(expandedIndexes(list), (QList<int>{0, 2}));
    // With the default limit, tapping 1 closes 0 and leaves 2 open.
    tap(list, 1);
    EXPECT_EQ(expandedIndexes(list), (QList<int>{1, 2}));
}

TEST(ExpandedTileAccordionTest, ItemsAddedLaterGetControllersAndRemovedOnesLeaveTheAccordion) {
    ExpandedTileListModel list;
    list.setItemCount(2);
    ExpandedTileController* first = list.controllerAt(0);
    tap(list, 1);
    // The list view sees rows added and removed, never the whole list replaced, so it keeps the other tiles.
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
    list.setItemCount(4);
    ASSERT_EQ(inserted.count(), 1);
    // Arguments 1 and 2 of rowsInserted are the first and last new rows, here 2 and 3.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 2);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 3);
    EXPECT_EQ(list.rowCount(), 4);
    EXPECT_EQ(
        list.data(list.index(3), ExpandedTileListModel::ControllerRole).value<ExpandedTileController*>(),
        list.controllerAt(3));
    EXPECT_EQ(list.roleNames().value(ExpandedTileListModel::ControllerRole), "controller");
    EXPECT_EQ(list.controllerAt(0), first) << "growing the list replaced existing controllers";
    ASSERT_NE(list.controllerAt(3), nullptr);
    EXPECT_EQ(list.controllerAt(4), nullptr);
    tap(list, 3);
    EXPECT_EQ(list.openedIndexes(), (QList<int>{3}));
    // Tapping 3 closed 1, the tile opened before, under the default limit.
    EXPECT_FALSE(list.controllerAt(1)->isExpanded());

    list.setItemCount(3);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 3);
    EXPECT_EQ(removed.at(0).at(2).toInt(), 3);
    EXPECT_EQ(reset.count(), 0);
    // Shrinking to 3 removed row 3, which was the only opened tile, so nothing remains opened.
    EXPECT_EQ(list.openedCount(), 0) << "a removed item stayed among the opened";
    EXPECT_EQ(list.controllerAt(3), nullptr);
    // An index past the rows is ignored and leaves the opened count unchanged.
    list.tileTapped(7); // out of range: nothing happens
    EXPECT_EQ(list.openedCount(), 0);
}

} // namespace
