// The widget tests run in the module's context (see test_context.h), one context per test file's engine.
#include "test_context.h"

#include <plyx/testing/quick_test_setup.h>

#include <QDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Plyx_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Plyx_ModulePlugin)

class Setup : public plyx::testing::QuickTestSetup {
    Q_OBJECT
protected:
    void prepareApplication() override { QDir().mkpath(QStringLiteral(PLYX_SCREENSHOT_DIR)); }
    std::unique_ptr<plyx::testing::ModuleContext> makeContext(QQmlEngine& engine) override {
        return std::make_unique<plyx::testing::WidgetTestContext>(engine);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(plyx_widgets, Setup)

#include "main.moc"
