/*
 * Checks the holder that tracks the application's lifecycle state. A pure check decides which
 * states count as background. A holder built normally follows the application's
 * applicationStateChanged signal and skips repeated states. A driven holder, swapped in by an
 * override, ignores the application and moves only when the test sets it. A model attached to a
 * container reports the holder's state and its background flag, and the kRows table feeds both the
 * pure check and the model test.
 */
#include <services/app_lifecycle.h>

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace plyx;
using plyx::state::ProviderContainer;

namespace {

struct Row {
    Qt::ApplicationState state;
    bool background;
};

// The model test walks these rows in order from a holder that starts at Active, so the first row
// changes nothing and each later row is one change.
const std::vector<Row> kRows = {
    {Qt::ApplicationActive, false},
    {Qt::ApplicationInactive, false}, // another window has the focus: still the foreground
    {Qt::ApplicationHidden, true},
    {Qt::ApplicationSuspended, true},
};

// Given to the container's constructor, so the holder is driven from its very first read and
// starts at Active.
std::vector<state::Override> driven() {
    return {appLifecycleProvider.overrideWith(
        [] { return std::make_shared<AppLifecycleNotifier>(AppLifecycleNotifier::Source::driven); })};
}

} // namespace

TEST(AppLifecycle, BackgroundMeansHiddenOrSuspended) {
    for (const Row& row : kRows)
        EXPECT_EQ(isInBackground(row.state), row.background) << row.state;
}

TEST(AppLifecycle, TheModulesOwnHolderFollowsTheApplication) {
    ProviderContainer container;
    EXPECT_EQ(container.read(appLifecycleProvider), QGuiApplication::applicationState());
    std::vector<Qt::ApplicationState> heard;
    const auto subscription =
        container.listen(appLifecycleProvider, [&](Qt::ApplicationState s) { heard.push_back(s); });
    emit qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
    // The same state a second time: the listener must hear it only once.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(heard, (std::vector<Qt::ApplicationState>{Qt::ApplicationSuspended, Qt::ApplicationActive}))
        << "every change once, and a repeated state not at all";
}

TEST(AppLifecycle, ADrivenHolderIgnoresTheApplicationAndFollowsTheTest) {
    ProviderContainer container(nullptr, driven());
    EXPECT_EQ(container.read(appLifecycleProvider), Qt::ApplicationActive);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationHidden);
    EXPECT_EQ(container.read(appLifecycleProvider), Qt::ApplicationActive);
    container.read(appLifecycleProvider.notifier()).set(Qt::ApplicationHidden);
    EXPECT_EQ(container.read(appLifecycleProvider), Qt::ApplicationHidden);
}

TEST(AppLifecycleModel, ShowsTheHoldersStateAndWhetherItIsBackground) {
    ProviderContainer container(nullptr, driven());
    AppLifecycleModel model;
    int changes = 0;
    QObject::connect(&model, &AppLifecycleModel::changed, [&] { ++changes; });
    model.attachTo(container);
    auto& notifier = container.read(appLifecycleProvider.notifier());
    for (const Row& row : kRows) {
        notifier.set(row.state);
        EXPECT_EQ(model.appState(), row.state);
        EXPECT_EQ(model.inBackground(), row.background) << row.state;
    }
    EXPECT_EQ(changes, 3) << "active is where it started; each of the three others is one change";
}
