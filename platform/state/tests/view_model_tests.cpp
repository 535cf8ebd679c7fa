/*
 * Tests ViewModel, the QObject base of a screen's model: once the model is attached, by attachTo
 * or by creation in a QML engine given a container with attachContainer, attached() runs and the
 * model's watch, read, bind, bindAsync and watchAsync calls tie its members to holders in that
 * container. A model keeps its holders while attached; detaching or destroying it lets
 * auto-dispose holders go at the end of the turn. Further tests check the loading and error flags,
 * that a key set from QML is in place before attached runs, and that equal data is not announced
 * again.
 */
#include "state_testing.h"

#include <plyx/testing/event_loop.h>
#include <view_model.h>

#include <QCoreApplication>
#include <QCoroTimer>
#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

using namespace plyx::state;
using plyx::state::testing::Counter;
using plyx::state::testing::counterProvider;
using plyx::state::testing::endOfTurn;
using plyx::testing::waitUntil;

namespace {

// Counted by screenDataProvider's build and dispose action; tests reset both, since the provider
// outlives any one test.
int builds = 0;
int disposals = 0;
const auto screenDataProvider = Provider<int>::autoDisposing([](Ref& ref) {
    ++builds;
    ref.onDispose([] { ++disposals; });
    return 42;
});

class ScreenModel : public ViewModel {
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY changed)
public:
    using ViewModel::ViewModel;
    int value() const { return m_value; }
signals:
    void changed();

protected:
    // watch follows later changes, while read sets the value at once, which is why value() is 42
    // right after attachTo.
    void attached() override {
        watch(screenDataProvider, [this](int v) {
            m_value = v;
            emit changed();
        });
        m_value = read(screenDataProvider);
    }

private:
    int m_value = 0;
};

} // namespace

namespace {
// Declared here so tests above the second anonymous namespace can call it.
void registerTypes();
}

TEST(ViewModel, HoldersLiveAsLongAsTheScreensModel) {
    ProviderContainer container;
    builds = disposals = 0;
    {
        // Destroying the model at the end of this scope releases its holder, which goes at the end
        // of the next turn: one build, one disposal.
        ScreenModel model;
        model.attachTo(container);
        EXPECT_EQ(model.value(), 42);
        endOfTurn();
        EXPECT_TRUE(container.exists(screenDataProvider));
    }
    endOfTurn();
    EXPECT_FALSE(container.exists(screenDataProvider));
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(disposals, 1);
}

// A detached model lets go of its holders at the end of the turn while it still lives, keeps what it
// showed, and a model attached afterwards builds the holder afresh.
TEST(ViewModel, ADetachedModelLetsItsHoldersGoAndKeepsWhatItShows) {
    ProviderContainer container;
    builds = disposals = 0;
    ScreenModel leaving;
    leaving.attachTo(container);
    // After detach the model keeps its last value of 42, but its holder goes when the turn ends.
    leaving.detach();
    EXPECT_EQ(leaving.value(), 42);
    endOfTurn();
    EXPECT_FALSE(container.exists(screenDataProvider));
    EXPECT_EQ(disposals, 1);

    ScreenModel next;
    next.attachTo(container);
    // A model attached later finds no holder and builds a new one.
    EXPECT_EQ(builds, 2);
    endOfTurn();
    EXPECT_TRUE(container.exists(screenDataProvider)) << "the new model does not keep its holder";
}

TEST(ViewModel, FindsTheContainerOfItsEngine) {
    registerTypes();
    ProviderContainer container;
    QQmlEngine engine;
    attachContainer(engine, container);
    QQmlComponent component(&engine);
    component.setData("import Plyx.Test\nScreenModel {}", QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("value").toInt(), 42);
    // A model created by QML finds the container through its engine.
    EXPECT_EQ(qobject_cast<ScreenModel*>(object.get())->container(), &container);
    EXPECT_FALSE(object->property("loading").toBool()); // no asynchronous holder: nothing to wait for
}

namespace {

// A keyed view model of the kind every screen has: one asynchronous holder per key, bound to a property.
const auto squareFamily = family<FutureProvider<QList<int>>, int>(
    [](Ref, int key) -> QCoro::Task<QList<int>> {
        // The short sleep makes each load asynchronous so the model is seen loading; a negative
        // key makes the build throw.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (key < 0)
            throw std::invalid_argument("no such item");
        co_return QList<int>{key, key * key};
    },
    "squareFamily", true);

class KeyedModel : public ViewModel {
    Q_OBJECT
    Q_PROPERTY(int key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(QList<int> values READ values NOTIFY valuesChanged)
public:
    using ViewModel::ViewModel;
    int key() const { return m_key; }
    // Assigns through ViewModel::setKey with the member, the new key and the change signal; the
    // test expects attached to run once per distinct key, first with the key QML gave.
    void setKey(int key) { ViewModel::setKey(m_key, key, &KeyedModel::keyChanged); }
    QList<int> values() const { return m_values; }
    std::vector<int> attachedKeys;
signals:
    void keyChanged();
    void valuesChanged();

protected:
    void attached() override {
        attachedKeys.push_back(m_key);
        // Binds the holder for the current key into m_values, announcing valuesChanged.
        bindAsync(squareFamily(m_key), m_values, &KeyedModel::valuesChanged);
    }

private:
    int m_key = 0;
    QList<int> m_values;
};

void registerTypes() {
    // A function-local static is initialized once, so the QML types are registered on the first
    // call only.
    static const bool registered = [] {
        qmlRegisterType<ScreenModel>("Plyx.Test", 1, 0, "ScreenModel");
        qmlRegisterType<KeyedModel>("Plyx.Test", 1, 0, "KeyedModel");
        return true;
    }();
    (void)registered;
}

} // namespace

TEST(ViewModel, AKeyedModelAttachesWithTheKeyQmlGaveItAndFollowsItsChanges) {
    registerTypes();
    ProviderContainer container;
    QQmlEngine engine;
    attachContainer(engine, container);
    QQmlComponent component(&engine);
    component.setData("import Plyx.Test\nKeyedModel { key: 3 }", QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto* model = qobject_cast<KeyedModel*>(object.get());
    // The model attaches once, with key 3, so no holder for the default key 0 is ever made.
    EXPECT_EQ(model->attachedKeys, std::vector<int>{3}); // never key 0
    EXPECT_FALSE(container.exists(squareFamily(0)));
    EXPECT_TRUE(model->loading());
    waitUntil([&] { return !model->loading(); });
    EXPECT_EQ(model->values(), (QList<int>{3, 9}));

    // The negative key makes the build throw, which the model reports as error().
    model->setKey(-1);
    waitUntil([&] { return model->error(); });
    EXPECT_TRUE(model->error());
    model->setKey(4);
    waitUntil([&] { return !model->values().isEmpty() && model->values().first() == 4; });
    EXPECT_EQ(model->values(), (QList<int>{4, 16}));
    // Equal data after a refresh is not announced again, so what QML built from it stays.
    int announced = 0;
    QObject::connect(model, &KeyedModel::valuesChanged, [&] { ++announced; });
    // Refreshing key 4 yields an equal {4, 16}, which the model does not announce.
    container.invalidate(squareFamily(4));
    waitUntil([&] { return !container.read(squareFamily(4)).isLoading(); });
    EXPECT_EQ(announced, 0);
    EXPECT_FALSE(model->error());
    EXPECT_EQ(model->attachedKeys, (std::vector<int>{3, -1, 4}));
    endOfTurn();
    // When the key moved away from 3, that key's holder was released; it has gone once the turn
    // ends.
    EXPECT_FALSE(container.exists(squareFamily(3))); // released with the key it no longer shows
}

TEST(ViewModel, TheEngineDoesNotKeepAContainerThatWentFirst) {
    registerTypes();
    QQmlEngine engine;
    {
        ProviderContainer container;
        attachContainer(engine, container);
        EXPECT_EQ(containerOf(&engine), &container);
    }
    // Once the container is destroyed, the engine no longer returns it.
    EXPECT_EQ(containerOf(&engine), nullptr);
    QQmlComponent component(&engine);
    component.setData("import Plyx.Test\nScreenModel {}", QUrl());
    std::unique_ptr<QObject> object(component.create()); // warns, attaches to nothing, does not crash
    ASSERT_TRUE(object);
    EXPECT_EQ(qobject_cast<ScreenModel*>(object.get())->container(), nullptr);
    EXPECT_TRUE(object->property("error").toBool()); // a screen with nothing to read from shows its error
}

namespace {

class AsyncModel : public ViewModel {
    Q_OBJECT
public:
    // Takes the holder and what to keep, used when attached() calls watchAsync.
    AsyncModel(const FutureProvider<int>& provider, Keep keep)
        : m_provider(provider)
        , m_keep(keep) {}
    std::vector<int> shown;
    int valueSignals = 0;

protected:
    void attached() override {
        // Each value that arrives is appended to shown, so the test can count completed loads.
        watchAsync(
            m_provider, [this](int v) { shown.push_back(v); }, m_keep);
    }

private:
    FutureProvider<int> m_provider;
    Keep m_keep;
};

} // namespace

TEST(ViewModel, EachScreenSaysWhatItKeepsWhileItsHolderLoadsAgain) {
    ProviderContainer container;
    int next = 1;
    // next grows with each build, so every load delivers a new number and shown grows.
    FutureProvider<int> data([&](Ref ref) -> QCoro::Task<int> {
        const int offset = ref.watch(counterProvider);
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        co_return offset + next++;
    });
    struct Row {
        const char* name;
        Keep keep;
        bool loadingOnRefresh;
        bool loadingOnReload;
    };
    // Keep {onRefresh, onReload}: e.g. {true, false} keeps data through the invalidation, so no
    // loading there, but shows loading for the counter change.
    const Row rows[] = {
        {"keeps the rows through an invalidation only (the lists)", {true, false}, false, true},
        {"shows its spinner on every load (the relief flow)", {false, false}, true, true},
        {"keeps the previous workout through every reload (the overview)", {true, true}, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AsyncModel model(data, row.keep);
        EXPECT_TRUE(model.loading()); // before it has read anything, a screen shows no empty data
        model.attachTo(container);
        waitUntil([&] { return !model.loading(); });
        ASSERT_FALSE(model.loading());
        const std::size_t shownBefore = model.shown.size();
        // Invalidation is a refresh of the holder.
        container.invalidate(data);
        EXPECT_EQ(model.loading(), row.loadingOnRefresh);
        waitUntil([&] { return !model.loading() && model.shown.size() > shownBefore; });
        // data watches the counter, so raising it by 10 reloads data.
        container.read(counterProvider.notifier()).set(container.read(counterProvider) + 10);
        EXPECT_EQ(model.loading(), row.loadingOnReload);
        waitUntil([&] { return !model.loading() && model.shown.size() > shownBefore + 1; });
        EXPECT_EQ(model.shown.size(), shownBefore + 2);
    }
}

namespace {
struct Series : Notifier<QStringList> {
    // Watches the counter, so a counter change rebuilds the list, and a negative counter makes the
    // build throw.
    QStringList build(Ref& ref) override {
        if (ref.watch(counterProvider) < 0)
            throw std::invalid_argument("a series without members");
        return {QStringLiteral("first"), QStringLiteral("second")};
    }
};
const NotifierProvider<Series> seriesProvider("seriesProvider", true);

class SeriesModel : public ViewModel {
    Q_OBJECT
public:
    QStringList titles;
    int titleSignals = 0;
    void announce() { ++titleSignals; }

protected:
    // Copies the holder's list into titles and calls announce when it changes.
    void attached() override { bind(seriesProvider, titles, &SeriesModel::announce); }
};
} // namespace

TEST(ViewModel, ASynchronousHolderThatFailsPutsTheScreenInError) {
    ProviderContainer container;
    container.read(counterProvider.notifier()).set(-1);
    SeriesModel model;
    model.attachTo(container);
    // A throwing synchronous build puts the model in error and leaves titles empty.
    EXPECT_TRUE(model.error());
    EXPECT_TRUE(model.titles.isEmpty());
    container.read(counterProvider.notifier()).set(1);
    EXPECT_FALSE(model.error());
    // Once the build succeeds, the error clears and the two titles arrive with one announcement.
    EXPECT_EQ(model.titles.size(), 2);
    EXPECT_EQ(model.titleSignals, 1);
    container.invalidate(seriesProvider); // the holder announces an equal list; the screen does not
    EXPECT_EQ(model.titleSignals, 1);
}

#include "view_model_tests.moc"
