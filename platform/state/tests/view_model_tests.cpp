#include <view_model.h>

#include <QCoreApplication>
#include <QCoroTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QThread>

#include <gtest/gtest.h>

using namespace plyx::state;

namespace {

void endOfTurn() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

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

TEST(ViewModel, HoldersLiveAsLongAsTheScreensModel) {
    ProviderContainer container;
    builds = disposals = 0;
    {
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

TEST(ViewModel, FindsTheContainerOfItsEngine) {
    qmlRegisterType<ScreenModel>("Plyx.Test", 1, 0, "ScreenModel");
    ProviderContainer container;
    QQmlEngine engine;
    attachContainer(engine, container);
    QQmlComponent component(&engine);
    component.setData("import Plyx.Test\nScreenModel {}", QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("value").toInt(), 42);
    EXPECT_EQ(qobject_cast<ScreenModel*>(object.get())->container(), &container);
}

namespace {

class AsyncModel : public ViewModel {
    Q_OBJECT
public:
    explicit AsyncModel(const FutureProvider<int>& provider)
        : m_provider(provider) {}
    std::vector<int> shown;

protected:
    void attached() override {
        watchAsync(m_provider, [this](int v) { shown.push_back(v); });
    }

private:
    FutureProvider<int> m_provider;
};

} // namespace

TEST(ViewModel, AsyncStateKeepsContentWhileRefreshing) {
    ProviderContainer container;
    int next = 1;
    bool fail = false;
    FutureProvider<int> data([&](Ref) -> QCoro::Task<int> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (fail)
            throw std::runtime_error("down");
        co_return next++;
    });
    AsyncModel model(data);
    model.attachTo(container);
    EXPECT_TRUE(model.loading());
    for (int i = 0; i < 50 && model.shown.empty(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    ASSERT_EQ(model.shown, std::vector<int>{1});
    EXPECT_FALSE(model.loading());
    container.invalidate(data);
    EXPECT_FALSE(model.loading()); // the previous content stays while it reloads
    fail = true;
    for (int i = 0; i < 50 && !model.error(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    EXPECT_TRUE(model.error());
    EXPECT_FALSE(model.loading());
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "view_model_tests.moc"
