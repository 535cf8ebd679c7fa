#include "test_context.h"

#include <theme/module_fonts.h>

#include <QDir>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(Plyx_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Plyx_ModulePlugin)

// Gives every test engine the module's context, as the module's start-up does.
class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        plyx::loadModuleFonts();
        QDir().mkpath(QStringLiteral(PLYX_SCREENSHOT_DIR));
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_contexts.push_back(std::make_unique<plyx::testing::EngineContext>(*engine));
    }
    // After the last test file, while the application still exists; every test engine is gone by then.
    void cleanupTestCase() { m_contexts.clear(); }

private:
    std::vector<std::unique_ptr<plyx::testing::EngineContext>> m_contexts;
};

QUICK_TEST_MAIN_WITH_SETUP(plyx_widgets, Setup)

#include "main.moc"
