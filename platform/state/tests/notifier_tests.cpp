#include "state_testing.h"

#include <plyx/state/state.h>

#include <QCoroTimer>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace plyx::state;
using plyx::state::testing::Counter;
using plyx::state::testing::counterProvider;
using plyx::state::testing::endOfTurn;
using plyx::state::testing::Gate;

namespace {

// An asynchronous notifier: its build loads a first page behind a gate; `next` loads the following one,
// keeping what was there while it loads.
struct Pages : AsyncNotifier<int> {
    Gate* gate = nullptr;
    bool failNext = false;
    int builds = 0;

    explicit Pages(Gate* g)
        : gate(g) {}

    QCoro::Task<int> build(Ref ref) override {
        ++builds;
        const int base = ref.watch(counterProvider);
        co_await gate->wait();
        co_return base * 100 + 1;
    }

    QCoro::Task<> next() {
        const Alive alive = this->alive();
        const int current = state().value().value_or(0);
        setLoading();
        co_await gate->wait();
        if (!alive)
            co_return;
        if (failNext)
            setError(std::make_exception_ptr(std::runtime_error("next page failed")));
        else
            setData(current + 1);
    }
};

} // namespace

TEST(AsyncNotifier, BuildGivesTheFirstValueAndMethodsKeepThePreviousOne) {
    Gate gate;
    ProviderContainer c;
    AsyncNotifierProvider<Pages> pages("pages", false, [&] { return std::make_shared<Pages>(&gate); });
    std::vector<AsyncValue<int>> seen;
    auto sub = c.listen(pages, [&](const AsyncValue<int>& v) { seen.push_back(v); });

    EXPECT_TRUE(c.read(pages).showsLoading());
    gate.open();
    EXPECT_EQ(c.read(pages).value(), 1);

    auto& notifier = c.read(pages.notifier());
    notifier.next();
    EXPECT_TRUE(c.read(pages).isRefreshing());
    EXPECT_EQ(c.read(pages).value(), 1);
    gate.open();
    EXPECT_EQ(c.read(pages).value(), 2);

    notifier.failNext = true;
    notifier.next();
    gate.open();
    EXPECT_TRUE(c.read(pages).hasError());
    EXPECT_EQ(c.read(pages).value(), 2); // the error keeps the data before it

    // A change of what the build watches reloads it, keeping the last result and saying why.
    c.read(counterProvider.notifier()).set(3);
    EXPECT_TRUE(c.read(pages).isReloading());
    EXPECT_EQ(c.read(pages).value(), 2);
    gate.open();
    EXPECT_EQ(c.read(pages).value(), 301);
    EXPECT_FALSE(c.read(pages).hasError());
    EXPECT_EQ(notifier.builds, 2); // one notifier for the holder's life
    EXPECT_GE(seen.size(), 6u);
}

namespace {
struct Throwing : AsyncNotifier<int> {
    bool beforeAwait = true;
    QCoro::Task<int> build(Ref) override {
        if (beforeAwait)
            throw std::invalid_argument("unknown series");
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        throw std::invalid_argument("a series without members");
    }
};
struct ThrowingSync : Notifier<int> {
    int build(Ref&) override { throw std::invalid_argument("unknown series"); }
    void recover() { setState(5); }
};
} // namespace

TEST(NotifierBuildErrors, ABuildThatThrowsGivesAnErrorState) {
    ProviderContainer c;
    for (bool beforeAwait : {true, false}) {
        SCOPED_TRACE(beforeAwait ? "throws at once" : "throws after awaiting");
        AsyncNotifierProvider<Throwing> failing("failing", false, [beforeAwait] {
            auto n = std::make_shared<Throwing>();
            n->beforeAwait = beforeAwait;
            return n;
        });
        auto sub = c.listen(failing, [](const AsyncValue<int>&) {});
        for (int i = 0; i < 20 && !c.read(failing).hasError(); ++i)
            endOfTurn();
        EXPECT_TRUE(c.read(failing).hasError());
        EXPECT_EQ(c.read(failing).errorText(), beforeAwait ? "unknown series" : "a series without members");
    }

    // A synchronous notifier whose build throws: every read rethrows, watchers hear of it, and a state set
    // by the notifier ends the error.
    NotifierProvider<ThrowingSync> series("series");
    EXPECT_THROW(c.read(series), std::invalid_argument);
    EXPECT_THROW(c.read(series), std::invalid_argument);
    int heard = 0;
    auto sub = c.listen(series, [&](int) { ++heard; });
    c.read(series.notifier()).recover();
    EXPECT_EQ(c.read(series), 5);
    EXPECT_EQ(heard, 1);
}

namespace {
// What a test hands to a notifier family: the gate its work waits behind, and a count of safe endings.
struct Probe {
    Gate* gate = nullptr;
    int* count = nullptr;
    friend bool operator==(const Probe&, const Probe&) = default;
};
} // namespace

template <> struct std::hash<Probe> {
    std::size_t operator()(const Probe& p) const noexcept {
        return hashCombine(std::hash<Gate*>{}(p.gate), std::hash<int*>{}(p.count));
    }
};

namespace {
// A submission that finishes after its screen (and holder) went away.
struct Submission : Notifier<int> {
    Probe probe;
    explicit Submission(Probe p)
        : probe(p) {}
    int build(Ref&) override { return 0; }
    QCoro::Task<> submit() {
        const Alive alive = this->alive();
        Ref ref = this->ref();
        int* safeEndings = probe.count;
        setState(1);
        co_await probe.gate->wait();
        // What the backend stored stands whatever happened to the screen: the counter still moves on.
        ref.read(counterProvider.notifier()).set(ref.read(counterProvider) + 1);
        if (!alive) {
            ++*safeEndings; // the notifier itself is not touched
            co_return;
        }
        setState(2);
    }
};
} // namespace

// Under AddressSanitizer a method that touched its notifier after the disposal is a heap-use-after-free.
TEST(NotifierLiveness, AnAsyncMethodThatOutlivesItsHolderTouchesNothingOfIt) {
    Gate gate;
    int safePaths = 0;
    ProviderContainer c;
    const auto submissions = notifierFamily<Submission, Probe>("submission", true);
    const Probe key{&gate, &safePaths};
    {
        auto sub = c.listen(submissions(key), [](int) {});
        c.read(submissions(key).notifier()).submit();
        EXPECT_EQ(c.read(submissions(key)), 1);
    }
    endOfTurn();
    ASSERT_FALSE(c.exists(submissions(key)));
    gate.open();
    EXPECT_EQ(safePaths, 1);
    EXPECT_EQ(c.read(counterProvider), 1);

    // While the holder lives, the method finishes normally.
    auto sub = c.listen(submissions(key), [](int) {});
    c.read(submissions(key).notifier()).submit();
    gate.open();
    EXPECT_EQ(c.read(submissions(key)), 2);
    EXPECT_EQ(safePaths, 1);
}

namespace {
struct SlowBuild : AsyncNotifier<int> {
    Probe probe;
    explicit SlowBuild(Probe p)
        : probe(p) {}
    QCoro::Task<int> build(Ref ref) override {
        co_await probe.gate->wait();
        if (!ref.mounted())
            co_return -1;
        ++*probe.count;
        co_return 1;
    }
};
} // namespace

TEST(NotifierLiveness, ABuildOfADisposedHolderEndsWithoutTouchingIt) {
    Gate gate;
    int continued = 0;
    ProviderContainer c;
    const auto slow = asyncNotifierFamily<SlowBuild, Probe>("slow", true);
    const Probe key{&gate, &continued};
    c.read(slow(key));
    endOfTurn();
    ASSERT_FALSE(c.exists(slow(key)));
    gate.open(); // the build resumes on a notifier kept alive for it, sees it is finished, and stops
    EXPECT_EQ(continued, 0);
}

namespace {
// The key of one prescribed exercise in a list: its id and its index, which may be none (none is not 0).
struct ExerciseKey {
    qint64 id = 0;
    std::optional<int> index;
    friend bool operator==(const ExerciseKey&, const ExerciseKey&) = default;
};
} // namespace

template <> struct std::hash<ExerciseKey> {
    std::size_t operator()(const ExerciseKey& k) const noexcept {
        return hashCombine(std::hash<qint64>{}(k.id), std::hash<std::optional<int>>{}(k.index));
    }
};

namespace {
struct Position : Notifier<QString> {
    ExerciseKey key;
    explicit Position(ExerciseKey k)
        : key(k) {}
    QString build(Ref&) override {
        return QStringLiteral("%1@%2").arg(key.id).arg(key.index ? QString::number(*key.index) : "none");
    }
};
struct Loaded : AsyncNotifier<QString> {
    qint64 id;
    explicit Loaded(qint64 i)
        : id(i) {}
    QCoro::Task<QString> build(Ref) override { co_return QString::number(id); }
};
} // namespace

TEST(NotifierFamilies, EachKeyHasItsOwnNotifierAndNoneIsNotZero) {
    ProviderContainer c;
    const auto positions = notifierFamily<Position, ExerciseKey>("positions");
    EXPECT_EQ(c.read(positions({7, std::nullopt})), "7@none");
    EXPECT_EQ(c.read(positions({7, 0})), "7@0");
    EXPECT_NE(&c.read(positions({7, std::nullopt}).notifier()), &c.read(positions({7, 0}).notifier()));
    EXPECT_EQ(&c.read(positions({7, 0}).notifier()), &c.read(positions(ExerciseKey{7, 0}).notifier()));

    const auto loaded = asyncNotifierFamily<Loaded, qint64>("loaded");
    auto sub = c.listen(loaded(4), [](const AsyncValue<QString>&) {});
    endOfTurn();
    EXPECT_EQ(c.read(loaded(4)).value(), "4");
    EXPECT_FALSE(c.exists(loaded(5)));
}

namespace {
// A notifier method that watches the same holders on every call, as the usage counters do.
struct Watcher : Notifier<int> {
    int build(Ref&) override { return 0; }
    void touch(bool statefulSelector) {
        ref().watch(counterProvider);
        ref().watch(counterProvider.select([](int v) { return v > 0; }));
        if (statefulSelector) {
            const int threshold = 2;
            ref().watch(counterProvider.select([threshold](int v) { return v > threshold; }));
        }
        setState(state() + 1);
    }
};
} // namespace

TEST(RefWatch, WatchingTheSameHolderAgainAddsNothing) {
    ProviderContainer c;
    NotifierProvider<Watcher> watcher("watcher");
    for (int i = 0; i < 500; ++i)
        c.read(watcher.notifier()).touch(false);
    ElementBase* counter = c.findElement(counterProvider.key());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->subscriberCount(), 2u); // the holder and one selection of it

    // A selector that carries state cannot be told apart from another one, so it subscribes each time; a
    // rebuild starts the count again.
    for (int i = 0; i < 3; ++i)
        c.read(watcher.notifier()).touch(true);
    EXPECT_EQ(counter->subscriberCount(), 5u);
    c.read(counterProvider.notifier()).set(1); // rebuilds the watcher
    EXPECT_EQ(counter->subscriberCount(), 0u);
    EXPECT_EQ(c.read(watcher), 0);
}

namespace {
struct Repository {
    virtual ~Repository() = default;
    virtual QString name() const { return QStringLiteral("real"); }
};
struct FakeRepository : Repository {
    QString name() const override { return QStringLiteral("fake"); }
};
const Provider<std::shared_ptr<Repository>>
    repositoryProvider([](Ref&) { return std::make_shared<Repository>(); }, "repositoryProvider");
const auto itemProvider = FutureProvider<QString>::autoDisposing([](Ref ref) -> QCoro::Task<QString> {
    auto repository = ref.read(repositoryProvider);
    co_return repository->name();
});
struct FakeCounter : Counter {
    int build(Ref&) override { return 42; }
};
const auto titleFamily =
    family<Provider<QString>, int>([](Ref&, int id) { return QStringLiteral("title %1").arg(id); });
} // namespace

TEST(Overrides, HoldersAreReplacedThroughTheApi) {
    // A container with a fake repository and a fake notifier: what a view-model test starts from.
    ProviderContainer c(nullptr,
                        {repositoryProvider.overrideWithValue(std::make_shared<FakeRepository>()),
                         counterProvider.overrideWith([] { return std::make_shared<FakeCounter>(); })});
    auto sub = c.listen(itemProvider, [](const AsyncValue<QString>&) {});
    endOfTurn();
    EXPECT_EQ(c.read(itemProvider).value(), "fake");
    EXPECT_EQ(c.read(counterProvider), 42);

    // A whole family replaced inside a nested scope, whatever the key; the parent keeps the real one.
    ProviderContainer root;
    ProviderContainer scope(&root, {titleFamily.overrideWith([](int id) {
        return Provider<QString>([id](Ref&) { return QStringLiteral("fake %1").arg(id); });
    })});
    EXPECT_EQ(scope.read(titleFamily(3)), "fake 3");
    EXPECT_EQ(scope.read(titleFamily(4)), "fake 4");
    EXPECT_EQ(root.read(titleFamily(3)), "title 3");
    EXPECT_EQ(root.read(counterProvider), 0);
}
