#pragma once

#include <QLoggingCategory>

// The components library logs under one category, "plyx.components": warnings by default; turn on its debug
// and info lines with QT_LOGGING_RULES="plyx.components=true".
Q_DECLARE_LOGGING_CATEGORY(lcComponents)
