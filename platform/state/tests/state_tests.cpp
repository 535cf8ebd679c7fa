/*
 * Tests the provider container: holders built on demand, watch against read, listeners and
 * selections, batched changes, invalidation, families keyed by value, auto-dispose at the end of
 * an event-loop turn, nested scopes with overrides, and asynchronous holders whose AsyncValue
 * keeps earlier data and says why it loads again. Each test makes its own ProviderContainer, and
 * the assertions rely on the shared counterProvider and pointProvider starting from their build
 * values in each new container. Asynchronous builds wait behind a Gate that the test opens, and
 * endOfTurn drains queued events so deferred disposal has run before the next check.
 */
#include "state_testing.h"

#include <plyx/state/state.h>

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

using namespace plyx::state;
using plyx::state::testing::Counter;
using plyx::state::testing::counterProvider;
using plyx::state::testing::endOfTurn;
using plyx::state::testing::Gate;

namespace {

// A record with defaulted equality, used both as a holder's state and as a family key, where ==
// and the std::hash specialization below decide which calls share one holder.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};
// Builds {0, 0}; set replaces the whole record through setState.
struct PointNotifier : Notifier<Point> {
    Point build(Ref&) override { return {}; }
    void set(Point p) { setState(p); }
};
const NotifierProvider<PointNotifier> pointProvider("pointProvider");

} // namespace

// Folds both fields into one int before hashing, e.g. {1, 2} hashes as std::hash<int>{}(33).
template <> struct std::hash<Point> {
    std::size_t operator()(const Point& p) const noexcept { return std::hash<int>{}(p.x * 31 + p.y); }
};

// doubled watches the counter, so the increment makes its next read rebuild and return 1 * 2 = 2
// (two builds). snapshot only reads, so it keeps its first result of 0 and builds once.
TEST(StateContainer, WatchRebuildsReadDoesNot) {
    ProviderContainer c;
    int watchBuilds = 0, readBuilds = 0;
    Provider<int> doubled([&](Ref& ref) {
        ++watchBuilds;
        return ref.watch(counterProvider) * 2;
    });
    Provider<int> snapshot([&](Ref& ref) {
        ++readBuilds;
        return ref.read(counterProvider) * 2;
    });
    EXPECT_EQ(c.read(doubled), 0);
    EXPECT_EQ(c.read(snapshot), 0);
    // notifier() gives the Counter instance itself, so increment goes through its setState.
    c.read(counterProvider.notifier()).increment();
    EXPECT_EQ(c.read(doubled), 2);
    EXPECT_EQ(c.read(snapshot), 0);
    EXPECT_EQ(watchBuilds, 2);
    EXPECT_EQ(readBuilds, 1);
}

TEST(StateContainer, ListenHearsOnlyChangesAfterRegistration) {
    ProviderContainer c;
    c.read(counterProvider.notifier()).set(5);
    std::vector<int> heard;
    // The listener is not called with the current 5; it hears only later changes, and nothing
    // after close.
    auto sub = c.listen(counterProvider, [&](int v) { heard.push_back(v); });
    c.read(counterProvider.notifier()).set(6);
    c.read(counterProvider.notifier()).set(6); // equal number: no change
    c.read(counterProvider.notifier()).set(7);
    sub.close();
    c.read(counterProvider.notifier()).set(8);
    EXPECT_EQ(heard, (std::vector<int>{6, 7}));
}

TEST(StateContainer, RecordHolderNotifiesOnEqualReplacementSelectionDoesNot) {
    ProviderContainer c;
    int whole = 0, selected = 0;
    // The whole-record listener counts every set, even one equal to the state. The selection
    // listener compares only x, which changes just once, from 0 to 2.
    auto s1 = c.listen(pointProvider, [&](const Point&) { ++whole; });
    auto s2 = c.listen(pointProvider.select(&Point::x), [&](int) { ++selected; });
    auto& n = c.read(pointProvider.notifier());
    n.set({0, 0}); // equal record: still a replacement
    n.set({0, 1}); // x unchanged
    n.set({2, 1}); // x changed
    EXPECT_EQ(whole, 3);
    EXPECT_EQ(selected, 1);
    // A selection can also be read once without listening; y is 1 after the last set.
    EXPECT_EQ(c.read(pointProvider.select(&Point::y)), 1);
}

TEST(StateContainer, WatchedSelectionRebuildsOnlyWhenSelectedPartChanges) {
    ProviderContainer c;
    int builds = 0;
    Provider<int> xOnly([&](Ref& ref) {
        ++builds;
        return ref.watch(pointProvider.select(&Point::x));
    });
    // While xOnly has a listener, a change in x rebuilds it without being read, which is why the
    // build counts below are checked before any read.
    auto keep = c.listen(xOnly, [](int) {});
    // Only y changes here, so the selected x stays 0 and xOnly is not rebuilt.
    c.read(pointProvider.notifier()).set({0, 9});
    EXPECT_EQ(builds, 1);
    c.read(pointProvider.notifier()).set({4, 9});
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(c.read(xOnly), 4);
}

// Two holders changed together: a holder watching both builds once, from both new values, also through a
// holder in between, and one that a listener reads during the batch builds from what has changed so far.
TEST(StateContainer, BatchedChangesRebuildAWatcherOfSeveralOnce) {
    ProviderContainer c;
    std::vector<std::pair<int, int>> seen;
    // Watches only x of the point, so both reaches the point through this holder in between.
    Provider<int> doubledX([](Ref& ref) { return ref.watch(pointProvider.select(&Point::x)) * 2; });
    Provider<int> both([&](Ref& ref) {
        const int count = ref.watch(counterProvider);
        const int x = ref.watch(doubledX);
        seen.emplace_back(count, x);
        return count + x;
    });
    std::vector<int> heard;
    auto keep = c.listen(both, [&](int v) { heard.push_back(v); });
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 0}}));

    {
        BatchedChanges batch;
        {
            // Closing this inner batch releases nothing while the outer one is still open.
            BatchedChanges nested;
            c.read(counterProvider.notifier()).set(1);
        }
        EXPECT_TRUE(BatchedChanges::open());
        c.read(pointProvider.notifier()).set({5, 0});
        // When the outer batch ends, both rebuilds once from count 1 and doubledX 5 * 2 = 10, so
        // the listener hears 11.
        EXPECT_EQ(seen.size(), 1u) << "rebuilt before the batch ended";
    }
    EXPECT_FALSE(BatchedChanges::open());
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 0}, {1, 10}}));
    EXPECT_EQ(heard, (std::vector<int>{11}));

    // Outside a batch each change rebuilds at once.
    c.read(counterProvider.notifier()).set(2);
    // Unbatched, set(2) rebuilds both as (2, 10) and this set rebuilds it as (2, 12): two more
    // builds, four in all.
    c.read(pointProvider.notifier()).set({6, 0});
    EXPECT_EQ(seen.back(), std::make_pair(2, 12));
    EXPECT_EQ(seen.size(), 4u);

    // Read inside a batch, a held-back holder builds then, and not again at the end.
    {
        BatchedChanges batch;
        c.read(counterProvider.notifier()).set(3);
        // Reading during the batch builds both from the new count, 3 + 12 = 15; the end of the
        // batch adds no build, so the count goes from 4 to 5.
        EXPECT_EQ(c.read(both), 15);
    }
    EXPECT_EQ(seen.size(), 5u);
}

// A holder that reads (without watching) a holder built on a changed one never gets the value from before
// the batch, whatever order the changes reach them in: the keys (a counter), the client built on them, a
// repository built on the client, and a list that watches only the user (a point's x) and reads the
// repository when it builds.
TEST(StateContainer, BatchedChangesLeaveNothingStaleToRead) {
    // Trace for round 1: client rebuilds as 1 * 100, repository follows it, and list sees 100 + x
    // 1 = 101; round 2 gives 202. clientBuilds is the first build plus one per batch.
    ProviderContainer c;
    int clientBuilds = 0;
    Provider<int> client([&](Ref& ref) {
        ++clientBuilds;
        return ref.watch(counterProvider) * 100;
    });
    Provider<int> repository([&](Ref& ref) { return ref.watch(client); });
    std::vector<int> listSaw;
    Provider<int> list([&](Ref& ref) {
        const int user = ref.watch(pointProvider.select(&Point::x));
        // read, not watch: list is rebuilt only for x, yet must see the repository value built
        // from the new counter.
        listSaw.push_back(ref.read(repository) + user);
        return listSaw.back();
    });
    // The listener keeps list built, so it rebuilds at the end of each batch.
    auto keepList = c.listen(list, [](int) {});
    for (int round = 1; round <= 2; ++round) {
        BatchedChanges batch;
        c.read(pointProvider.notifier()).set({round, 0});
        c.read(counterProvider.notifier()).set(round);
    }
    EXPECT_EQ(listSaw, (std::vector<int>{0, 101, 202}));
    EXPECT_EQ(clientBuilds, 3);
}

TEST(StateContainer, InvalidateRestartsNotifierAndRunsDisposeActions) {
    ProviderContainer c;
    c.read(counterProvider.notifier()).set(3);
    // Invalidation drops the Counter, so the next read runs build again and gives 0 rather than 3.
    c.invalidate(counterProvider);
    EXPECT_EQ(c.read(counterProvider), 0);

    int disposed = 0;
    Provider<int> withCleanup([&](Ref& ref) {
        ref.onDispose([&] { ++disposed; });
        return 1;
    });
    c.read(withCleanup);
    // Invalidating a built holder runs its dispose action once.
    c.invalidate(withCleanup);
    EXPECT_EQ(disposed, 1);
}

TEST(StateContainer, FamiliesAreKeyedByValueIncludingRecords) {
    ProviderContainer c;
    int builds = 0;
    // Each key gets its own holder; Point{1, 2} read twice builds once, so there are two builds
    // for two distinct keys.
    auto sumFamily = family<Provider<int>, Point>([&](Ref&, const Point& p) {
        ++builds;
        return p.x + p.y;
    });
    EXPECT_EQ(c.read(sumFamily(Point{1, 2})), 3);
    EXPECT_EQ(c.read(sumFamily(Point{1, 2})), 3); // an equal key is the same holder
    EXPECT_EQ(c.read(sumFamily(Point{2, 2})), 4);
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(c.exists(sumFamily(Point{1, 2})));
    // A key never read has no holder, and exists does not make one.
    EXPECT_FALSE(c.exists(sumFamily(Point{9, 9})));
}

TEST(StateContainer, ExistsDoesNotCreate) {
    ProviderContainer c;
    int builds = 0;
    Provider<int> p([&](Ref&) {
        ++builds;
        return 1;
    });
    EXPECT_FALSE(c.exists(p));
    EXPECT_FALSE(c.exists(p));
    EXPECT_EQ(builds, 0);
    c.read(p);
    EXPECT_TRUE(c.exists(p));
}

TEST(StateContainer, AutoDisposeWaitsForTheEndOfTheTurn) {
    ProviderContainer c;
    int builds = 0, disposed = 0;
    // Keeps its holder only while something uses it; the dispose action counts how often it is
    // torn down.
    auto p = Provider<int>::autoDisposing([&](Ref& ref) {
        ++builds;
        ref.onDispose([&] { ++disposed; });
        return 7;
    });
    auto first = c.listen(p, [](int) {});
    // Closing the last listener does not dispose at once; release waits for the end of the turn.
    first.close();
    // A new watcher in the same turn takes the holder over.
    auto second = c.listen(p, [](int) {});
    endOfTurn();
    EXPECT_TRUE(c.exists(p));
    EXPECT_EQ(builds, 1);
    second.close();
    // Still present right after the last close; it goes only when the turn ends, running its
    // dispose action once.
    EXPECT_TRUE(c.exists(p));
    endOfTurn();
    EXPECT_FALSE(c.exists(p));
    EXPECT_EQ(disposed, 1);
    // Read alone, an auto-dispose holder also goes at the end of the turn; a kept one does not.
    Provider<int> kept([](Ref&) { return 1; });
    c.read(p);
    c.read(kept);
    endOfTurn();
    EXPECT_FALSE(c.exists(p));
    EXPECT_TRUE(c.exists(kept));
}

TEST(StateContainer, AutoDisposeReleasesWhatItWatched) {
    ProviderContainer c;
    // inner has no listener of its own and is held only by outer's watch.
    auto inner = Provider<int>::autoDisposing([](Ref&) { return 1; });
    auto outer = Provider<int>::autoDisposing([&](Ref& ref) { return ref.watch(inner) + 1; });
    {
        auto sub = c.listen(outer, [](int) {});
        endOfTurn();
        EXPECT_TRUE(c.exists(inner));
    }
    // The scope has ended sub, the only listener of outer; both holders are checked after two
    // drained turns.
    endOfTurn();
    endOfTurn();
    EXPECT_FALSE(c.exists(outer));
    EXPECT_FALSE(c.exists(inner));
}

TEST(StateContainer, NestedScopeOverridesOnlyWhatItNames) {
    ProviderContainer root;
    Provider<QString> label([](Ref&) { return QStringLiteral("root"); });
    Provider<QString> other([](Ref&) { return QStringLiteral("shared"); });
    // The child overrides only label; any other holder read through it is looked up in, and kept
    // by, the root.
    ProviderContainer child(&root, {label.overrideWithValue(QStringLiteral("item 3"))});
    EXPECT_EQ(child.read(label), "item 3");
    EXPECT_EQ(root.read(label), "root");
    EXPECT_EQ(child.read(other), "shared");
    EXPECT_TRUE(root.exists(other)); // not overridden: lives in the root
    root.read(counterProvider.notifier()).set(4);
    // Changes made in the root are seen through the child, since the counter is not overridden
    // there.
    EXPECT_EQ(child.read(counterProvider), 4);
}

TEST(StateContainer, FutureKeepsItsResultThroughEveryReloadAndSaysWhy) {
    ProviderContainer c;
    Gate gate;
    bool fail = false;
    // A coroutine holder takes Ref by value, so its copy in the coroutine frame outlives the
    // build's suspension at the gate. Watching the counter before the wait makes a counter change
    // reload it.
    FutureProvider<int> load([&](Ref ref) -> QCoro::Task<int> {
        int base = ref.watch(counterProvider);
        co_await gate.wait();
        if (fail)
            throw std::runtime_error("down");
        co_return base * 10;
    });
    auto sub = c.listen(load, [](const AsyncValue<int>&) {});
    EXPECT_TRUE(c.read(load).showsLoading());
    EXPECT_EQ(c.read(load).reloadReason(), Reload::none);
    gate.open();
    // With the counter at 0 the first load gives 0 * 10 = 0.
    ASSERT_EQ(c.read(load).value(), 0);

    // Invalidation is a refresh: still loading, reason refresh, and the previous 0 is kept until
    // the gate opens.
    c.invalidate(load);
    auto refreshing = c.read(load);
    EXPECT_TRUE(refreshing.isLoading());
    EXPECT_EQ(refreshing.reloadReason(), Reload::refresh);
    EXPECT_EQ(refreshing.value(), 0);
    gate.open();

    // A change in a watched holder is a reload; once the gate opens the build gives 2 * 10 = 20.
    c.read(counterProvider.notifier()).set(2);
    auto reloading = c.read(load);
    EXPECT_TRUE(reloading.isLoading());
    EXPECT_EQ(reloading.reloadReason(), Reload::reload);
    EXPECT_EQ(reloading.value(), 0);
    gate.open();
    EXPECT_EQ(c.read(load).value(), 20);

    // An error keeps the data before it, and a reload after the error keeps both.
    fail = true;
    // This build throws after the gate: the result shows the error, is no longer loading, and
    // still carries 20 from before.
    c.invalidate(load);
    gate.open();
    auto failed = c.read(load);
    EXPECT_TRUE(failed.hasError());
    EXPECT_FALSE(failed.isLoading());
    EXPECT_EQ(failed.value(), 20);
    c.read(counterProvider.notifier()).set(3);
    EXPECT_TRUE(c.read(load).isReloading());
    EXPECT_TRUE(c.read(load).hasError());
    EXPECT_EQ(c.read(load).value(), 20);
}

// What a screen shows of each state, for each thing it may keep: the loading view, the error view, or data.
TEST(AsyncValueShows, EachScreenChoosesWhatItKeeps) {
    using V = AsyncValue<int>;
    const V first = V::loading();
    const V data = V::data(1);
    const V error = V::error(std::make_exception_ptr(std::runtime_error("x")));
    enum Shown { loading, failed, content };
    struct Row {
        const char* name;
        V value;
        Keep keep;
        Shown shown;
    };
    // Keep's first field keeps data through a refresh, the second through a reload. A first load
    // has no data, so it shows loading whatever is kept; an error shows over earlier data even
    // when that data is kept.
    const Row rows[] = {
        {"first load", first, {true, true}, loading},
        {"data", data, {false, false}, content},
        {"error", error, {true, true}, failed},
        {"refresh, keeping on refresh", data.reloading(Reload::refresh), {true, false}, content},
        {"refresh, keeping nothing", data.reloading(Reload::refresh), {false, false}, loading},
        {"reload, keeping on refresh only", data.reloading(Reload::reload), {true, false}, loading},
        {"reload, keeping on reload", data.reloading(Reload::reload), {false, true}, content},
        {"refresh after an error, kept", error.reloading(Reload::refresh), {true, false}, failed},
        {"error with earlier data", error.withPreviousData(data), {true, true}, failed},
        {"reload of a first load stays a first load", first.reloading(Reload::reload), {true, true}, loading},
    };
    // The view is chosen in order: loading first, then error, else data; showsData must agree with
    // the content case.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Shown shown = row.value.showsLoading(row.keep) ? loading
                            : row.value.showsError(row.keep) ? failed
                                                             : content;
        EXPECT_EQ(shown, row.shown);
        EXPECT_EQ(row.value.showsData(row.keep), row.shown == content);
    }
}

TEST(StateContainer, FutureErrorAndSupersededResultIsDropped) {
    ProviderContainer c;
    Gate gate;
    int started = 0;
    // started numbers the builds: the first, started by listen, is superseded by the invalidation,
    // and both waiting builds resume at one open of the gate. The second throws.
    auto load = FutureProvider<int>::autoDisposing([&](Ref) -> QCoro::Task<int> {
        int mine = ++started;
        co_await gate.wait();
        if (mine == 1)
            co_return 111; // superseded by the invalidation below: must never show
        throw std::runtime_error("backend down");
    });
    auto sub = c.listen(load, [](const AsyncValue<int>&) {});
    c.invalidate(load);
    gate.open();
    auto v = c.read(load);
    EXPECT_TRUE(v.hasError());
    // Only the newest build's outcome counts, so the value holds no data at all, not 111.
    EXPECT_FALSE(v.hasValue()); // the superseded 111 was never a result
    EXPECT_EQ(v.errorText(), "backend down");

    // A holder released while its build waits is gone when the build ends; nothing is touched.
    sub.close();
    // With no listener left, the invalidation starts a build that waits at the gate while the
    // holder is released at the end of the turn.
    c.invalidate(load);
    endOfTurn();
    EXPECT_FALSE(c.exists(load));
    gate.open();
    EXPECT_FALSE(c.exists(load));
}

TEST(StateContainer, InvalidationFromAReleasedAsyncBuildStillTakesEffect) {
    ProviderContainer c;
    Gate gate;
    // Read once and never listened to, this holder goes at the end of the turn while its build is
    // still waiting.
    auto loader = FutureProvider<int>::autoDisposing([&](Ref ref) -> QCoro::Task<int> {
        co_await gate.wait();
        ref.invalidate(counterProvider);
        co_return 1;
    });
    c.read(counterProvider.notifier()).set(9);
    c.read(loader);
    endOfTurn();
    EXPECT_FALSE(c.exists(loader));
    gate.open();
    // Even after its holder has gone, the build's invalidation of the counter still resets it from
    // 9 to 0.
    EXPECT_EQ(c.read(counterProvider), 0);
}

TEST(StateContainer, WatchingADisposedRefThrows) {
    ProviderContainer c;
    std::optional<Ref> kept;
    Provider<int> p([&](Ref& ref) {
        // Copies each build's Ref out of the build.
        kept = ref;
        return ref.watch(counterProvider);
    });
    auto sub = c.listen(p, [](int) {});
    c.read(counterProvider.notifier()).set(1); // rebuilds p: the first ref is finished
    ASSERT_TRUE(kept.has_value());
    // kept now holds the second build's Ref, which is still the current one.
    EXPECT_TRUE(kept->mounted());
    Ref stale = *kept;
    c.invalidate(p);
    EXPECT_FALSE(stale.mounted());
    // Once invalidation ends that build, any watch through the old Ref throws DisposedRefError.
    EXPECT_THROW(stale.watch(counterProvider), DisposedRefError);
}

TEST(StateContainer, AsyncOverrideGivesItsValueToEveryBuild) {
    ProviderContainer root;
    FutureProvider<QString> name([](Ref) -> QCoro::Task<QString> { co_return QStringLiteral("real"); });
    // The scope replaces the coroutine with a fixed value for every build, including the one after
    // invalidation.
    ProviderContainer scope(&root, {name.overrideWithValue(QStringLiteral("template 7"))});
    EXPECT_EQ(*scope.read(name).value(), "template 7");
    scope.invalidate(name);
    endOfTurn();
    EXPECT_EQ(*scope.read(name).value(), "template 7");
}

TEST(StateContainer, BuildErrorIsRethrownToReaders) {
    ProviderContainer c;
    Provider<int> broken([](Ref&) -> int { throw std::invalid_argument("bad base url"); });
    // An exception thrown by build reaches the caller of read.
    EXPECT_THROW(c.read(broken), std::invalid_argument);
}
