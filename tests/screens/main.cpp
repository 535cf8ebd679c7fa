// The module's screens in Qt Quick Test: each test file opens the real frame (MyApp) through the ScreenTest
// singleton (import Plyx.Testing), configures it over the host channel with the fixture backend's address,
// and reads what the backend and the host received.
#include "screen_test.h"

#include <plyx/testing/fixture_backend.h>
#include <plyx/testing/quick_test_setup.h>

#include <QDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(Plyx_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Plyx_ModulePlugin)

namespace {
const QString kApiKey = QStringLiteral("screen-test-key");
}

class Setup : public plyx::testing::QuickTestSetup {
    Q_OBJECT
protected:
    void prepareApplication() override {
        QDir().mkpath(plyx::testing::ScreenTest::screenshotDir());
        m_files = std::make_unique<plyx::testing::TemporaryMediaCache>();
        m_drivers = std::make_unique<plyx::testing::ModuleDrivers>();
        if (!m_backend.start(kApiKey))
            qFatal("the fixture backend did not start");
    }

    // Holders the screens run with in place of the module's own: a file cache of their own, and the driven
    // clock, waits, audio backend and lifecycle state.
    std::vector<plyx::state::Override> overrides() {
        std::vector<plyx::state::Override> all{m_files->asOverride()};
        for (auto& driven : m_drivers->overrides())
            all.push_back(std::move(driven));
        return all;
    }

    std::unique_ptr<plyx::testing::ModuleContext> makeContext(QQmlEngine& engine) override {
        return std::make_unique<plyx::testing::ScreenContext>(engine, overrides(), *m_drivers, m_backend,
                                                              kApiKey);
    }

    void finish() override {
        m_backend.stop();
        m_files.reset();
        m_drivers.reset();
    }

private:
    plyx::testing::FixtureBackend m_backend;
    std::unique_ptr<plyx::testing::TemporaryMediaCache> m_files;
    std::unique_ptr<plyx::testing::ModuleDrivers> m_drivers;
};

QUICK_TEST_MAIN_WITH_SETUP(plyx_screens, Setup)

#include "main.moc"
