#pragma once

#include <QList>
#include <QRegularExpression>

class QQmlEngine;

namespace plyx::testing {

// Warnings that the test machine logs whatever a test does, and that no test can prevent. Every other
// warning fails the Qt Quick Test function that logs it (or the file, when it comes while the file loads).
[[nodiscard]] const QList<QRegularExpression>& allowedWarnings();

// From now on, an unexpected warning fails the running Qt Quick Test function. A warning that the test
// expects (TestCase.ignoreWarning) does not. Call it once the QML engine of the first test file exists;
// later calls do nothing.
void failOnUnexpectedWarnings(QQmlEngine& engine);

} // namespace plyx::testing
