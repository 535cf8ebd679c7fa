/*
 * Follows Qt Quick Test's hooks: applicationAvailable() once the application exists,
 * qmlEngineAvailable() for each test file's engine, and cleanupTestCase() at the end. Every
 * engine's context is kept until that last call, and the derived finish() runs only after all are
 * destroyed.
 */
#include "plyx/testing/quick_test_setup.h"

#include "plyx/testing/crash_report.h"
#include "plyx/testing/private_cache.h"
#include "plyx/testing/warning_guard.h"

#include <QQmlEngine>

namespace plyx::testing {

// Made in main, before the application.
QuickTestSetup::QuickTestSetup() {
    installCrashReport();
}

QuickTestSetup::~QuickTestSetup() = default;

void QuickTestSetup::applicationAvailable() {
    usePrivateCacheDirectory();
    prepareModuleApplication();
    prepareApplication();
}

void QuickTestSetup::qmlEngineAvailable(QQmlEngine* engine) {
    failOnUnexpectedWarnings(*engine);
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_contexts.push_back(makeContext(*engine));
}

void QuickTestSetup::cleanupTestCase() {
    m_contexts.clear();
    finish();
}

std::unique_ptr<ModuleContext> QuickTestSetup::makeContext(QQmlEngine& engine) {
    return std::make_unique<ModuleContext>(engine);
}

} // namespace plyx::testing
