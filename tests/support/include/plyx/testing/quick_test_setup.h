#pragma once

#include "plyx/testing/module_context.h"

#include <QObject>

#include <memory>
#include <vector>

class QQmlEngine;

namespace plyx::testing {

// The setup object of a Qt Quick Test suite (QUICK_TEST_MAIN_WITH_SETUP): the module's style and fonts before
// the first test file loads, a ModuleContext for each test file's engine, kept until every engine is gone,
// and warnings that fail the test which logs them (see warning_guard.h). A suite derives from it to add what
// its tests need.
class QuickTestSetup : public QObject {
    Q_OBJECT
public:
    QuickTestSetup();
    ~QuickTestSetup() override;

public slots:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine* engine);
    // After the last test file, while the application still exists.
    void cleanupTestCase();

protected:
    // Once the application exists, after the style and the fonts.
    virtual void prepareApplication() {}
    // The context of one test file's engine; by default the plain module context.
    virtual std::unique_ptr<ModuleContext> makeContext(QQmlEngine& engine);
    // After the last test file, once the contexts are gone.
    virtual void finish() {}

private:
    std::vector<std::unique_ptr<ModuleContext>> m_contexts;
};

} // namespace plyx::testing
